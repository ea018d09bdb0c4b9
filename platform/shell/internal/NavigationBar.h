#pragma once
// Internal to the shell. The navigation bar: a top-most band across the top of the screen that
// shows the title of the active top-level window or dialog, or "Start" while no program of ours
// is in front.
#include <string>

#include "platform/user/User.h"

namespace wce {

class NavigationBar {
public:
    static NavigationBar& Instance();
    static constexpr const WCHAR* kNoProgramText = u"Start";

    // Makes the bar's window unless it is there already.
    bool Create();
    HWND Window() const { return m_window; }
    // Shows the active window's title; null: no program in front.
    void ShowActive(HWND active);
    void Place(int screenWidth);
    // What the bar shows, and whether that is a program's title.
    std::u16string Text() const;
    bool ShowsProgram() const { return m_active != nullptr; }

private:
    NavigationBar() = default;
    static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();

    HWND m_window = nullptr;
    HWND m_active = nullptr;
    std::u16string m_title;
};

}  // namespace wce
