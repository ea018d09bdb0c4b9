/*
 * Copies the present state of the menu bars, the open popup, the navigation bar and the input
 * panel into plain view structures. Each query finds the live object and, for bars and popups, a
 * ViewOf overload reads it item by item through its public methods. The views hold values and
 * window handles, not pointers to shell objects, so they stay readable after a bar or popup is
 * gone but do not follow later changes. Rectangles are in screen coordinates.
 */
#include "platform/shell/internal/ShellInspect.h"

#include "platform/shell/internal/InputPanel.h"
#include "platform/shell/internal/MenuBar.h"
#include "platform/shell/internal/MenuTracker.h"
#include "platform/shell/internal/NavigationBar.h"

namespace wce {

namespace {

// Maps the two opposite corners from the window's client area; a null destination window stands
// for the screen.
RECT ToScreen(HWND window, RECT rect) {
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    MapWindowPoints(window, nullptr, corners, 2);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

MenuBarView ViewOf(const MenuBar& bar) {
    MenuBarView view;
    view.bar = bar.Window();
    view.owner = bar.Owner();
    view.shown = bar.IsShown();
    GetWindowRect(bar.Window(), &view.rect);
    for (int button = 0; button < bar.ButtonCount(); ++button) {
        MenuBarButtonView buttonView;
        buttonView.text = bar.ButtonText(button);
        buttonView.command = bar.ButtonCommand(button);
        buttonView.enabled = bar.IsButtonEnabled(button);
        buttonView.popup = bar.ButtonPopup(button) != nullptr;
        // ButtonRect is relative to the bar's client area, while view.rect above already comes in
        // screen coordinates.
        buttonView.rect = ToScreen(bar.Window(), bar.ButtonRect(button));
        view.buttons.push_back(std::move(buttonView));
    }
    return view;
}

PopupLevelView ViewOf(const MenuPopup& popup) {
    PopupLevelView view;
    view.rect = popup.ScreenRect();
    for (int item = 0; item < popup.ItemCount(); ++item) {
        PopupItemView itemView;
        itemView.text = popup.ItemText(item);
        itemView.separator = popup.IsSeparator(item);
        itemView.submenu = popup.ItemSubmenu(item) != nullptr;
        // Only a command item reports its id; separators and submenu items report 0.
        itemView.id = itemView.separator || itemView.submenu ? 0 : popup.ItemId(item);
        itemView.enabled = popup.IsEnabled(item);
        itemView.checked = (popup.ItemState(item) & MF_CHECKED) != 0;
        // With nothing selected Selected() is -1, which equals no index, so no item is marked.
        itemView.selected = popup.Selected() == item;
        // Already in screen coordinates, so it needs no ToScreen.
        itemView.rect = popup.ItemRect(item);
        view.items.push_back(std::move(itemView));
    }
    return view;
}

}  // namespace

// A handle that is not a live menu bar gives an empty result, not an error.
std::optional<MenuBarView> InspectMenuBar(HWND bar) {
    const MenuBar* menuBar = MenuBar::From(bar);
    if (menuBar == nullptr)
        return std::nullopt;
    return ViewOf(*menuBar);
}

// Hidden bars are listed too, in creation order; the shown field tells them apart.
std::vector<MenuBarView> InspectMenuBarsOf(HWND owner) {
    std::vector<MenuBarView> views;
    for (const MenuBar* bar : MenuBar::BarsOf(owner))
        views.push_back(ViewOf(*bar));
    return views;
}

// Looks up the bar the same way ShellKeys does, so this is the one that would take the soft keys
// now.
std::optional<MenuBarView> InspectActiveMenuBar() {
    const MenuBar* bar = MenuBar::ShownBarOf(GetActiveWindow());
    if (bar == nullptr)
        return std::nullopt;
    return ViewOf(*bar);
}

std::optional<OpenPopupView> InspectOpenPopup() {
    const MenuTracker& tracker = MenuTracker::Instance();
    // The tracker's bar, owner and levels are read only while a popup is open.
    if (!tracker.IsOpen())
        return std::nullopt;
    OpenPopupView view;
    view.bar = tracker.Bar();
    view.owner = tracker.Owner();
    view.button = tracker.Button();
    for (int level = 0; level < tracker.LevelCount(); ++level)
        view.levels.push_back(ViewOf(tracker.Level(level)));
    return view;
}

NavigationBarView InspectNavigationBar() {
    const NavigationBar& bar = NavigationBar::Instance();
    NavigationBarView view;
    view.window = bar.Window();
    view.text = bar.Text();
    view.showsProgram = bar.ShowsProgram();
    // Before the navigation bar is created there is no window to measure, and only the text and
    // state are filled in.
    if (view.window != nullptr)
        GetWindowRect(view.window, &view.rect);
    return view;
}

bool IsInputPanelUp() {
    return InputPanel::Instance().IsUp();
}

}  // namespace wce
