#pragma once
// Public device API (platform/shell/Shell.h).
// A menu bar resource: up to two buttons at the bottom of the screen, each a command or a popup
// menu. Popup items are commands, separators or one level of cascading submenu.
#include <cstddef>

#include "platform/base/Types.h"

namespace wce {

struct MenuItemResource {
    UINT flags;                     // MF_STRING, MF_SEPARATOR, MF_POPUP (items is the submenu), MF_GRAYED
    UINT id;                        // the command (0 for separators and submenus)
    LPCWSTR text;                   // null for separators
    const MenuItemResource* items;  // the submenu of an MF_POPUP item
    std::size_t count;
};

struct MenuBarButtonResource {
    UINT command;                   // sent as WM_COMMAND when a command button is pressed; 0 for a popup
    LPCWSTR text;                   // the caption ("Menu" for a popup)
    const MenuItemResource* items;  // non-null: the button opens this popup
    std::size_t count;
};

struct MenuBarResource {
    const MenuBarButtonResource* buttons;
    std::size_t count;  // 1 or 2: the left and the right soft key
};

}  // namespace wce
