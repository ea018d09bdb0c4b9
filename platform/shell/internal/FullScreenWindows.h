#pragma once
// Internal to the shell. The windows that fill the screen under the navigation bar: those set up
// by SHInitDialog (above the menu bar) and top-level windows made with the work area. When the
// work area changes (the screen turns), they are sized to the new one.
#include <vector>

#include "platform/user/User.h"

namespace wce {

class FullScreenWindows {
public:
    static FullScreenWindows& Instance();

    // The part of the work area a full-screen window takes: all of it, or what is above the
    // menu bar.
    static RECT AreaOf(const RECT& workArea, bool aboveMenuBar);

    // Sizes the window to its area of the work area and keeps it so.
    void Add(HWND window, bool aboveMenuBar);
    bool Contains(HWND window) const;
    // The work area changed from before to after.
    void Follow(const RECT& before, const RECT& after);

private:
    struct Entry {
        HWND window;
        bool aboveMenuBar;
    };

    FullScreenWindows() = default;
    void Forget();  // drops destroyed windows

    std::vector<Entry> m_windows;
};

}  // namespace wce
