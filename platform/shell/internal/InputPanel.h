#pragma once
// Internal to the shell. The input panel: a tray above the menu bar that stands for the soft
// keyboard (the host keyboard types). Raising or lowering it changes the work area and tells
// every program window (WM_SETTINGCHANGE with SPI_SETSIPINFO).
#include "platform/user/User.h"

namespace wce {

class InputPanel {
public:
    static InputPanel& Instance();

    bool IsUp() const { return m_up; }
    void Set(bool up);
    void Toggle() { Set(!m_up); }
    // The work area of a screen of that size with the panel as it is: the screen under the
    // navigation bar, less the panel while it is up (the menu bar covers the bottom of
    // full-screen windows, so it is not taken off).
    RECT WorkArea(int screenWidth, int screenHeight) const;
    void Place(int screenWidth, int screenHeight);
    HWND Window() const { return m_window; }
    // Lowered, without telling anyone (the shell starts again).
    void Reset();

private:
    InputPanel() = default;
    static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool MakeWindow();
    void Paint();

    HWND m_window = nullptr;
    bool m_up = false;
};

}  // namespace wce
