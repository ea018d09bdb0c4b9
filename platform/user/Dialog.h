#pragma once
// Public device API (platform/user/User.h).
// Dialogs: templates by number in a module, modal and modeless dialogs of the dialog class, the
// dialog procedure and its default handling, dialog units, and reaching controls by id.
#include <cstddef>

#include "platform/user/User.h"

namespace wce {

using INT_PTR = LONG_PTR;

// The dialog class (the device's #32770): what DialogBoxParam and CreateDialogParam make.
inline constexpr const WCHAR* WC_DIALOG = u"Dialog";
// Extra bytes of a dialog window: DWL_MSGRESULT, DWL_DLGPROC and DWL_USER live there.
inline constexpr int DLGWINDOWEXTRA = 30;

// Dialog styles (a template's style; the window also gets them).
inline constexpr DWORD DS_ABSALIGN = 0x0001;
inline constexpr DWORD DS_SYSMODAL = 0x0002;
inline constexpr DWORD DS_3DLOOK = 0x0004;
inline constexpr DWORD DS_SETFONT = 0x0040;
inline constexpr DWORD DS_MODALFRAME = 0x0080;
inline constexpr DWORD DS_NOIDLEMSG = 0x0100;
inline constexpr DWORD DS_SETFOREGROUND = 0x0200;
inline constexpr DWORD DS_CONTROL = 0x0400;
inline constexpr DWORD DS_CENTER = 0x0800;

// A control of a template. Coordinates are dialog units from the dialog's client corner. The
// control is made with WS_CHILD added to style; give WS_VISIBLE for a shown control (a hidden
// placeholder leaves it out). text may be null, or MAKEINTRESOURCE(id) for a STATIC with
// SS_BITMAP (the module's bitmap of that id).
struct DialogItemResource {
    LPCWSTR className;  // "STATIC", "BUTTON", "EDIT", "LISTBOX", "msctls_updown32", "SysListView32" ...
    LPCWSTR text;
    WORD id;
    DWORD style;
    DWORD exStyle;
    short x;
    short y;
    short cx;
    short cy;
};

// A dialog template: the data of a ResourceType::Dialog entry of a module (entries must outlive
// the process: static tables). A template may have no controls (items null, itemCount 0): its
// content is made at WM_INITDIALOG.
//
//   const DialogItemResource kAboutItems[] = {
//       {u"STATIC", MAKEINTRESOURCE(162), 1037, SS_BITMAP | WS_VISIBLE, 0, 2, 2, 29, 29},
//       {u"STATIC", u"Nerika version 1.0", 1035, SS_LEFT | WS_VISIBLE, 0, 33, 2, 48, 25},
//   };
//   const DialogResource kAbout = {u"Nerika", WS_POPUP | WS_VISIBLE | DS_SETFONT, 0,
//                                  u"Tahoma", 8, 0, 0, 160, 120, kAboutItems, 2};
struct DialogResource {
    LPCWSTR caption;  // null: none (the navigation bar then shows no title for it)
    DWORD style;      // WS_* | DS_*; WS_CHILD is taken away, dialogs are top-level windows
    DWORD exStyle;
    LPCWSTR fontName;  // the dialog font, with DS_SETFONT; null: the system font
    WORD pointSize;
    short x;  // where the dialog goes, in dialog units, on the screen (its owner's screen)
    short y;
    short cx;  // size of the client area, in dialog units
    short cy;
    const DialogItemResource* items;
    std::size_t itemCount;
};

// The dialog procedure. It answers TRUE for a message it handled and FALSE to leave it to the
// default handling. For WM_INITDIALOG the answer says whether the default handling puts the focus
// on the first WS_TABSTOP control (TRUE; wParam is that control) or the procedure has set it
// (FALSE). For WM_CTLCOLOR* the answer is the brush (cast to INT_PTR) or FALSE. For other
// messages a result for the sender goes in DWL_MSGRESULT (SetWindowLongPtr), which is cleared
// before each call. The answer is pointer-sized so that a brush fits in it on this host.
using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Modal dialogs. The dialog is owned by owner's top-level window, which is disabled while the
// dialog runs and enabled again before it is activated. parameter reaches WM_INITDIALOG as its
// lParam. Returns the value given to EndDialog (any value, negative ones included), or:
//   0  owner is not null and not a window (ERROR_INVALID_WINDOW_HANDLE), as on the device;
//   -1 the template is missing or a window could not be made, a quit is pending (WM_QUIT stays
//      posted for the outer loop), or the dialog was destroyed, or WM_QUIT came, before EndDialog.
// A WM_QUIT taken by the dialog's loop ends the dialog and is posted again.
INT_PTR DialogBoxParam(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure, LPARAM parameter);
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const DialogResource* dialogTemplate, HWND owner, DLGPROC procedure,
                               LPARAM parameter);
inline INT_PTR DialogBox(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure) {
    return DialogBoxParam(instance, templateName, owner, procedure, 0);
}

// Modeless dialogs: made (and shown with WS_VISIBLE) and returned; the caller's loop runs them
// (IsDialogMessage gives them their keys) and DestroyWindow ends them.
HWND CreateDialogParam(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure, LPARAM parameter);
HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogResource* dialogTemplate, HWND owner, DLGPROC procedure,
                               LPARAM parameter);
inline HWND CreateDialog(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure) {
    return CreateDialogParam(instance, templateName, owner, procedure, 0);
}

// Ends a modal dialog with result: the owner is enabled, the dialog hidden (WM_ACTIVATE
// WA_INACTIVE to it, then WA_ACTIVE to the owner), and its loop returns result once the
// current message is handled; the dialog and its controls are destroyed after that. FALSE for
// a window that is not a dialog.
BOOL EndDialog(HWND dialog, INT_PTR result);

// The dialog class's window procedure: calls the dialog procedure, then does the default
// handling (background, focus, keys) for what it left.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The dialog's handling of a key message for it or one of its controls: Enter is WM_COMMAND IDOK
// (or the focused push button's id) unless the focused control's WM_GETDLGCODE answers
// DLGC_WANTALLKEYS; Tab and Shift+Tab move the focus between WS_TABSTOP controls unless it answers
// DLGC_WANTTAB. TRUE when the message was used (do not dispatch it).
BOOL IsDialogMessage(HWND dialog, MSG* message);

// Dialog units: x in quarters of the dialog font's average character width, y in eighths of its
// height. MapDialogRect turns a rectangle in the dialog's units into pixels.
BOOL MapDialogRect(HWND dialog, RECT* rect);
// The system font's base units: average character width in the low word, height in the high.
LONG GetDialogBaseUnits();

// Controls by id.
HWND GetDlgItem(HWND dialog, int id);
BOOL SetDlgItemText(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPWSTR buffer, int capacity);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// translated (may be null) is FALSE when the text is not a number (or out of range).
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
// check: BST_UNCHECKED (0), BST_CHECKED (1), BST_INDETERMINATE (2) (BM_SETCHECK / BM_GETCHECK).
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// The next (or previous) WS_TABSTOP control that is shown and enabled, wrapping around; control
// null starts at the first (or last).
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);

// WM_NEXTDLGCTL: lParam TRUE moves the focus to the control wParam; FALSE to the next tab-stop
// control (wParam 0) or the previous one (wParam non-zero).
inline constexpr UINT WM_NEXTDLGCTL = 0x0028;
// DM_GETDEFID answers MAKELONG(id, DC_HASDEFID); the default id is IDOK until DM_SETDEFID.
inline constexpr UINT DM_GETDEFID = 0x0400;
inline constexpr UINT DM_SETDEFID = 0x0401;
inline constexpr WORD DC_HASDEFID = 0x534B;

}  // namespace wce
