#pragma once
// Internal to the shell. What the shell does with keys before they reach the focus: the soft
// keys press the buttons of the active window's shown menu bar, the Back key is sent to its owner
// as WM_HOTKEY when the bar asks for it or otherwise navigates back, and an open popup takes
// every key. A key whose press the shell took has its repeats and release taken too.
#include <map>

#include "platform/user/User.h"

namespace wce {

class ShellKeys {
public:
    static ShellKeys& Instance();

    // True when the shell took the key.
    bool Filter(UINT message, UINT key, LPARAM flags);
    // Forgets the keys held (the shell starts again).
    void Reset() { m_held.clear(); }

private:
    struct Held {
        HWND notify = nullptr;      // gets WM_HOTKEY with MOD_KEYUP on the release
        bool navigateBack = false;  // the release navigates back
    };

    ShellKeys() = default;
    bool OnPress(UINT key, bool repeat);
    bool OnRelease(UINT key);
    bool OnBackPress(bool repeat);

    std::map<UINT, Held> m_held;
};

}  // namespace wce
