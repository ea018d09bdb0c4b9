#pragma once
// Internal to the shell. The one open popup of a menu bar: its levels (the button's menu and
// one cascading submenu), the keys and the pen while it is open, and the command it ends with.
// It never activates a window of its own, so its owner stays active while it is open.
#include <memory>
#include <vector>

#include "platform/shell/internal/MenuPopup.h"
#include "platform/user/User.h"

namespace wce {

class MenuBar;

class MenuTracker {
public:
    static MenuTracker& Instance();

    // Opens the popup of the bar's button above it; by key the first item is selected.
    bool Open(MenuBar& bar, int button, bool byKey);
    void Close();
    bool IsOpen() const { return !m_levels.empty(); }
    // Open for that bar's button (any button of the bar for -1).
    bool IsOpenFor(HWND bar, int button) const;
    HWND Owner() const { return m_owner; }
    HWND Bar() const { return m_bar; }
    int Button() const { return m_button; }
    int LevelCount() const { return static_cast<int>(m_levels.size()); }
    const MenuPopup& Level(int level) const { return *m_levels[static_cast<std::size_t>(level)]; }

    // A key press while open (the shell takes every key then).
    void OnKeyDown(UINT key);
    // Pen messages of the popup windows, in screen coordinates.
    void OnPen(UINT message, POINT screen);
    void OnCaptureLost(HWND window);

private:
    MenuTracker() = default;
    // Opens the submenu of the item of that level (closing deeper levels first).
    bool OpenSubmenu(int level, int item, bool selectFirst);
    void CloseSubmenu();
    // Enter or a pen-up on an item: a command ends the popup, a submenu opens.
    void Activate(int level, int item, bool byKey);
    int LevelAt(POINT screen) const;
    MenuPopup& Deepest() { return *m_levels.back(); }

    std::vector<std::unique_ptr<MenuPopup>> m_levels;
    HWND m_owner = nullptr;
    HWND m_bar = nullptr;
    int m_button = -1;
    int m_submenuParent = -1;  // the root item whose submenu is open
    bool m_penDown = false;
    bool m_closing = false;
};

}  // namespace wce
