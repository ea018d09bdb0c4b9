#pragma once
// Public device API (platform/user/User.h, platform/shell/Shell.h).
// Menus: HMENU objects in the layer's handle table, built in code or from menu resources, as the
// menu bar's buttons and popups use them. A menu owns its submenus: destroying it destroys them.
#include <cstddef>

#include "platform/base/Resources.h"
#include "platform/base/Types.h"
#include "platform/shell/MenuBarResource.h"
#include "platform/user/Messages.h"

namespace wce {

struct MenuTag;
using HMENU = MenuTag*;

// A menu resource (ResourceType::Menu): its top-level items; MF_POPUP items carry their submenu.
struct MenuResource {
    const MenuItemResource* items;
    std::size_t count;
};

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// flags: MF_STRING (idOrSubmenu the command), MF_POPUP (idOrSubmenu an HMENU the menu takes
// over), MF_SEPARATOR; MF_GRAYED, MF_DISABLED and MF_CHECKED may be added.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCWSTR text);
// A new menu from a resource of the module, or from a resource in memory.
HMENU LoadMenu(HINSTANCE instance, LPCWSTR name);  // MAKEINTRESOURCE ids
HMENU LoadMenuIndirect(const MenuResource* resource);

// item is a command (MF_BYCOMMAND, searched in the submenus too) or a position (MF_BYPOSITION).
// Return the item's previous MF_GRAYED/MF_DISABLED or MF_CHECKED bits, 0xFFFFFFFF when there is
// no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
// The item's flags (MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR, MF_POPUP), 0xFFFFFFFF when
// there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Copies the item's text (cut to capacity - 1 and terminated); returns its length, 0 when there is
// no such item. A null buffer returns the length only.
int GetMenuString(HMENU menu, UINT item, LPWSTR buffer, int capacity, UINT flags);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);              // -1 for an invalid menu
UINT GetMenuItemID(HMENU menu, int position);  // 0xFFFFFFFF for a submenu or no item

}  // namespace wce
