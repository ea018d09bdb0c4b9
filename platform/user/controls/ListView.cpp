/*
 * Implements the list view window procedure: it turns window and LVM_ messages into changes of an
 * item store, a column list and a scroll position, and tells the parent of changes through
 * WM_NOTIFY. Procedure finds the object kept in the window's extra bytes, Dispatch takes the
 * window messages and ListMessage the control's own. Geometry and Look gather the current state
 * into values that painting and hit testing share. The parent may destroy the window while it
 * handles a notification, which deletes this object, so the notifying helpers return false once
 * the window is gone and their callers then leave without touching a member.
 */
#include "platform/user/controls/ListView.h"

#include <algorithm>
#include <memory>

namespace wce {
namespace {

// Also keeps a measured height above zero: a font height of 16 gives rows of 19, and a failed
// measurement still gives 3, so LVM_SCROLL can divide by it.
constexpr int kRowPadding = 3;  // a row is the font's height and this much

// Copies as much as fits, always ends the buffer with a null and returns the count without it.
// With a capacity of 5, "abcdef" becomes "abcd" and the answer is 4. Without a buffer or room it
// writes nothing and returns 0.
int CopyOut(const std::u16string& text, LPWSTR buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0)
        return 0;
    const int count = std::min(capacity - 1, static_cast<int>(text.size()));
    std::copy(text.begin(), text.begin() + count, buffer);
    buffer[count] = 0;
    return count;
}

// Takes a null pointer as empty text, because building a u16string from null is undefined.
std::u16string TextOf(LPCWSTR text) {
    return text != nullptr ? std::u16string(text) : std::u16string();
}

}  // namespace

ATOM RegisterListViewClass() {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &ListView::Procedure;
    // Room for the one pointer that Procedure keeps at offset 0 of each window.
    windowClass.cbWndExtra = sizeof(ListView*);
    windowClass.lpszClassName = WC_LISTVIEW;
    return RegisterClass(&windowClass);
}

ListView::ListView(HWND window) : m_window(window) {}

// The object lives from WM_NCCREATE to WM_NCDESTROY. Messages that arrive outside that span find a
// null pointer and get the default handling.
LRESULT ListView::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* list = reinterpret_cast<ListView*>(GetWindowLongPtr(window, 0));
    if (message == WM_NCCREATE && list == nullptr) {
        list = new ListView(window);
        SetWindowLongPtr(window, 0, reinterpret_cast<LONG_PTR>(list));
    }
    if (list == nullptr)
        return DefWindowProc(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The slot is cleared before the default handling, so a message sent from within it no
        // longer reaches the object. The object itself is deleted on return, after DefWindowProc
        // has finished.
        std::unique_ptr<ListView> owned(list);
        SetWindowLongPtr(window, 0, 0);
        return DefWindowProc(window, message, wParam, lParam);
    }
    return list->Dispatch(message, wParam, lParam);
}

// Answers the messages the control handles itself; the LVM_ range goes on to ListMessage and the
// rest to DefWindowProc.
LRESULT ListView::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            UpdateScrollBars();
            return 0;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_SIZE:
            UpdateScrollBars();
            InvalidateAll();
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            FocusChanged(message == WM_SETFOCUS);
            return 0;
        case WM_GETDLGCODE:
            return DialogCode(reinterpret_cast<const MSG*>(lParam));
        case WM_KEYDOWN:
            KeyDown(static_cast<UINT>(wParam));
            return 0;
        case WM_LBUTTONDOWN:
            PenDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_LBUTTONUP:
            PenUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_VSCROLL:
        case WM_HSCROLL:
            Scrolled(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_SETFONT:
            m_font = reinterpret_cast<HFONT>(wParam);
            // Zero means not measured: the next RowHeight call measures with the new font, and an
            // owner-drawn list asks its owner again.
            m_rowHeight = 0;
            UpdateScrollBars();
            if (lParam != 0)
                InvalidateAll();
            return 0;
        case WM_GETFONT:
            // Null until a font has been set; the system font that Font falls back on is not
            // reported here.
            return reinterpret_cast<LRESULT>(m_font);
        case WM_SETREDRAW:
            // Set before the calls below, so turning redraw on repaints the whole client area,
            // while turning it off makes InvalidateAll do nothing.
            m_redraw = wParam != 0;
            UpdateScrollBars();
            InvalidateAll();
            return 0;
        case WM_SYSCOLORCHANGE:
        case WM_SETTINGCHANGE:
            InvalidateAll();
            return 0;
        case WM_DESTROY:
            // Done here and not at WM_NCDESTROY, while the object is still in its slot, so the
            // parent hears of the items and can release what their data refers to.
            DeleteAllItems();
            return 0;
        default:
            // An LVM_ message that ListMessage does not know answers 0 there and never reaches
            // DefWindowProc.
            if (message >= LVM_FIRST && message < LVM_FIRST + 0x100)
                return ListMessage(message, wParam, lParam);
            return DefWindowProc(m_window, message, wParam, lParam);
    }
}

LRESULT ListView::ListMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The cast through a signed type keeps -1 as -1. This is an item or column index for most
    // messages, but a count for LVM_SETITEMCOUNT and a horizontal distance for LVM_SCROLL;
    // LVM_SORTITEMS reads wParam itself.
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (message) {
        case LVM_INSERTITEM:
            return InsertItem(reinterpret_cast<const LVITEM*>(lParam));
        case LVM_SETITEM:
            return SetItem(reinterpret_cast<const LVITEM*>(lParam));
        case LVM_GETITEM:
            return GetItem(reinterpret_cast<LVITEM*>(lParam));
        case LVM_SETITEMTEXT: {
            const auto* item = reinterpret_cast<const LVITEM*>(lParam);
            if (!m_items.Valid(index) || item == nullptr || item->iSubItem < 0)
                return FALSE;
            m_items.SetText(index, item->iSubItem, TextOf(item->pszText));
            InvalidateItem(index);
            return TRUE;
        }
        case LVM_GETITEMTEXT:
            return GetItemText(index, reinterpret_cast<LVITEM*>(lParam));
        case LVM_DELETEITEM:
            return DeleteItem(index);
        case LVM_DELETEALLITEMS:
            return DeleteAllItems();
        case LVM_GETITEMCOUNT:
            return m_items.Count();
        case LVM_SETITEMCOUNT:
            // Only a hint for the store: no items are added, and the answer is TRUE whatever the
            // number.
            m_items.Reserve(index);
            return TRUE;
        case LVM_SETITEMSTATE: {
            const auto* item = reinterpret_cast<const LVITEM*>(lParam);
            // An index of -1 stands for all items; any other index must exist.
            if (item == nullptr || (index != -1 && !m_items.Valid(index)))
                return FALSE;
            SetItemState(index, item->state, item->stateMask);
            return TRUE;
        }
        case LVM_GETITEMSTATE:
            return m_items.Valid(index) ? static_cast<LRESULT>(m_items.At(index).state & static_cast<UINT>(lParam)) : 0;
        case LVM_GETNEXTITEM:
            return m_items.Next(index, LOWORD(static_cast<std::uintptr_t>(lParam)));
        case LVM_GETSELECTEDCOUNT:
            return m_items.CountWith(LVIS_SELECTED);
        case LVM_SORTITEMS:
            // The compare function comes in lParam and the value handed to it in wParam.
            return SortItems(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam));
        case LVM_INSERTCOLUMN:
            return InsertColumn(index, reinterpret_cast<const LVCOLUMN*>(lParam));
        case LVM_SETCOLUMN:
            return SetColumn(index, reinterpret_cast<const LVCOLUMN*>(lParam));
        case LVM_GETCOLUMN:
            return GetColumn(index, reinterpret_cast<LVCOLUMN*>(lParam));
        case LVM_DELETECOLUMN:
            return DeleteColumn(index);
        case LVM_SETCOLUMNWIDTH:
            // The width is the low word read as signed, so the negative LVSCW_ values survive the
            // trip through lParam.
            return SetColumnWidth(index, static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))));
        case LVM_GETCOLUMNWIDTH:
            return index >= 0 && index < static_cast<int>(m_columns.size())
                       ? m_columns[static_cast<std::size_t>(index)].width
                       : 0;
        case LVM_SETEXTENDEDLISTVIEWSTYLE:
            return SetExtendedStyle(static_cast<DWORD>(wParam), static_cast<DWORD>(lParam));
        case LVM_GETEXTENDEDLISTVIEWSTYLE:
            return m_exStyle;
        case LVM_GETITEMRECT:
            return GetItemRect(index, reinterpret_cast<RECT*>(lParam));
        case LVM_HITTEST:
            return HitTest(reinterpret_cast<LVHITTESTINFO*>(lParam));
        case LVM_GETSTRINGWIDTH:
            return StringWidth(reinterpret_cast<LPCWSTR>(lParam));
        case LVM_ENSUREVISIBLE:
            return EnsureVisible(index, lParam != 0);
        case LVM_SCROLL: {
            const int height = RowHeight();
            const int dy = static_cast<int>(static_cast<std::intptr_t>(lParam));
            // The vertical distance is in pixels but the list scrolls by whole rows, so it is
            // rounded away from zero. With rows of 20, a dy of 25 gives (25 + 19) / 20 = 2 rows
            // and -25 gives -2; even a dy of 1 moves one row. The horizontal distance stays in
            // pixels.
            const int rows = dy == 0 ? 0 : (dy > 0 ? (dy + height - 1) / height : -((-dy + height - 1) / height));
            ScrollTo(m_top + rows, m_left + index);
            return TRUE;
        }
        case LVM_GETTOPINDEX:
            return m_top;
        case LVM_GETCOUNTPERPAGE:
            return Geometry().CountPerPage();
        case LVM_UPDATE:
            InvalidateItem(index);
            return TRUE;
        case LVM_REDRAWITEMS:
            // Both ends are included; InvalidateItem ignores rows that do not exist.
            for (int row = index; row <= static_cast<int>(lParam); ++row)
                InvalidateItem(row);
            return TRUE;
        case LVM_SETBKCOLOR:
        case LVM_SETTEXTCOLOR:
        case LVM_SETTEXTBKCOLOR: {
            // A reference to the member the message names, so one assignment serves all three. The
            // value is stored as given, and CLR_DEFAULT or CLR_NONE is only replaced by a system
            // colour when it is read.
            COLORREF& color = message == LVM_SETBKCOLOR ? m_back : message == LVM_SETTEXTCOLOR ? m_text : m_textBack;
            color = static_cast<COLORREF>(lParam);
            InvalidateAll();
            return TRUE;
        }
        case LVM_GETBKCOLOR:
            return Resolve(m_back, COLOR_WINDOW);
        case LVM_GETTEXTCOLOR:
            return Resolve(m_text, COLOR_WINDOWTEXT);
        case LVM_GETTEXTBKCOLOR:
            return Resolve(m_textBack, COLOR_WINDOW);
        default:
            return 0;
    }
}

// Returns where the item landed, which in a sorted list may differ from the index asked for, or -1
// when refused. The item is stored and announced first, and only then selected or focused.
int ListView::InsertItem(const LVITEM* source) {
    if (source == nullptr || source->iItem < 0)
        return -1;
    ListViewItem item;
    item.texts.push_back((source->mask & LVIF_TEXT) != 0 ? TextOf(source->pszText) : std::u16string());
    item.data = (source->mask & LVIF_PARAM) != 0 ? source->lParam : 0;
    // Only bits set in both state and stateMask count, as the item is new and has no earlier state
    // to clear.
    const UINT asked = (source->mask & LVIF_STATE) != 0 ? source->state & source->stateMask : 0;
    // Selection and focus go through SetItemState so that they stay single and are notified.
    item.state = asked & ~(LVIS_SELECTED | LVIS_FOCUSED);
    // With check boxes on, an item that names no state image starts with image 1, the unchecked
    // box.
    if (CheckBoxes() && (item.state & LVIS_STATEIMAGEMASK) == 0)
        item.state |= INDEXTOSTATEIMAGEMASK(1);
    int position = source->iItem;
    // A sorting style overrides iItem, though a negative iItem has already been turned away.
    if ((Style() & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) != 0)
        position = m_items.SortedPosition(item.texts.front(), (Style() & LVS_SORTDESCENDING) != 0);
    const int at = m_items.Insert(position, std::move(item));
    UpdateScrollBars();
    InvalidateAll();
    // The window may be gone after this, so the position is returned from a local and no member is
    // read.
    if (!NotifyItem(LVN_INSERTITEM, at, 0, 0, 0))
        return at;
    const UINT chosen = asked & (LVIS_SELECTED | LVIS_FOCUSED);
    if (chosen != 0)
        SetItemState(at, chosen, chosen);
    return at;
}

// Text can be set for any column, but data and state belong to the item as a whole and are ignored
// when a sub-item is named.
BOOL ListView::SetItem(const LVITEM* source) {
    if (source == nullptr || !m_items.Valid(source->iItem) || source->iSubItem < 0)
        return FALSE;
    const int index = source->iItem;
    if ((source->mask & LVIF_TEXT) != 0)
        m_items.SetText(index, source->iSubItem, TextOf(source->pszText));
    if (source->iSubItem == 0) {
        if ((source->mask & LVIF_PARAM) != 0)
            m_items.At(index).data = source->lParam;
        // False means that the window was destroyed during the notifications, not that the change
        // was refused, so InvalidateItem must not run.
        if ((source->mask & LVIF_STATE) != 0 && !SetItemState(index, source->state, source->stateMask))
            return TRUE;
    }
    InvalidateItem(index);
    return TRUE;
}

// Fills just the fields named in mask. Text is copied into the caller's own buffer and cut to
// cchTextMax, so pszText must point to that much room.
BOOL ListView::GetItem(LVITEM* target) const {
    if (target == nullptr || !m_items.Valid(target->iItem) || target->iSubItem < 0)
        return FALSE;
    const ListViewItem& item = m_items.At(target->iItem);
    if ((target->mask & LVIF_TEXT) != 0)
        CopyOut(m_items.Text(target->iItem, target->iSubItem), target->pszText, target->cchTextMax);
    if ((target->mask & LVIF_PARAM) != 0)
        target->lParam = item.data;
    if ((target->mask & LVIF_STATE) != 0)
        target->state = item.state & target->stateMask;
    return TRUE;
}

int ListView::GetItemText(int index, LVITEM* target) const {
    if (target == nullptr || !m_items.Valid(index))
        return 0;
    return CopyOut(m_items.Text(index, target->iSubItem), target->pszText, target->cchTextMax);
}

BOOL ListView::DeleteItem(int index) {
    if (!m_items.Valid(index))
        return FALSE;
    // Sent before the removal, so the parent can still read the item and gets its data in lParam.
    if (!NotifyItem(LVN_DELETEITEM, index, 0, 0, 0))
        return TRUE;
    m_items.Remove(index);
    UpdateScrollBars();
    InvalidateAll();
    return TRUE;
}

// An empty list answers at once with no notification, so the call at WM_DESTROY is silent if the
// items were already deleted.
BOOL ListView::DeleteAllItems() {
    if (m_items.Count() == 0)
        return TRUE;
    // Copied to a local because m_window cannot be read once the object is deleted.
    const HWND self = m_window;
    NMLISTVIEW all{};
    all.iItem = -1;
    // A parent that answers TRUE needs no LVN_DELETEITEM for each item.
    const bool quiet = Notify(LVN_DELETEALLITEMS, &all.hdr) != 0;
    if (!IsWindow(self))
        return TRUE;
    // The items stay in place while they are announced, so each index still matches its item; the
    // store is emptied only after the loop. The count is read anew each turn because the parent
    // runs in between.
    for (int index = 0; !quiet && index < m_items.Count(); ++index)
        if (!NotifyItem(LVN_DELETEITEM, index, 0, 0, 0))
            return TRUE;
    m_items.Clear();
    m_top = 0;
    UpdateScrollBars();
    InvalidateAll();
    return TRUE;
}

// Returns the column's real position: an index past the end appends. Fields missing from mask keep
// the defaults of Column, and a negative width becomes 0, so the LVSCW_ values have no special
// meaning here.
int ListView::InsertColumn(int index, const LVCOLUMN* source) {
    if (source == nullptr || index < 0)
        return -1;
    Column column;
    if ((source->mask & LVCF_WIDTH) != 0)
        column.width = std::max(0, source->cx);
    if ((source->mask & LVCF_FMT) != 0)
        column.format = source->fmt;
    if ((source->mask & LVCF_TEXT) != 0)
        column.text = TextOf(source->pszText);
    const int at = std::min(index, static_cast<int>(m_columns.size()));
    // Column 0 always shows the item's own text; later columns move the sub-item texts along.
    if (at > 0)
        for (int item = 0; item < m_items.Count(); ++item) {
            auto& texts = m_items.At(item).texts;
            // Only rows with a text at or after the new column need a gap. Inserting at 1 turns
            // "a", "b", "c" into "a", "", "b", "c"; a row with just "a" is left alone.
            if (static_cast<int>(texts.size()) > at)
                texts.insert(texts.begin() + at, std::u16string());
        }
    m_columns.insert(m_columns.begin() + at, std::move(column));
    UpdateScrollBars();
    InvalidateAll();
    return at;
}

BOOL ListView::SetColumn(int index, const LVCOLUMN* source) {
    if (source == nullptr || index < 0 || index >= static_cast<int>(m_columns.size()))
        return FALSE;
    Column& column = m_columns[static_cast<std::size_t>(index)];
    if ((source->mask & LVCF_FMT) != 0)
        column.format = source->fmt;
    if ((source->mask & LVCF_TEXT) != 0)
        column.text = TextOf(source->pszText);
    // Width comes last because SetColumnWidth updates the scroll bars, repaints and gives the
    // answer.
    if ((source->mask & LVCF_WIDTH) != 0)
        return SetColumnWidth(index, source->cx);
    return TRUE;
}

BOOL ListView::GetColumn(int index, LVCOLUMN* target) const {
    if (target == nullptr || index < 0 || index >= static_cast<int>(m_columns.size()))
        return FALSE;
    const Column& column = m_columns[static_cast<std::size_t>(index)];
    if ((target->mask & LVCF_FMT) != 0)
        target->fmt = column.format;
    if ((target->mask & LVCF_WIDTH) != 0)
        target->cx = column.width;
    if ((target->mask & LVCF_TEXT) != 0)
        CopyOut(column.text, target->pszText, target->cchTextMax);
    if ((target->mask & LVCF_SUBITEM) != 0)
        target->iSubItem = index;
    return TRUE;
}

BOOL ListView::DeleteColumn(int index) {
    if (index < 0 || index >= static_cast<int>(m_columns.size()))
        return FALSE;
    m_columns.erase(m_columns.begin() + index);
    // Rows that hold a text for the removed column lose it, so later texts follow their columns:
    // removing column 1 turns "a", "b", "c" into "a", "c". The item's own text at 0 is never
    // erased.
    if (index > 0)
        for (int item = 0; item < m_items.Count(); ++item) {
            auto& texts = m_items.At(item).texts;
            if (static_cast<int>(texts.size()) > index)
                texts.erase(texts.begin() + index);
        }
    UpdateScrollBars();
    InvalidateAll();
    return TRUE;
}

// Takes a width in pixels or one of the two LVSCW_ values, which measure the texts. Other negative
// widths become 0.
BOOL ListView::SetColumnWidth(int index, int width) {
    if (index < 0 || index >= static_cast<int>(m_columns.size()))
        return FALSE;
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
        // Only the last column stretches; for the others LVSCW_AUTOSIZE_USEHEADER gives the same
        // width as LVSCW_AUTOSIZE.
        const bool toEdge = width == LVSCW_AUTOSIZE_USEHEADER && index + 1 == static_cast<int>(m_columns.size());
        int widest = 0;
        for (int item = 0; item < m_items.Count(); ++item)
            widest = std::max(widest, StringWidth(m_items.Text(item, index).c_str()));
        // Text is inset on both sides, and column 0 also needs room for the check box, or the
        // widest text would be cut.
        width = widest + 2 * ListViewGeometry::kTextInset;
        if (index == 0 && CheckBoxes())
            width += ListViewGeometry::kCheckBoxInset + ListViewGeometry::kCheckBox + 1;
        // With no header to fit, the last column reaches the client's right edge.
        if (toEdge) {
            RECT client{};
            GetClientRect(m_window, &client);
            int others = 0;
            for (int column = 0; column < index; ++column)
                others += m_columns[static_cast<std::size_t>(column)].width;
            // With a client 240 wide and earlier columns of 60 and 40, the last column gets at
            // least 140, or more if its text is wider.
            width = std::max(width, static_cast<int>(client.right) - others);
        }
    }
    m_columns[static_cast<std::size_t>(index)].width = std::max(0, width);
    UpdateScrollBars();
    InvalidateAll();
    return TRUE;
}

BOOL ListView::SortItems(PFNLVCOMPARE compare, LPARAM sortValue) {
    if (compare == nullptr)
        return FALSE;
    m_items.Sort(compare, sortValue);
    InvalidateAll();
    return TRUE;
}

// Changes just the bits in mask and returns the old style. A mask of 0 means all bits. From 0x24,
// a mask of 0x20 with style 0 leaves 0x04.
DWORD ListView::SetExtendedStyle(DWORD mask, DWORD style) {
    const DWORD previous = m_exStyle;
    const DWORD changing = mask == 0 ? 0xFFFFFFFFu : mask;
    m_exStyle = (previous & ~changing) | (style & changing);
    const bool boxesOn = CheckBoxes() && (previous & LVS_EX_CHECKBOXES) == 0;
    const bool boxesOff = !CheckBoxes() && (previous & LVS_EX_CHECKBOXES) != 0;
    // State images follow the check box style only when it is switched: turning it on gives image
    // 1 to items without one, turning it off clears them all. The states are written directly, so
    // the parent gets no LVN_ITEMCHANGING or LVN_ITEMCHANGED.
    for (int index = 0; index < m_items.Count(); ++index) {
        UINT& state = m_items.At(index).state;
        if (boxesOn && (state & LVIS_STATEIMAGEMASK) == 0)
            state |= INDEXTOSTATEIMAGEMASK(1);
        if (boxesOff)
            state &= ~LVIS_STATEIMAGEMASK;
    }
    // An owner-drawn list keeps the height its owner gave, as clearing it would send
    // WM_MEASUREITEM again.
    if (!OwnerDrawn())
        m_rowHeight = 0;  // a check box may need a taller row
    UpdateScrollBars();
    InvalidateAll();
    return previous;
}

BOOL ListView::GetItemRect(int index, RECT* rect) {
    if (rect == nullptr || !m_items.Valid(index))
        return FALSE;
    const ListViewGeometry geometry = Geometry();
    // On entry rect->left holds the LVIR_ code for the part wanted; the answer then overwrites it.
    // A code not listed gets the whole row.
    switch (rect->left) {
        case LVIR_ICON: {
            // The icon part is what lies left of the label.
            const RECT row = geometry.RowRect(index);
            *rect = RECT{row.left, row.top, geometry.LabelRect(index).left, row.bottom};
            return TRUE;
        }
        case LVIR_LABEL:
            *rect = geometry.LabelRect(index);
            return TRUE;
        case LVIR_SELECTBOUNDS:
            *rect = (m_exStyle & LVS_EX_FULLROWSELECT) != 0 ? geometry.RowRect(index) : geometry.FirstCellRect(index);
            return TRUE;
        default:
            *rect = geometry.RowRect(index);
            return TRUE;
    }
}

int ListView::HitTest(LVHITTESTINFO* info) {
    if (info == nullptr)
        return -1;
    const ListViewGeometry geometry = Geometry();
    // Filled in before the tests, so a miss leaves a complete answer of no item.
    info->iItem = -1;
    info->iSubItem = 0;
    info->flags = LVHT_NOWHERE;
    // RowAt works from the height alone, so its result must still be checked against the items,
    // the client's bottom edge and the row's own width.
    const int row = geometry.RowAt(info->pt.y);
    const RECT bounds = m_items.Valid(row) ? geometry.RowRect(row) : RECT{};
    if (!m_items.Valid(row) || info->pt.y >= geometry.client.bottom || PtInRect(&bounds, info->pt) == FALSE)
        return -1;
    const RECT box = geometry.CheckBoxRect(row);
    info->flags = CheckBoxes() && PtInRect(&box, info->pt) ? LVHT_ONITEMSTATEICON : LVHT_ONITEMLABEL;
    info->iItem = row;
    for (int column = 0; column < static_cast<int>(m_columns.size()); ++column) {
        const RECT cell = geometry.CellRect(row, column);
        // The right edge belongs to the next cell, so a column of width 0 is never hit. If no cell
        // matches, iSubItem stays 0.
        if (info->pt.x >= cell.left && info->pt.x < cell.right)
            info->iSubItem = column;
    }
    return row;
}

// Measures in the control's own font, so the result is good for setting column widths. The old
// font is put back before the DC is released.
int ListView::StringWidth(LPCWSTR text) const {
    if (text == nullptr)
        return 0;
    HDC dc = GetDC(m_window);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(Font()));
    SIZE extent{};
    GetTextExtentPoint32(dc, text, -1, &extent);
    SelectObject(dc, previous);
    ReleaseDC(m_window, dc);
    return extent.cx;
}

// Sets the bits in mask for one item, or for all when index is -1. Returns false only if the
// window was destroyed on the way; a change the parent refused still returns true.
bool ListView::SetItemState(int index, UINT state, UINT mask) {
    const bool single = (Style() & LVS_SINGLESEL) != 0;
    if (index != -1)
        return ChangeState(index, state, mask, single);
    const HWND self = m_window;
    // Exclusive is off here, since setting every item would otherwise have each one take the
    // selection from the one before.
    for (int item = 0; item < m_items.Count(); ++item)
        if (!ChangeState(item, state, mask, false))
            return false;
    return IsWindow(self) != FALSE;
}

// First takes the bits that only one item may hold from the others, then changes the item itself,
// so the parent hears of the loss before the gain.
bool ListView::ChangeState(int index, UINT state, UINT mask, bool exclusive) {
    if (!m_items.Valid(index))
        return true;
    // The selection of a single-selection list and the focus are held by one item at most.
    const UINT taken = (exclusive && (mask & state & LVIS_SELECTED) != 0 ? LVIS_SELECTED : 0) |
                       ((mask & state & LVIS_FOCUSED) != 0 ? LVIS_FOCUSED : 0);
    if (taken != 0)
        for (int other = 0; other < m_items.Count(); ++other)
            if (other != index && (m_items.At(other).state & taken) != 0)
                if (!ApplyState(other, 0, taken))
                    return false;
    return ApplyState(index, state, mask);
}

// The one place where a state change is announced: LVN_ITEMCHANGING asks, the state is stored,
// then LVN_ITEMCHANGED reports. Returns false only when the window is gone.
bool ListView::ApplyState(int index, UINT state, UINT mask) {
    if (!m_items.Valid(index))
        return true;
    const UINT before = m_items.At(index).state;
    // Bits outside mask are kept. A state of 3 with mask 2 and new state 0 gives 1. If nothing
    // differs, the parent is not told.
    const UINT after = (before & ~mask) | (state & mask);
    if (after == before)
        return true;
    const HWND self = m_window;
    NMLISTVIEW changing{};
    changing.iItem = index;
    changing.uNewState = after;
    changing.uOldState = before;
    changing.uChanged = LVIF_STATE;
    changing.lParam = m_items.At(index).data;
    const bool refused = Notify(LVN_ITEMCHANGING, &changing.hdr) != 0;
    if (!IsWindow(self))
        return false;
    // Checked again because the parent may have deleted items while it answered.
    if (refused || !m_items.Valid(index))
        return true;
    m_items.At(index).state = after;
    InvalidateItem(index);
    return NotifyItem(LVN_ITEMCHANGED, index, after, before, LVIF_STATE);
}

// Moves both selection and focus to one item. Exclusive is always on, so the other items are
// deselected even in a list that allows several.
bool ListView::SelectOnly(int index) {
    return ChangeState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED, true);
}

// Fills in the header and returns the parent's answer. Without a parent it returns 0, which
// callers read as no objection. The header must be the first part of a larger notification struct
// that the caller keeps alive during the call.
LRESULT ListView::Notify(UINT code, NMHDR* header) const {
    const HWND parent = GetParent(m_window);
    if (parent == nullptr || header == nullptr)
        return 0;
    header->hwndFrom = m_window;
    header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_window));
    header->code = code;
    return SendMessage(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

// Sends a notification whose answer does not matter; the result only tells whether the window, and
// so this object, still exists. An index with no item sends 0 as data.
bool ListView::NotifyItem(UINT code, int index, UINT newState, UINT oldState, UINT changed, POINT at) {
    const HWND self = m_window;
    NMLISTVIEW change{};
    change.iItem = index;
    change.uNewState = newState;
    change.uOldState = oldState;
    change.uChanged = changed;
    change.ptAction = at;
    change.lParam = m_items.Valid(index) ? m_items.At(index).data : 0;
    Notify(code, &change.hdr);
    return IsWindow(self) != FALSE;
}

bool ListView::NotifyActivate(UINT code, int index, POINT at) {
    const HWND self = m_window;
    NMITEMACTIVATE activate{};
    activate.iItem = index;
    activate.ptAction = at;
    activate.lParam = m_items.Valid(index) ? m_items.At(index).data : 0;
    activate.uNewState = m_items.Valid(index) ? m_items.At(index).state : 0;
    activate.uOldState = activate.uNewState;
    // The high bit of GetKeyState says that the key is down; the low bit is only its toggle state.
    activate.uKeyFlags = ((GetKeyState(VK_SHIFT) & 0x8000) != 0 ? LVKF_SHIFT : 0) |
                         ((GetKeyState(VK_CONTROL) & 0x8000) != 0 ? LVKF_CONTROL : 0) |
                         ((GetKeyState(VK_MENU) & 0x8000) != 0 ? LVKF_ALT : 0);
    Notify(code, &activate.hdr);
    return IsWindow(self) != FALSE;
}

// Read from the window each time, so a style changed after creation takes effect without a
// message.
DWORD ListView::Style() const {
    return static_cast<DWORD>(GetWindowLong(m_window, GWL_STYLE));
}

HFONT ListView::Font() const {
    return m_font != nullptr ? m_font : reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// Measures once and keeps the result in m_rowHeight, where 0 means not yet measured. May send
// WM_MEASUREITEM to the parent when the list is owner-drawn.
int ListView::RowHeight() {
    if (m_rowHeight > 0)
        return m_rowHeight;
    HDC dc = GetDC(m_window);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(Font()));
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(m_window, dc);
    int height = metrics.tmHeight + kRowPadding;
    if (CheckBoxes())
        height = std::max(height, ListViewGeometry::kCheckBox + kRowPadding);
    if (!OwnerDrawn()) {
        m_rowHeight = height;
        return height;
    }
    // The owner is asked once, when the first item is there, so that a dialog that fills its
    // list at initialisation answers with its own object in place.
    if (m_items.Count() == 0)
        return height;
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_LISTVIEW;
    measure.CtlID = static_cast<UINT>(GetDlgCtrlID(m_window));
    // The owner starts from the font-based height, so an owner that leaves the struct alone keeps
    // it; an answer of 0 falls back to it too.
    measure.itemHeight = static_cast<UINT>(height);
    RECT client{};
    GetClientRect(m_window, &client);
    measure.itemWidth = static_cast<UINT>(client.right);
    const HWND self = m_window;
    SendMessage(GetParent(m_window), WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    if (!IsWindow(self))
        return height;
    m_rowHeight = measure.itemHeight > 0 ? static_cast<int>(measure.itemHeight) : height;
    return m_rowHeight;
}

// A snapshot by value: it does not follow later scrolling, resizing or column changes, so it has
// to be built again after them.
ListViewGeometry ListView::Geometry() {
    ListViewGeometry geometry;
    GetClientRect(m_window, &geometry.client);
    geometry.rowHeight = RowHeight();
    geometry.top = m_top;
    geometry.left = m_left;
    geometry.checkBoxes = CheckBoxes();
    for (const Column& column : m_columns)
        geometry.columnWidths.push_back(column.width);
    return geometry;
}

COLORREF ListView::Resolve(COLORREF color, int systemIndex) const {
    return color == CLR_DEFAULT || color == CLR_NONE ? GetSysColor(systemIndex) : color;
}

ListViewLook ListView::Look() const {
    ListViewLook look;
    look.window = m_window;
    look.font = Font();
    look.back = Resolve(m_back, COLOR_WINDOW);
    look.text = Resolve(m_text, COLOR_WINDOWTEXT);
    // With no text background of its own, text takes the list's resolved background and not the
    // system colour, so a custom m_back also shows behind the text.
    look.textBack = m_textBack == CLR_DEFAULT || m_textBack == CLR_NONE ? look.back : m_textBack;
    look.style = Style();
    look.exStyle = m_exStyle;
    look.focused = GetFocus() == m_window;
    return look;
}

void ListView::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_window, &paint);
    if (dc == nullptr)
        return;
    // Geometry and look are taken once, so all rows of one paint use the same values. The painter
    // gets the update rectangle and draws through the DC with the font selected here.
    const ListViewGeometry geometry = Geometry();
    const ListViewLook look = Look();
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(look.font));
    ListViewPainter(m_items, geometry, look).Paint(dc, paint.rcPaint);
    EndPaint(m_window, &paint);
}

void ListView::InvalidateItem(int index) {
    if (!m_redraw || !m_items.Valid(index))
        return;
    const ListViewGeometry geometry = Geometry();
    RECT row = geometry.RowRect(index);
    // Widened to the full client width, because the columns may end before the right edge or be
    // scrolled sideways.
    row.left = geometry.client.left;
    row.right = geometry.client.right;
    RECT shown{};
    // An empty intersection means that the row is scrolled out of view, and nothing is marked for
    // painting.
    if (IntersectRect(&shown, &row, &geometry.client))
        InvalidateRect(m_window, &shown, FALSE);
}

void ListView::InvalidateAll() {
    if (m_redraw)
        InvalidateRect(m_window, nullptr, FALSE);
}

}  // namespace wce
