#pragma once
// String resources: texts loaded by number from the module's string table.
#include "platform/base/Types.h"

namespace wce {

struct StringResource {
    UINT id;
    LPCWSTR text;
};

// A module is the program image; its string table is registered by the resources library.
HINSTANCE RegisterModule(const StringResource* strings, std::size_t count);
HINSTANCE GetModuleHandle(LPCWSTR name);  // null name: the registered program module

// Copies the text into buffer (cut to capacity - 1 characters and terminated); returns the
// number of characters copied, 0 when the id is unknown.
int LoadString(HINSTANCE instance, UINT id, LPWSTR buffer, int capacity);

}  // namespace wce
