/*
 * Turns a device path into its host path, or an empty one if unresolvable.
 */
#include "platform/files/DevicePath.h"
#include "platform/system/System.h"

namespace wce::device {

std::filesystem::path ToHostPath(LPCWSTR devicePath) {
    ResolvedPath resolved;
    if (!ResolveDevicePath(devicePath, resolved)) {
        return {};
    }
    return resolved.host;
}

}  // namespace wce::device
