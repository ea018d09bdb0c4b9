#pragma once
// Internal to the window layer: the back end's input turned into messages. Pen events go to
// the window under the pen (or the one capturing it), keys to the focus; held keys and held
// scroll-bar arrows repeat on the clock.
#include <deque>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/user/User.h"

namespace wce {

class InputRouter {
public:
    static InputRouter& Instance();

    void Add(const std::vector<InputEvent>& events);
    bool HasPending() const { return !m_pending.empty(); }
    // Handles one pending event or one due repeat. False when there was nothing to do.
    bool ProcessOne(DWORD now);
    // Milliseconds until the next repeat (Backend::kInfinite when nothing repeats).
    DWORD TimeToNext(DWORD now) const;
    void Forget(HWND window);
    short KeyState(int virtualKey) const;

private:
    void Pen(const InputEvent& event);
    void Key(const InputEvent& event);
    void KeyMessage(UINT message, UINT key, LPARAM flags);
    void Rotate();
    void SwitchApp(bool away);
    void PlatformCancel();

    std::deque<InputEvent> m_pending;
    bool m_down[256] = {};
    bool m_toggled[256] = {};
    HWND m_penWindow = nullptr;  // the window that took the pen-down (implicit capture)
    bool m_penDown = false;
    UINT m_repeatKey = 0;  // the held key that repeats (the last one pressed)
    DWORD m_repeatDue = 0;
};

}  // namespace wce
