/*
 * Switches the device root only after finding the large font under it, so a false result leaves
 * the earlier root in place.
 */
#include "tests/gridmenu/RealDevice.h"

#include <cstdlib>
#include <filesystem>

#include "platform/system/System.h"

bool UseRealDeviceFont() {
    const char* real = std::getenv("NERIKA_REAL_DEVICE");
    if (real == nullptr || *real == 0)
        return false;
    if (!std::filesystem::exists(std::filesystem::path(real) / "Program Files/Nerika/newknj24.hbf"))
        return false;
    wce::device::SetRoot(real);
    return true;
}
