/*
 * Keeps a list of windows sized to the work area, minus the menu bar's height where asked. Add
 * records and places a window; Follow places the listed ones again after the area changes, along
 * with program windows that filled the old area. Both drop destroyed windows first.
 */
#include "platform/shell/internal/FullScreenWindows.h"

#include <algorithm>

#include "platform/shell/internal/ShellLook.h"
#include "platform/shell/internal/ShellWindows.h"
#include "platform/user/internal/ShellHooks.h"

namespace wce {

namespace {

void MoveTo(HWND window, const RECT& area) {
    // RECT holds edges, while SetWindowPos takes a width and height.
    SetWindowPos(window, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

FullScreenWindows& FullScreenWindows::Instance() {
    static FullScreenWindows windows;
    return windows;
}

RECT FullScreenWindows::AreaOf(const RECT& workArea, bool aboveMenuBar) {
    RECT area = workArea;
    if (aboveMenuBar)
        area.bottom = std::max(area.top, area.bottom - shell_look::kBarHeight);
    return area;
}

void FullScreenWindows::Add(HWND window, bool aboveMenuBar) {
    Forget();
    // Adding a listed window again only updates its flag, so it never appears twice.
    auto found = std::find_if(m_windows.begin(), m_windows.end(), [&](const Entry& e) { return e.window == window; });
    if (found != m_windows.end())
        found->aboveMenuBar = aboveMenuBar;
    else
        m_windows.push_back(Entry{window, aboveMenuBar});
    MoveTo(window, AreaOf(GetWorkArea(), aboveMenuBar));
}

bool FullScreenWindows::Contains(HWND window) const {
    return std::any_of(m_windows.begin(), m_windows.end(), [&](const Entry& e) { return e.window == window; });
}

void FullScreenWindows::Follow(const RECT& before, const RECT& after) {
    Forget();
    for (const Entry& entry : m_windows)
        MoveTo(entry.window, AreaOf(after, entry.aboveMenuBar));
    // Top-level windows that filled the old work area (a main window made with CW_USEDEFAULT).
    for (HWND window : ProgramTopLevelWindows()) {
        // Listed windows were placed above; moving them to the full area would cover the bar's
        // room.
        if (Contains(window))
            continue;
        RECT rect{};
        // All four edges must match, so a window of any other size or position stays where it is.
        if (GetWindowRect(window, &rect) && EqualRect(&rect, &before))
            MoveTo(window, after);
    }
}

void FullScreenWindows::Forget() {
    m_windows.erase(
        std::remove_if(m_windows.begin(), m_windows.end(), [](const Entry& e) { return !IsWindow(e.window); }),
        m_windows.end());
}

}  // namespace wce
