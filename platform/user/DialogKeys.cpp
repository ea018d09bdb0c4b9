// The keys a dialog takes for itself before its controls see them: Enter is the default command
// and Tab moves between tab stops, unless the focused control asks for them (WM_GETDLGCODE).
// Other keys, the Back key included (the shell's), go to the focused control as usual.
#include <vector>

#include "platform/user/internal/Window.h"

namespace wce {
namespace {

bool IsTabStop(HWND handle) {
    const Window* window = FindWindowObject(handle);
    return window != nullptr && (window->m_style & (WS_TABSTOP | WS_VISIBLE)) == (WS_TABSTOP | WS_VISIBLE) &&
           (window->m_style & WS_DISABLED) == 0;
}

// The dialog's direct child that is control or contains it.
HWND ControlOf(HWND dialog, HWND control) {
    while (control != nullptr && GetParent(control) != dialog)
        control = GetParent(control);
    return control;
}

void PressEnter(HWND dialog, HWND focus, LRESULT code) {
    int id = LOWORD(static_cast<std::uintptr_t>(SendMessage(dialog, DM_GETDEFID, 0, 0)));
    if (id == 0)
        id = IDOK;
    // A focused push button is the one Enter presses.
    if (focus != dialog && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0)
        id = GetDlgCtrlID(focus);
    HWND button = GetDlgItem(dialog, id);
    if (button != nullptr && !IsWindowEnabled(button))
        return;
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), reinterpret_cast<LPARAM>(button));
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> stops;
    HWND current = control != nullptr ? ControlOf(dialog, control) : nullptr;
    std::size_t at = 0;
    bool found = false;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == current) {
            at = stops.size();
            found = true;
        }
        if (IsTabStop(child) || child == current)
            stops.push_back(child);
    }
    if (stops.empty())
        return nullptr;
    if (!found)
        return previous ? stops.back() : stops.front();
    const std::size_t count = stops.size();
    for (std::size_t step = 1; step <= count; ++step) {
        HWND candidate = stops[previous ? (at + count - step) % count : (at + step) % count];
        if (IsTabStop(candidate))
            return candidate;
    }
    return nullptr;
}

BOOL IsDialogMessage(HWND dialog, MSG* message) {
    if (dialog == nullptr || message == nullptr || message->hwnd == nullptr || !IsWindow(dialog))
        return FALSE;
    if (message->hwnd != dialog && !IsChild(dialog, message->hwnd))
        return FALSE;
    if (message->message != WM_KEYDOWN)
        return FALSE;
    const UINT key = static_cast<UINT>(message->wParam);
    if (key != VK_RETURN && key != VK_TAB)
        return FALSE;
    const LRESULT code = SendMessage(message->hwnd, WM_GETDLGCODE, message->wParam, reinterpret_cast<LPARAM>(message));
    if ((code & DLGC_WANTALLKEYS) != 0)
        return FALSE;
    if (key == VK_TAB) {
        if ((code & DLGC_WANTTAB) != 0)
            return FALSE;
        const bool backwards = GetKeyState(VK_SHIFT) < 0;
        if (HWND next =
                GetNextDlgTabItem(dialog, message->hwnd == dialog ? nullptr : message->hwnd, backwards ? TRUE : FALSE))
            SetFocus(next);
        return TRUE;
    }
    PressEnter(dialog, message->hwnd, code);
    return TRUE;
}

}  // namespace wce
