// Focus, activation, enabling and capture, with their messages:
//   activation: WM_ACTIVATE(WA_INACTIVE, new) to the old window, WM_ACTIVATE(state, old) to the
//               new one (whose default procedure sets the focus to it), then the shell's
//               activeChanged hook
//   focus:      WM_KILLFOCUS(new) to the old focus, WM_SETFOCUS(old) to the new one
#include <algorithm>

#include "platform/gdi/internal/GdiLock.h"
#include "platform/user/internal/Activation.h"
#include "platform/user/internal/Painting.h"
#include "platform/user/internal/ProcessHooks.h"
#include "platform/user/internal/ShellHooks.h"
#include "platform/user/internal/UserState.h"
#include "platform/user/internal/WindowPosition.h"

namespace wce {
namespace {

void NotifyShell(HWND active) {
    if (auto hook = GetShellHooks().activeChanged)
        hook(active);
}

// Compares the window's place among its siblings before and after the move, so a window that was
// already in front is not repainted. The second search must see the new order, so siblings has to
// refer to the live list.
void BringToTop(Window& window) {
    const std::vector<HWND>& siblings = SiblingsOf(window);
    const auto before = std::find(siblings.begin(), siblings.end(), window.Handle()) - siblings.begin();
    PlaceInZOrder(window, HWND_TOP);
    const auto after = std::find(siblings.begin(), siblings.end(), window.Handle()) - siblings.begin();
    if (before != after && IsShownOnScreen(window))
        InvalidateWholeTree(window);
}

// Tells whether activation may pass to window when leaving gives it up. Windows owned by leaving
// are ruled out as well as leaving itself.
bool CanTakeActivation(const Window& window, HWND leaving) {
    return (window.m_style & WS_VISIBLE) != 0 && (window.m_style & WS_DISABLED) == 0 && !window.m_destroying &&
           (window.m_exStyle & WS_EX_TOPMOST) == 0 && window.Handle() != leaving && window.m_owner != leaving;
}

// The focus is cleared before WM_KILLFOCUS goes out, so a handler that asks for it gets null, and
// a focus the handler sets is not overwritten afterwards. The zero wParam says that no window
// gains the focus.
void KillFocus() {
    UserState& user = User();
    const HWND old = user.focus;
    user.focus = nullptr;
    if (old != nullptr && FindWindowObject(old) != nullptr)
        SendMessage(old, WM_KILLFOCUS, 0, 0);
}

}  // namespace

// The new state is stored before any message is sent. Each handler may destroy windows or activate
// another one, so handles are looked up again before each send.
void ActivateWindow(HWND handle, WORD state) {
    UserState& user = User();
    if (handle == user.active)
        return;
    const HWND old = user.active;
    user.active = handle;
    // Activating a window ends the switched-away state. A null handle leaves the flag alone, which
    // InputRouter::SwitchApp needs: it sets the flag and then calls this with null.
    if (handle != nullptr)
        user.switchedAway = false;
    if (Window* window = FindWindowObject(handle))
        BringToTop(*window);
    if (old != nullptr && FindWindowObject(old) != nullptr)
        SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(handle));
    // If the old window's handler activated something else, this window is no longer the active
    // one and is not told that it is.
    if (handle != nullptr && FindWindowObject(handle) != nullptr && user.active == handle)
        SendMessage(handle, WM_ACTIVATE, MAKEWPARAM(state, 0), reinterpret_cast<LPARAM>(old));
    // The focus must lie inside the active window. This comes after WM_ACTIVATE because that
    // message normally moves the focus itself, and what is left outside is dropped here.
    if (user.focus != nullptr && (user.active == nullptr || TopLevelOf(user.focus) != user.active))
        KillFocus();
    // Passes the current active window and not handle, since the handlers above may have changed
    // it.
    NotifyShell(user.active);
}

void NotifyProgramDeactivated() {
    // Works on a copy, because a handler may create or destroy top-level windows during the loop.
    // The lookup then skips those already gone.
    const std::vector<HWND> windows = User().topLevel;
    for (HWND window : windows) {
        if (FindWindowObject(window) != nullptr)
            SendMessage(window, WM_ACTIVATEAPP, FALSE, 0);
    }
}

// Used when a window is disabled or gives up activation. Focus inside it moves to its parent, or
// is cleared when there is no parent or the parent is itself being destroyed.
void DropFocusAndCaptureIn(HWND handle) {
    UserState& user = User();
    if (user.focus != nullptr && IsSelfOrDescendant(handle, user.focus)) {
        const Window* window = FindWindowObject(handle);
        if (window != nullptr && window->m_parent != nullptr && !FindWindowObject(window->m_parent)->m_destroying)
            SetFocus(window->m_parent);
        else
            KillFocus();
    }
    if (user.capture != nullptr && IsSelfOrDescendant(handle, user.capture))
        ReleaseCapture();
}

// Picks the successor in order: the owner if it qualifies, then the first top-level window that
// does, otherwise none. For a dialog owned by a visible, enabled, non-topmost main window, the
// main window is chosen even when another window comes first in the list.
void MoveActivationAwayFrom(HWND handle) {
    UserState& user = User();
    if (user.active != nullptr && IsSelfOrDescendant(handle, user.active)) {
        HWND next = nullptr;
        const Window* window = FindWindowObject(handle);
        const Window* owner = window != nullptr ? FindWindowObject(window->m_owner) : nullptr;
        if (owner != nullptr && CanTakeActivation(*owner, handle))
            next = owner->Handle();
        for (HWND candidate : user.topLevel) {
            if (next != nullptr)
                break;
            const Window* other = FindWindowObject(candidate);
            if (other != nullptr && CanTakeActivation(*other, handle))
                next = candidate;
        }
        ActivateWindow(next, WA_ACTIVE);
    }
    // Done even if activation was elsewhere, since a child window can hold the focus or the
    // capture without being the active window.
    DropFocusAndCaptureIn(handle);
}

HWND SetFocus(HWND handle) {
    UserState& user = User();
    const HWND old = user.focus;
    if (handle == nullptr) {
        KillFocus();
        return old;
    }
    Window* window = WindowOrError(handle);
    if (window == nullptr || window->m_destroying)
        return nullptr;
    const HWND top = TopLevelOf(handle);
    // Activation sends messages whose handlers may set the focus or destroy handle, hence the two
    // checks that follow.
    if (top != user.active)
        ActivateWindow(top, WA_ACTIVE);
    if (FindWindowObject(handle) == nullptr)
        return nullptr;
    if (user.focus == handle)
        return old;
    // Read again, because activation may have moved the focus. If it went from A to the top-level
    // window T, then T gets WM_KILLFOCUS here, while the caller is still given A.
    const HWND previous = user.focus;
    user.focus = handle;
    if (previous != nullptr && FindWindowObject(previous) != nullptr)
        SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    // Skipped if the WM_KILLFOCUS handler moved the focus on or destroyed the window.
    if (user.focus == handle && FindWindowObject(handle) != nullptr)
        SendMessage(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return old;
}

HWND GetFocus() {
    return User().focus;
}

// A child handle activates its top-level window. Null is returned for a bad handle and also when
// no window was active before.
HWND SetActiveWindow(HWND handle) {
    const HWND old = User().active;
    Window* window = WindowOrError(handle);
    if (window == nullptr)
        return nullptr;
    ActivateWindow(TopLevelOf(handle), WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() {
    return User().active;
}

HWND GetForegroundWindow() {
    return User().active;
}

// A handle that is not a window here is offered to the process hook if one is set. Without a hook
// the call fails.
BOOL SetForegroundWindow(HWND handle) {
    if (FindWindowObject(handle) == nullptr) {
        if (auto hook = GetProcessHooks().setForegroundWindow)
            return hook(handle);
        SetLastError(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        return FALSE;
    }
    ActivateWindow(TopLevelOf(handle), WA_ACTIVE);
    return TRUE;
}

BOOL EnableWindow(HWND handle, BOOL enable) {
    Window* window = WindowOrError(handle);
    if (window == nullptr)
        return FALSE;
    const bool wasDisabled = (window->m_style & WS_DISABLED) != 0;
    // Nothing changes, so no WM_ENABLE is sent. Negating enable turns any nonzero BOOL into a
    // proper bool before the comparison: for a disabled window and enable FALSE, both sides are
    // true.
    if (wasDisabled == !enable)
        return wasDisabled ? TRUE : FALSE;
    {
        GdiLockGuard guard(GdiLock());  // workers read styles under it
        if (enable)
            window->m_style &= ~WS_DISABLED;
        else
            window->m_style |= WS_DISABLED;
    }
    if (!enable)
        DropFocusAndCaptureIn(handle);
    // Dropping the focus and capture runs handlers, which may have destroyed the window.
    if (FindWindowObject(handle) != nullptr)
        SendMessage(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

// Looks at the window's own style alone; a child of a disabled parent still counts as enabled
// here.
BOOL IsWindowEnabled(HWND handle) {
    const Window* window = FindWindowObject(handle);
    return window != nullptr && (window->m_style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

// Null is accepted and gives the capture up. A bad handle leaves the current capture as it was,
// and capturing the same window again sends no message.
HWND SetCapture(HWND handle) {
    UserState& user = User();
    const HWND old = user.capture;
    if (handle != nullptr && WindowOrError(handle) == nullptr)
        return nullptr;
    user.capture = handle;
    if (old != nullptr && old != handle && FindWindowObject(old) != nullptr)
        SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(handle));
    return old;
}

BOOL ReleaseCapture() {
    UserState& user = User();
    const HWND old = user.capture;
    // Cleared before the message, so the handler sees no capture and may take a new one.
    user.capture = nullptr;
    if (old != nullptr && FindWindowObject(old) != nullptr)
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return User().capture;
}

}  // namespace wce
