// The back end's input as messages. The stylus: WM_LBUTTONDOWN / WM_MOUSEMOVE / WM_LBUTTONUP in
// client coordinates to the window under the pen, which keeps the pen until it is lifted (so a
// pen-up goes only to the window that had the pen-down, and a window that appeared under the pen
// in between gets nothing); a tap activates its top-level window. Keys: the shell's filter
// first, then WM_KEYDOWN / WM_KEYUP to the focus (or the active window), with the device's
// lParam bits; a held key repeats after 500 ms and then every 100 ms of the clock.
#include "platform/user/internal/InputRouter.h"

#include <algorithm>

#include "platform/base/Time.h"
#include "platform/gdi/internal/GdiLock.h"
#include "platform/user/internal/Activation.h"
#include "platform/user/internal/MessageQueue.h"
#include "platform/user/internal/Screen.h"
#include "platform/user/internal/ScrollBars.h"
#include "platform/user/internal/ShellHooks.h"
#include "platform/user/internal/UserState.h"
#include "platform/user/internal/Window.h"
#include "platform/user/internal/WindowClass.h"

namespace wce {
namespace {

constexpr DWORD kFirstRepeat = 500;
constexpr DWORD kRepeat = 100;
constexpr LPARAM kRepeatCountOne = 1;

// The signed difference keeps this right when the tick count wraps, as long as the two times are
// less than 2^31 ms apart. With due 0x10 and now 0xFFFFFFF0 the difference is 32, so it is not due
// yet.
bool Due(DWORD due, DWORD now) {
    return static_cast<std::int32_t>(due - now) <= 0;
}

// An overdue time gives 0: due 100 at now 130 is -30, raised to 0.
DWORD Remaining(DWORD due, DWORD now) {
    return static_cast<DWORD>(std::max<std::int32_t>(0, static_cast<std::int32_t>(due - now)));
}

bool TakesInput(HWND handle) {
    const Window* window = FindWindowObject(handle);
    return window != nullptr && IsEnabledTree(*window) && !window->m_destroying;
}

void PostPen(HWND handle, UINT message, WPARAM keys, POINT onScreen) {
    const Window* window = FindWindowObject(handle);
    if (window == nullptr)
        return;
    const POINT origin = ClientOriginOnScreen(*window);
    // Positions outside the client area survive as signed 16-bit values: screen x 10 with origin
    // 15 is -5, stored as 0xFFFB, so a receiver must read the words as signed.
    const LPARAM at = MAKELPARAM(static_cast<WORD>(onScreen.x - origin.x), static_cast<WORD>(onScreen.y - origin.y));
    PostMessage(handle, message, keys, at);
}

bool InClient(HWND handle, POINT onScreen) {
    const Window* window = FindWindowObject(handle);
    if (window == nullptr)
        return false;
    const RECT client = ClientRectOnScreen(*window);
    return PtInRect(&client, onScreen) != FALSE;
}

}  // namespace

void ForgetWindowInput(HWND window) {
    InputRouter::Instance().Forget(window);
}

InputRouter& InputRouter::Instance() {
    // Not deleted, so it can still be used while other static objects are destroyed at exit.
    static auto* router = new InputRouter();
    return *router;
}

void InputRouter::Add(const std::vector<InputEvent>& events) {
    m_pending.insert(m_pending.end(), events.begin(), events.end());
}

// Does at most one piece of work and tells whether it did any. Queued events come before repeats,
// so a key-up that is already waiting stops the repeat before another WM_KEYDOWN is made.
bool InputRouter::ProcessOne(DWORD now) {
    if (!m_pending.empty()) {
        // Copied and removed first, because handling the event can run window procedures and
        // hooks.
        const InputEvent event = m_pending.front();
        m_pending.pop_front();
        switch (event.kind) {
            case InputEvent::Kind::PenDown:
            case InputEvent::Kind::PenMove:
            case InputEvent::Kind::PenUp:
                Pen(event);
                break;
            case InputEvent::Kind::KeyDown:
            case InputEvent::Kind::KeyUp:
                Key(event);
                break;
            case InputEvent::Kind::Close:
                if (HWND main = MainWindow())
                    PostMessage(main, WM_CLOSE, 0, 0);
                break;
            case InputEvent::Kind::Rotate:
                Rotate();
                break;
            case InputEvent::Kind::SwitchApp:
                SwitchApp(true);
                break;
            case InputEvent::Kind::ReturnApp:
                SwitchApp(false);
                break;
            case InputEvent::Kind::PlatformCancel:
                PlatformCancel();
                break;
        }
        return true;
    }
    if (m_repeatKey != 0 && Due(m_repeatDue, now)) {
        // Counted from now and not from the missed time, so a late call makes one repeat and no
        // burst: due at 500 but run at 950, the next is due at 1050.
        m_repeatDue = now + kRepeat;
        KeyMessage(WM_KEYDOWN, m_repeatKey, kRepeatCountOne | KF_PREVIOUS_STATE);
        return true;
    }
    return ScrollBarRepeat(now);
}

// Covers the key and scroll bar timers; events waiting in m_pending are not taken into account.
DWORD InputRouter::TimeToNext(DWORD now) const {
    const DWORD key = m_repeatKey != 0 ? Remaining(m_repeatDue, now) : Backend::kInfinite;
    return std::min(key, ScrollBarTimeToNext(now));
}

// m_penDown stays set, so without a capture the rest of the stroke goes to no window instead of to
// whatever lies underneath.
void InputRouter::Forget(HWND window) {
    if (m_penWindow == window)
        m_penWindow = nullptr;
    ScrollBarForget(window);
}

short InputRouter::KeyState(int virtualKey) const {
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    // Bit 0 is the toggle state and bit 15 means held, which makes the result negative. A key both
    // held and toggled gives 0x8001.
    short state = m_toggled[virtualKey] ? 1 : 0;
    if (m_down[virtualKey])
        state = static_cast<short>(state | static_cast<short>(0x8000));
    return state;
}

void InputRouter::Pen(const InputEvent& event) {
    UserState& user = User();
    const POINT point{event.x, event.y};
    user.messagePos = point;
    const bool down = event.kind == InputEvent::Kind::PenDown, up = event.kind == InputEvent::Kind::PenUp;
    // A down sets it, an up clears it and a move keeps it.
    m_down[VK_LBUTTON] = down || (!up && m_down[VK_LBUTTON]);
    // While a scroll bar is tracking, it takes the moves and the pen-up, and no mouse messages are
    // posted for them.
    if (ScrollBarTracking() && !down) {
        if (up) {
            m_penDown = false;
            ScrollBarPenUp(point);
        } else {
            ScrollBarPenMove(point);
        }
        return;
    }
    if (down) {
        m_penDown = true;
        // Cleared before a target is sought, so when the pen lands on nothing usable, its later
        // moves and its pen-up find no window either, unless one has the capture.
        m_penWindow = nullptr;
        // A window with the capture gets the pen-down directly, with no hit test, activation or
        // scroll bar check.
        HWND target = user.capture;
        if (target == nullptr) {
            target = WindowFromPoint(point);
            if (target == nullptr || !TakesInput(target))
                return;
            const HWND top = TopLevelOf(target);
            const Window* topWindow = FindWindowObject(top);
            // Tapping a topmost window leaves the activation where it is.
            if (top != user.active && topWindow != nullptr && !topWindow->IsTopmost())
                ActivateWindow(top, WA_CLICKACTIVE);
            // Asked again because activation sends messages, and their handlers may have disabled
            // or destroyed the target.
            if (!TakesInput(target))
                return;
            // Outside the client area the press is handed to the scroll bars and m_penWindow stays
            // null.
            if (!InClient(target, point)) {
                ScrollBarPenDown(target, point);
                return;
            }
        }
        m_penWindow = target;
        PostPen(target, WM_LBUTTONDOWN, MK_LBUTTON, point);
        return;
    }
    // The capture comes first, then the window that had the pen-down. A move with the pen up goes
    // to the window under the point; a pen-up without a pen-down or capture is dropped.
    HWND target = user.capture != nullptr ? user.capture : m_penDown ? m_penWindow : nullptr;
    if (!up && target == nullptr && !m_penDown)
        target = WindowFromPoint(point);
    if (up) {
        m_penDown = false;
        m_penWindow = nullptr;
    }
    if (target == nullptr || !TakesInput(target))
        return;
    PostPen(target, up ? WM_LBUTTONUP : WM_MOUSEMOVE, up ? 0 : (m_penDown ? MK_LBUTTON : 0), point);
}

void InputRouter::Key(const InputEvent& event) {
    // Masked to 0..255, the range of the key state arrays.
    const UINT key = event.key & 0xFF;
    if (event.kind == InputEvent::Kind::KeyDown) {
        const bool wasDown = m_down[key];
        // Flips on the change from up to down, so further key-downs of a held key leave the toggle
        // alone.
        if (!wasDown)
            m_toggled[key] = !m_toggled[key];
        m_down[key] = true;
        // The latest key pressed takes over the repeat. Its due time comes from GetTickCount, so
        // the now given to ProcessOne must be from the same clock.
        m_repeatKey = key;
        m_repeatDue = GetTickCount() + kFirstRepeat;
        KeyMessage(WM_KEYDOWN, key, kRepeatCountOne | (wasDown ? KF_PREVIOUS_STATE : 0));
        return;
    }
    m_down[key] = false;
    // Releasing an earlier key does not stop the repeat of a newer one.
    if (m_repeatKey == key)
        m_repeatKey = 0;
    KeyMessage(WM_KEYUP, key, kRepeatCountOne | KF_PREVIOUS_STATE | KF_TRANSITION_STATE);
}

// A filter that returns true consumes the key, though the key state was already updated. If the
// focus window takes no input the key is dropped; the active window stands in only when there is
// no focus.
void InputRouter::KeyMessage(UINT message, UINT key, LPARAM flags) {
    if (auto filter = GetShellHooks().filterKey)
        if (filter(message, key, flags))
            return;
    UserState& user = User();
    const HWND target = user.focus != nullptr ? user.focus : user.active;
    if (target == nullptr || !TakesInput(target))
        return;
    PostMessage(target, message, key, flags);
}

void InputRouter::Rotate() {
    // The new width is the old height and the reverse: 240 by 320 becomes 320 by 240. Both are
    // read before SetScreenSize changes the metrics.
    const int width = GetSystemMetrics(SM_CYSCREEN), height = GetSystemMetrics(SM_CXSCREEN);
    SetScreenSize(width, height);
    Screen::Instance().Resize(width, height);
    if (Backend* backend = CurrentBackend())
        backend->ScreenResized(width, height);
    // Comes before the shell's hook, so a work area the hook sets is not reset afterwards. The
    // windows are told last, when the new sizes are in place.
    ResetWorkArea();
    if (auto hook = GetShellHooks().screenChanged)
        hook(width, height);
    const std::vector<HWND> windows = User().topLevel;
    for (HWND window : windows)
        if (FindWindowObject(window) != nullptr)
            SendMessage(window, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    InvalidateRect(nullptr, nullptr, TRUE);
}

void InputRouter::SwitchApp(bool away) {
    UserState& user = User();
    if (away) {
        if (user.switchedAway)
            return;
        // Saved first, because ActivateWindow(nullptr) clears user.active. The check above keeps a
        // second switch away from overwriting the saved window with null.
        user.activeBeforeSwitch = user.active;
        user.switchedAway = true;
        ActivateWindow(nullptr, WA_INACTIVE);
        NotifyProgramDeactivated();
        return;
    }
    if (!user.switchedAway)
        return;
    // The saved window may have been destroyed in the meantime, in which case the main window is
    // activated.
    HWND target = FindWindowObject(user.activeBeforeSwitch) != nullptr ? user.activeBeforeSwitch : MainWindow();
    // Reset here because ActivateWindow clears the flag just for a non-null handle that is not
    // already active.
    user.switchedAway = false;
    user.activeBeforeSwitch = nullptr;
    ActivateWindow(target, WA_ACTIVE);
}

// Only a dialog is cancelled; a program's main window has nothing to cancel.
void InputRouter::PlatformCancel() {
    const HWND active = User().active;
    const Window* window = FindWindowObject(active);
    if (window == nullptr || window->m_class->Name() != WC_DIALOG)
        return;
    PostMessage(active, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
}

short GetKeyState(int virtualKey) {
    return InputRouter::Instance().KeyState(virtualKey);
}

// Same source as GetKeyState: the state after the events processed so far, without those still
// waiting in the router.
short GetAsyncKeyState(int virtualKey) {
    return InputRouter::Instance().KeyState(virtualKey);
}

}  // namespace wce
