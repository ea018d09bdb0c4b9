/*
 * Two flows meet here: calls into the control and notices back from it. Each helper packs its
 * arguments into wParam and lParam, sends one message to the list window and casts the answer
 * back, so the helpers keep no state of their own. Structures travel by address; SendMessage
 * returns only after the message is handled, which is why a local LVITEM is enough. In the other
 * direction the parent gets a structure that starts with an NMHDR, reads the code there, and then
 * casts to the larger type that belongs to that code.
 */
#pragma once
// Public device API: the list view control ("SysListView32") in report view, with the device's
// message, style, notification and structure values, the owner-draw structures it shares with
// other controls, and the small ListView_* helpers the screens call.
//
// The device's list view, as built here: report view with columns (no header is drawn), single
// or multiple selection by messages, single selection by the stylus and keys, check boxes as
// state images 1 (unchecked) and 2 (checked), owner-drawn fixed rows, vertical scrolling by rows
// and horizontal scrolling by pixels when the columns are wider than the client area.
#include "platform/user/User.h"
#include "platform/user/controls/Notify.h"

namespace wce {

inline const WCHAR* const WC_LISTVIEW = u"SysListView32";

// Notifications (WM_NOTIFY: wParam the control id, lParam an NMHDR of Notify.h or a structure
// that starts with one).
inline constexpr UINT NM_FIRST = 0;
// NM_FIRST is an unsigned 0, so these codes wrap: NM_CLICK is 0xFFFFFFFE, which reads as -2 only
// in a signed type. Compare them as UINT.
inline constexpr UINT NM_CLICK = NM_FIRST - 2;
inline constexpr UINT NM_DBLCLK = NM_FIRST - 3;
inline constexpr UINT NM_RETURN = NM_FIRST - 4;
inline constexpr UINT NM_SETFOCUS = NM_FIRST - 7;
inline constexpr UINT NM_KILLFOCUS = NM_FIRST - 8;

// Owner drawing (WM_MEASUREITEM and WM_DRAWITEM to the parent, wParam the control id); the
// other control types are in Notify.h.
inline constexpr UINT ODT_HEADER = 100;
inline constexpr UINT ODT_TAB = 101;
inline constexpr UINT ODT_LISTVIEW = 102;

inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
inline constexpr UINT ODA_SELECT = 0x0002;
inline constexpr UINT ODA_FOCUS = 0x0004;

// These bits do not line up with the LVIS_ item states: selected is 1 here and 2 there, focus is
// 0x10 here and 1 there. An item state has to be translated bit by bit before it goes into
// itemState.
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_GRAYED = 0x0002;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_CHECKED = 0x0008;
inline constexpr UINT ODS_FOCUS = 0x0010;

struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    // The answer field: the parent writes the row height here while handling WM_MEASUREITEM. With
    // fixed owner-drawn rows one height serves the whole list.
    UINT itemHeight;
    DWORD_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    DWORD_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// Styles.
inline constexpr DWORD LVS_ICON = 0x0000;
inline constexpr DWORD LVS_REPORT = 0x0001;
inline constexpr DWORD LVS_SMALLICON = 0x0002;
inline constexpr DWORD LVS_LIST = 0x0003;
// The two low bits hold a number, not separate flags. LVS_LIST (3) contains the bit of LVS_REPORT
// (1), so a view test must be (style & LVS_TYPEMASK) == LVS_REPORT; a plain bit test would accept
// list view too.
inline constexpr DWORD LVS_TYPEMASK = 0x0003;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
inline constexpr DWORD LVS_SORTASCENDING = 0x0010;
inline constexpr DWORD LVS_SORTDESCENDING = 0x0020;
inline constexpr DWORD LVS_SHAREIMAGELISTS = 0x0040;
inline constexpr DWORD LVS_NOLABELWRAP = 0x0080;
inline constexpr DWORD LVS_AUTOARRANGE = 0x0100;
inline constexpr DWORD LVS_EDITLABELS = 0x0200;
inline constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
inline constexpr DWORD LVS_NOSCROLL = 0x2000;
inline constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
inline constexpr DWORD LVS_NOSORTHEADER = 0x8000;

// Extended styles (LVM_SETEXTENDEDLISTVIEWSTYLE).
inline constexpr DWORD LVS_EX_GRIDLINES = 0x00000001;
// Extended styles are a separate set from the window style, and the values overlap: 0x4 is
// LVS_SINGLESEL there and check boxes here. They are set by message, not through the window's
// style bits.
inline constexpr DWORD LVS_EX_CHECKBOXES = 0x00000004;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x00000020;

// Messages (the wide forms: the device's strings are 16-bit).
inline constexpr UINT LVM_FIRST = 0x1000;
inline constexpr UINT LVM_GETBKCOLOR = LVM_FIRST + 0;
inline constexpr UINT LVM_SETBKCOLOR = LVM_FIRST + 1;
inline constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
inline constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
inline constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
inline constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
inline constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;
inline constexpr UINT LVM_HITTEST = LVM_FIRST + 18;
inline constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
inline constexpr UINT LVM_SCROLL = LVM_FIRST + 20;
inline constexpr UINT LVM_REDRAWITEMS = LVM_FIRST + 21;
inline constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
inline constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
inline constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
inline constexpr UINT LVM_GETTEXTCOLOR = LVM_FIRST + 35;
inline constexpr UINT LVM_SETTEXTCOLOR = LVM_FIRST + 36;
inline constexpr UINT LVM_GETTEXTBKCOLOR = LVM_FIRST + 37;
inline constexpr UINT LVM_SETTEXTBKCOLOR = LVM_FIRST + 38;
inline constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
inline constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;
inline constexpr UINT LVM_UPDATE = LVM_FIRST + 42;
inline constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
inline constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
inline constexpr UINT LVM_SETITEMCOUNT = LVM_FIRST + 47;
inline constexpr UINT LVM_SORTITEMS = LVM_FIRST + 48;
inline constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
inline constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;
inline constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
// The offsets are decimal on a hexadecimal base, so this message is 0x1000 + 75 = 0x104B.
inline constexpr UINT LVM_GETITEM = LVM_FIRST + 75;
inline constexpr UINT LVM_SETITEM = LVM_FIRST + 76;
inline constexpr UINT LVM_INSERTITEM = LVM_FIRST + 77;
inline constexpr UINT LVM_GETSTRINGWIDTH = LVM_FIRST + 87;
inline constexpr UINT LVM_GETCOLUMN = LVM_FIRST + 95;
inline constexpr UINT LVM_SETCOLUMN = LVM_FIRST + 96;
inline constexpr UINT LVM_INSERTCOLUMN = LVM_FIRST + 97;
inline constexpr UINT LVM_GETITEMTEXT = LVM_FIRST + 115;
inline constexpr UINT LVM_SETITEMTEXT = LVM_FIRST + 116;

// Notification codes.
inline constexpr UINT LVN_FIRST = 0U - 100U;
// LVN_FIRST wraps to 0xFFFFFF9C (-100 when signed) and the codes run downwards from it, so
// LVN_ITEMCHANGED is -101 and LVN_KEYDOWN is -155. That keeps them apart from the NM_ codes, which
// lie just below zero.
inline constexpr UINT LVN_ITEMCHANGING = LVN_FIRST - 0;
inline constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
inline constexpr UINT LVN_INSERTITEM = LVN_FIRST - 2;
inline constexpr UINT LVN_DELETEITEM = LVN_FIRST - 3;
inline constexpr UINT LVN_DELETEALLITEMS = LVN_FIRST - 4;
inline constexpr UINT LVN_ITEMACTIVATE = LVN_FIRST - 14;
inline constexpr UINT LVN_KEYDOWN = LVN_FIRST - 55;

// Item fields (LVITEM::mask) and states.
inline constexpr UINT LVIF_TEXT = 0x0001;
inline constexpr UINT LVIF_IMAGE = 0x0002;
inline constexpr UINT LVIF_PARAM = 0x0004;
inline constexpr UINT LVIF_STATE = 0x0008;

inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
inline constexpr UINT LVIS_CUT = 0x0004;
inline constexpr UINT LVIS_DROPHILITED = 0x0008;
inline constexpr UINT LVIS_OVERLAYMASK = 0x0F00;
// Four bits that hold one number from 0 to 15. A change has to pass this whole mask: going from
// image 2 to image 1 with only 0x1000 in the mask would leave 0x2000 set and give image 3.
inline constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
// State image 1 is an unchecked box, 2 a checked one.
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT index) {
    // Moves the index into bits 12 to 15: 1 becomes 0x1000 and 2 becomes 0x2000. The index must be
    // at most 15, as 16 would give 0x10000, outside LVIS_STATEIMAGEMASK.
    return index << 12;
}

// LVM_GETNEXTITEM flags.
inline constexpr UINT LVNI_ALL = 0x0000;
// The focused and selected flags have the same values as LVIS_FOCUSED and LVIS_SELECTED; keep the
// two pairs equal if either is touched.
inline constexpr UINT LVNI_FOCUSED = 0x0001;
inline constexpr UINT LVNI_SELECTED = 0x0002;
inline constexpr UINT LVNI_ABOVE = 0x0100;
inline constexpr UINT LVNI_BELOW = 0x0200;

// LVM_GETITEMRECT parts (RECT::left on entry).
inline constexpr LONG LVIR_BOUNDS = 0;
inline constexpr LONG LVIR_ICON = 1;
inline constexpr LONG LVIR_LABEL = 2;
inline constexpr LONG LVIR_SELECTBOUNDS = 3;

// Columns.
inline constexpr UINT LVCF_FMT = 0x0001;
inline constexpr UINT LVCF_WIDTH = 0x0002;
inline constexpr UINT LVCF_TEXT = 0x0004;
inline constexpr UINT LVCF_SUBITEM = 0x0008;
inline constexpr int LVCFMT_LEFT = 0x0000;
inline constexpr int LVCFMT_RIGHT = 0x0001;
inline constexpr int LVCFMT_CENTER = 0x0002;
// LVM_SETCOLUMNWIDTH: as wide as the widest text; the last column: to the client's right edge.
inline constexpr int LVSCW_AUTOSIZE = -1;
inline constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;

// LVM_HITTEST answers.
inline constexpr UINT LVHT_NOWHERE = 0x0001;
inline constexpr UINT LVHT_ONITEMICON = 0x0002;
inline constexpr UINT LVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
// A mask for testing, 0x000E, not an answer to compare with: a hit on the label alone gives
// 0x0004, so use flags & LVHT_ONITEM.
inline constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
inline constexpr UINT LVHT_BELOW = 0x0010;

// Key flags of NMITEMACTIVATE.
inline constexpr UINT LVKF_ALT = 0x0001;
inline constexpr UINT LVKF_CONTROL = 0x0002;
inline constexpr UINT LVKF_SHIFT = 0x0004;

// Colours (LVM_SETBKCOLOR, LVM_SETTEXTBKCOLOR).
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
// Both special values have a nonzero top byte, which an RGB colour leaves at 0. Black (0x00000000)
// and white (0x00FFFFFF) therefore stay distinct from them.
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;

struct LVITEM {
    // LVIF_ bits that say which of the fields below count. A field whose bit is missing is
    // ignored, even if it is filled in.
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    // Capacity of the pszText buffer when text is read, in 16-bit characters including the
    // terminator, not in bytes.
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
};
using LVITEMW = LVITEM;
using LPLVITEM = LVITEM*;

struct LVCOLUMN {
    // LVCF_ bits, with the same role as LVITEM::mask: a width in cx counts only with LVCF_WIDTH.
    UINT mask;
    int fmt;
    int cx;
    LPWSTR pszText;
    int cchTextMax;
    int iSubItem;
    int iImage;
    int iOrder;
};
using LVCOLUMNW = LVCOLUMN;
using LPLVCOLUMN = LVCOLUMN*;

struct LVHITTESTINFO {
    // The only input, in client coordinates; the fields after it are filled in by the hit test.
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
};

// LVN_ITEMCHANGING, LVN_ITEMCHANGED, LVN_INSERTITEM, LVN_DELETEITEM, LVN_DELETEALLITEMS.
struct NMLISTVIEW {
    // Must stay the first member: the parent receives an NMHDR pointer and casts it to this type
    // once it knows the code.
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;

// LVN_ITEMACTIVATE and NM_CLICK.
struct NMITEMACTIVATE {
    // The members up to lParam repeat NMLISTVIEW in the same order, so a handler that reads an
    // activation through NMLISTVIEW finds them at the same offsets. Additions belong at the end.
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    // A combination of LVKF_ bits, 0 when no modifier key is held.
    UINT uKeyFlags;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

// Sorting (LVM_SORTITEMS: wParam the caller's value, lParam the function). Negative when the
// first item's data sorts before the second's.
using PFNLVCOMPARE = int (*)(LPARAM first, LPARAM second, LPARAM sortValue);

// Helpers, as the device's headers offer them.
inline int ListView_GetItemCount(HWND list) {
    return static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
}
// The position comes from item->iItem, so wParam stays 0. Use the returned index for later calls
// on the item.
inline int ListView_InsertItem(HWND list, const LVITEM* item) {
    return static_cast<int>(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item)));
}
// The structure is both question and answer: set mask, iItem and iSubItem first, and for text also
// pszText and cchTextMax.
inline BOOL ListView_GetItem(HWND list, LVITEM* item) {
    return static_cast<BOOL>(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)));
}
inline BOOL ListView_SetItem(HWND list, const LVITEM* item) {
    return static_cast<BOOL>(SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(item)));
}
// Later items move up by one. To delete rows 2 and 5, delete 5 first; after deleting 2, the old
// row 5 is row 4.
inline BOOL ListView_DeleteItem(HWND list, int index) {
    return static_cast<BOOL>(SendMessage(list, LVM_DELETEITEM, static_cast<WPARAM>(index), 0));
}
inline BOOL ListView_DeleteAllItems(HWND list) {
    return static_cast<BOOL>(SendMessage(list, LVM_DELETEALLITEMS, 0, 0));
}
inline int ListView_InsertColumn(HWND list, int index, const LVCOLUMN* column) {
    return static_cast<int>(
        SendMessage(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(column)));
}
inline BOOL ListView_SetColumnWidth(HWND list, int column, int width) {
    // Only the low 16 bits of the width travel. LVSCW_AUTOSIZE (-1) is sent as 0xFFFF and
    // LVSCW_AUTOSIZE_USEHEADER (-2) as 0xFFFE, so the low word has to be read as a signed short to
    // get them back. Pixel widths must stay at or below 32767.
    return static_cast<BOOL>(
        SendMessage(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(static_cast<WORD>(width), 0)));
}
inline int ListView_GetColumnWidth(HWND list, int column) {
    return static_cast<int>(SendMessage(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}
// Only bits set in mask change. To deselect a row without moving the focus, pass state 0 and mask
// LVIS_SELECTED. The index goes in wParam, so iItem stays 0.
inline void ListView_SetItemState(HWND list, int index, UINT state, UINT mask) {
    LVITEM item{};
    item.state = state;
    item.stateMask = mask;
    SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}
inline UINT ListView_GetItemState(HWND list, int index, UINT mask) {
    return static_cast<UINT>(SendMessage(list, LVM_GETITEMSTATE, static_cast<WPARAM>(index), mask));
}
// The row travels in wParam and the column in iSubItem. The answer is dropped, so a caller that
// must know about failure has to send the message itself.
inline void ListView_SetItemText(HWND list, int index, int subItem, LPWSTR text) {
    LVITEM item{};
    item.iSubItem = subItem;
    item.pszText = text;
    SendMessage(list, LVM_SETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}
// The capacity counts 16-bit characters, so pass the array's element count, not its size in bytes.
// The message's answer is dropped here.
inline void ListView_GetItemText(HWND list, int index, int subItem, LPWSTR buffer, int capacity) {
    LVITEM item{};
    item.iSubItem = subItem;
    item.pszText = buffer;
    item.cchTextMax = capacity;
    SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}
inline void ListView_SetCheckState(HWND list, int index, BOOL checked) {
    // Any nonzero value picks image 2 (0x2000), zero picks image 1 (0x1000). The mask covers just
    // the state image, so selection and focus are kept.
    ListView_SetItemState(list, index, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), LVIS_STATEIMAGEMASK);
}
inline BOOL ListView_GetCheckState(HWND list, int index) {
    // Undoes the shift and the numbering from 1: 0x2000 gives 2 - 1 = 1, and 0x1000 gives 0. An
    // item without a state image gives 0 - 1, which comes out as -1, neither TRUE nor FALSE.
    return static_cast<BOOL>((ListView_GetItemState(list, index, LVIS_STATEIMAGEMASK) >> 12) - 1);
}
// The search begins after start, so -1 includes row 0, and passing each result back as the next
// start walks through the matches until -1 comes back.
inline int ListView_GetNextItem(HWND list, int start, UINT flags) {
    return static_cast<int>(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(start), MAKELPARAM(flags, 0)));
}
inline int ListView_GetSelectedCount(HWND list) {
    return static_cast<int>(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0));
}
// The function receives the lParam values of two items, not their indices, so items need useful
// data stored with LVIF_PARAM before they are sorted.
inline BOOL ListView_SortItems(HWND list, PFNLVCOMPARE compare, LPARAM sortValue) {
    return static_cast<BOOL>(
        SendMessage(list, LVM_SORTITEMS, static_cast<WPARAM>(sortValue), reinterpret_cast<LPARAM>(compare)));
}
// With partialOk nonzero, a row that is already partly in view counts as visible and causes no
// scrolling.
inline BOOL ListView_EnsureVisible(HWND list, int index, BOOL partialOk) {
    return static_cast<BOOL>(SendMessage(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOk));
}
inline int ListView_GetTopIndex(HWND list) {
    return static_cast<int>(SendMessage(list, LVM_GETTOPINDEX, 0, 0));
}
// Counts rows that fit completely. With top index 10 and 8 per page, rows 10 to 17 are in full
// view, if the list has that many.
inline int ListView_GetCountPerPage(HWND list) {
    return static_cast<int>(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
}
inline BOOL ListView_GetItemRect(HWND list, int index, RECT* rect, LONG part) {
    // The part wanted travels in rect->left, which the answer then overwrites. It has to be set
    // again on each call: a reused rectangle whose left is 2 would ask for LVIR_LABEL. The null
    // check guards just this write; the message is sent either way.
    if (rect != nullptr)
        rect->left = part;
    return static_cast<BOOL>(
        SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}
// Fill in info->pt first. The result is the row index, or -1 when the point is on no row.
inline int ListView_HitTest(HWND list, LVHITTESTINFO* info) {
    return static_cast<int>(SendMessage(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}
// A mask of 0 means all extended styles, so those missing from style are switched off. The result
// is the previous set.
inline DWORD ListView_SetExtendedListViewStyle(HWND list, DWORD style) {
    return static_cast<DWORD>(SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
}
// Changes only the styles in mask: with LVS_EX_CHECKBOXES as both mask and style, grid lines stay
// as they were. A mask of 0 sends exactly the same message as the helper above.
inline DWORD ListView_SetExtendedListViewStyleEx(HWND list, DWORD mask, DWORD style) {
    return static_cast<DWORD>(SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, mask, static_cast<LPARAM>(style)));
}
inline DWORD ListView_GetExtendedListViewStyle(HWND list) {
    return static_cast<DWORD>(SendMessage(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
}
inline BOOL ListView_SetBkColor(HWND list, COLORREF color) {
    return static_cast<BOOL>(SendMessage(list, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(color)));
}
// Does not touch the colour behind the text; that one is set by sending LVM_SETTEXTBKCOLOR
// directly.
inline BOOL ListView_SetTextColor(HWND list, COLORREF color) {
    return static_cast<BOOL>(SendMessage(list, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(color)));
}

}  // namespace wce
