#pragma once
// Public device API (platform/Windows.h).
#include "platform/base/Types.h"

namespace wce {

// Milliseconds since the process started (the device counts from boot).
DWORD GetTickCount();
void Sleep(DWORD milliseconds);

}  // namespace wce
