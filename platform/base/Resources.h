#pragma once
// Public device API (platform/Windows.h).
// String resources: texts loaded by number from the module's string table.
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

}  // namespace wce
