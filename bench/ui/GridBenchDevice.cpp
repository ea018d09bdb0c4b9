// The grid benchmark's device root, apart from the window headers: the device's System.h
// declares its own HWND.
#include <cstdlib>
#include <filesystem>

#include "platform/system/System.h"

// Points the device root at NERIKA_REAL_DEVICE when it holds the large font.
bool UseRealDeviceFont() {
    const char* real = std::getenv("NERIKA_REAL_DEVICE");
    if (real == nullptr || *real == 0)
        return false;
    if (!std::filesystem::exists(std::filesystem::path(real) / "Program Files/Nerika/newknj24.hbf"))
        return false;
    wce::device::SetRoot(real);
    return true;
}
