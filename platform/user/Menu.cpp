/*
 * Keeps menus as objects in the handle table, each with an ordered vector of items, and offers
 * calls to build, query, change and destroy them. Menus grow through AppendMenu, whether a program
 * calls it directly or BuildMenu does so for a resource, nested submenus first. Calls that read or
 * change an item by command or position share one lookup, which yields a pointer into the vector.
 * A submenu is linked by handle, not by pointer, so each step down goes through the table again,
 * and destroying a menu follows the same links.
 */
#include "platform/user/Menu.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/user/User.h"

namespace wce {

namespace {

constexpr UINT kNoItem = 0xFFFFFFFF;
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED;

// A menu and its items; a submenu is held by its handle and destroyed with its parent.
class MenuObject : public HandleObject {
public:
    static constexpr HandleKind kKind = HandleKind::Menu;

    // id stays 0 for submenus and separators, and submenu stays null for items without MF_POPUP.
    struct Item {
        UINT flags = 0;
        UINT id = 0;
        std::u16string text;
        HMENU submenu = nullptr;
    };

    MenuObject() : HandleObject(kKind) {}

    std::vector<Item>& Items() { return m_items; }

private:
    std::vector<Item> m_items;
};

MenuObject* FindMenu(HMENU menu) {
    return FindHandle<MenuObject>(menu);
}

// The item named by command (depth first through the submenus) or by position.
MenuObject::Item* FindItem(HMENU menu, UINT item, UINT flags) {
    // Submenu items are searched but do not match themselves, and separators are skipped, so
    // command 0 does not hit their unset id. With duplicate commands the first one in depth-first
    // order wins. The result points into the menu's vector and must not be kept across an
    // AppendMenu to that menu.
    MenuObject* object = FindMenu(menu);
    if (object == nullptr)
        return nullptr;
    auto& items = object->Items();
    // A position counts in this menu alone; submenus are not entered.
    if ((flags & MF_BYPOSITION) != 0)
        return item < items.size() ? &items[item] : nullptr;
    for (auto& entry : items) {
        if ((entry.flags & MF_POPUP) != 0) {
            if (MenuObject::Item* found = FindItem(entry.submenu, item, flags))
                return found;
        } else if ((entry.flags & MF_SEPARATOR) == 0 && entry.id == item) {
            return &entry;
        }
    }
    return nullptr;
}

HMENU NewMenu() {
    return AddHandle<HMENU>(std::make_unique<MenuObject>());
}

HMENU BuildMenu(const MenuItemResource* items, std::size_t count) {
    HMENU menu = NewMenu();
    for (std::size_t i = 0; i < count; ++i) {
        const MenuItemResource& item = items[i];
        const UINT state = item.flags & kStateBits;
        // Tested first, so an entry flagged as both separator and submenu becomes a plain
        // separator.
        if ((item.flags & MF_SEPARATOR) != 0) {
            AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        } else if ((item.flags & MF_POPUP) != 0) {
            // Built before it is appended, because AppendMenu refuses a submenu handle that is not
            // a live menu.
            HMENU submenu = BuildMenu(item.items, item.count);
            AppendMenu(menu, MF_POPUP | state, reinterpret_cast<UINT_PTR>(submenu), item.text);
        } else {
            AppendMenu(menu, MF_STRING | state, item.id, item.text);
        }
    }
    return menu;
}

}  // namespace

HMENU CreateMenu() {
    return NewMenu();
}

HMENU CreatePopupMenu() {
    return NewMenu();
}

BOOL IsMenu(HMENU menu) {
    return FindMenu(menu) != nullptr ? TRUE : FALSE;
}

BOOL DestroyMenu(HMENU menu) {
    // Taken out of the table before its submenus are destroyed, so a submenu link that leads back
    // to this menu finds nothing and the recursion ends. The object itself is freed on return.
    std::unique_ptr<MenuObject> object = RemoveHandle<MenuObject>(menu);
    if (object == nullptr) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_HANDLE));
        return FALSE;
    }
    for (auto& item : object->Items()) {
        if (item.submenu != nullptr)
            DestroyMenu(item.submenu);
    }
    return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCWSTR text) {
    MenuObject* object = FindMenu(menu);
    if (object == nullptr) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_HANDLE));
        return FALSE;
    }
    MenuObject::Item item;
    // Other bits are dropped, so GetMenuState reports nothing but state, submenu and separator
    // flags.
    item.flags = flags & (kStateBits | MF_POPUP | MF_SEPARATOR);
    if ((flags & MF_POPUP) != 0) {
        item.submenu = reinterpret_cast<HMENU>(idOrSubmenu);
        // Checked before the item is stored, so a failed call leaves the menu unchanged and the
        // caller still holds the submenu.
        if (FindMenu(item.submenu) == nullptr) {
            SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
            return FALSE;
        }
    } else if ((flags & MF_SEPARATOR) == 0) {
        item.id = static_cast<UINT>(idOrSubmenu);
    }
    if (text != nullptr && (flags & MF_SEPARATOR) == 0)
        item.text = text;
    object->Items().push_back(std::move(item));
    return TRUE;
}

HMENU LoadMenuIndirect(const MenuResource* resource) {
    if (resource == nullptr) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        return nullptr;
    }
    return BuildMenu(resource->items, resource->count);
}

HMENU LoadMenu(HINSTANCE instance, LPCWSTR name) {
    // Menus are found by numeric id; a string name fails here without a search.
    if (!IS_INTRESOURCE(name)) {
        SetLastError(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
        return nullptr;
    }
    const UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    const ResourceEntry* entry = FindModuleResource(instance, ResourceType::Menu, id);
    if (entry == nullptr)
        return nullptr;  // FindModuleResource set the error
    return LoadMenuIndirect(static_cast<const MenuResource*>(entry->data));
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuObject::Item* entry = FindItem(menu, item, flags);
    if (entry == nullptr)
        return kNoItem;
    const UINT previous = entry->flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so flags with neither of them enable the item. Enabling a
    // grayed item clears MF_GRAYED and returns it as the previous state.
    entry->flags = (entry->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuObject::Item* entry = FindItem(menu, item, flags);
    if (entry == nullptr)
        return kNoItem;
    const UINT previous = entry->flags & MF_CHECKED;
    entry->flags = (entry->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    const MenuObject::Item* entry = FindItem(menu, item, flags);
    return entry != nullptr ? entry->flags : kNoItem;
}

int GetMenuString(HMENU menu, UINT item, LPWSTR buffer, int capacity, UINT flags) {
    const MenuObject::Item* entry = FindItem(menu, item, flags);
    if (entry == nullptr)
        return 0;
    const int length = static_cast<int>(entry->text.size());
    // Comes before the capacity check, so the length can be asked for with a null buffer and
    // capacity 0.
    if (buffer == nullptr)
        return length;
    if (capacity <= 0)
        return 0;
    // One place is kept for the terminator: a text of 5 with capacity 4 copies 3 characters and
    // returns 3, not the full length.
    const int copied = std::min(length, capacity - 1);
    std::copy_n(entry->text.data(), copied, buffer);
    buffer[copied] = u'\0';
    return copied;
}

// An item that is not a submenu gives null, the same as a bad menu or position.
HMENU GetSubMenu(HMENU menu, int position) {
    MenuObject* object = FindMenu(menu);
    if (object == nullptr || position < 0 || static_cast<std::size_t>(position) >= object->Items().size())
        return nullptr;
    return object->Items()[static_cast<std::size_t>(position)].submenu;
}

int GetMenuItemCount(HMENU menu) {
    MenuObject* object = FindMenu(menu);
    return object != nullptr ? static_cast<int>(object->Items().size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    MenuObject* object = FindMenu(menu);
    if (object == nullptr || position < 0 || static_cast<std::size_t>(position) >= object->Items().size())
        return kNoItem;
    const MenuObject::Item& item = object->Items()[static_cast<std::size_t>(position)];
    // A separator gives 0, its unset id, and not kNoItem.
    return (item.flags & MF_POPUP) != 0 ? kNoItem : item.id;
}

}  // namespace wce
