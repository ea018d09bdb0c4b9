#pragma once
// Internal to the device layer: what the shell shows, read back for tests and the UI driver
// (the bars' buttons, their captions and enabled state, the open popup and its items, the
// navigation bar's text). Rectangles are in screen coordinates, so a driver can tap them.
#include <optional>
#include <string>
#include <vector>

#include "platform/user/User.h"

namespace wce {

struct MenuBarButtonView {
    std::u16string text;
    UINT command = 0;  // 0 for a popup button made without one
    bool enabled = false;
    bool popup = false;
    RECT rect{};
};

struct MenuBarView {
    HWND bar = nullptr;
    HWND owner = nullptr;
    bool shown = false;
    RECT rect{};
    std::vector<MenuBarButtonView> buttons;
};

struct PopupItemView {
    std::u16string text;
    UINT id = 0;
    bool separator = false;
    bool enabled = false;
    bool checked = false;
    bool submenu = false;
    bool selected = false;
    RECT rect{};
};

struct PopupLevelView {
    RECT rect{};
    std::vector<PopupItemView> items;
};

struct OpenPopupView {
    HWND bar = nullptr;
    HWND owner = nullptr;
    int button = -1;
    std::vector<PopupLevelView> levels;  // the button's menu, then an open submenu
};

struct NavigationBarView {
    HWND window = nullptr;
    std::u16string text;
    bool showsProgram = false;  // false: "Start", no program in front
    RECT rect{};
};

std::optional<MenuBarView> InspectMenuBar(HWND bar);
std::vector<MenuBarView> InspectMenuBarsOf(HWND owner);
// The bar that takes the soft keys now: the shown bar of the active window.
std::optional<MenuBarView> InspectActiveMenuBar();
std::optional<OpenPopupView> InspectOpenPopup();
NavigationBarView InspectNavigationBar();
bool IsInputPanelUp();

}  // namespace wce
