#pragma once
// Public device API (platform/Windows.h).
// Resources of a module: texts loaded by number from its string table, and typed resources
// (bitmaps, menus, menu bars, dialog templates) that each service reads in its own form.
#include <cstddef>

#include "platform/base/Types.h"

namespace wce {

struct StringResource {
    UINT id;
    LPCWSTR text;
};

// A module is the program image; its string table is registered by the resources library. The
// first module registered is the program module; registering the same table again returns the
// same module. The table must outlive the process (a static array).
HINSTANCE RegisterModule(const StringResource* strings, std::size_t count);
HINSTANCE GetModuleHandle(LPCWSTR name);  // null name: the registered program module

// Copies the text into buffer (cut to capacity - 1 characters and terminated); returns the
// number of characters copied, 0 when the id is unknown or the capacity is 0 (the device's
// "pointer to the resource" form of a 0 capacity is not offered).
int LoadString(HINSTANCE instance, UINT id, LPWSTR buffer, int capacity);

// What a typed resource's data is: Bitmap the bytes of a PNG file; Menu a MenuResource
// (platform/user/Menu.h); MenuBar a MenuBarResource (platform/shell/Shell.h); Dialog a
// DialogResource (platform/user/Dialog.h).
enum class ResourceType : UINT { Bitmap = 2, Menu = 4, Dialog = 5, MenuBar = 0x0100 };

struct ResourceEntry {
    ResourceType type;
    UINT id;
    const void* data;
    std::size_t size;  // in bytes for Bitmap; 0 for the structured types
};

// Adds typed resources to a registered module; the entries must outlive the process (a static
// array). A later entry with the same type and id replaces the earlier one.
BOOL AddModuleResources(HINSTANCE module, const ResourceEntry* entries, std::size_t count);
// The module's resource of that type and id, or null (ERROR_RESOURCE_NAME_NOT_FOUND).
const ResourceEntry* FindModuleResource(HINSTANCE module, ResourceType type, UINT id);
inline constexpr LONG ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

}  // namespace wce
