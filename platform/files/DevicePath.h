#pragma once
// Device paths on the host: "\My Documents\x" (or "My Documents\x", taken from the root) under
// the device root, "\Storage Card\x" under the card's host folder. Each component matches an
// existing name regardless of case; components that do not exist are kept as written.
#include <sys/stat.h>
#include <string>

#include "platform/base/Types.h"

namespace wce {

struct ResolvedPath {
    std::string host;           // host path, UTF-8
    bool exists = false;        // host names an existing file or folder (info is filled)
    bool parentExists = false;  // the folder that holds the last component exists
    bool isVolumeRoot = false;  // "\" or a storage card's root
    bool onStorageCard = false;
    struct stat info {};
};

enum class Wildcards { Refused, AllowedInLast };

// False with the last error set (ERROR_INVALID_PARAMETER for null, ERROR_FILENAME_EXCED_RANGE
// past 259 characters, ERROR_INVALID_NAME for characters no device name may hold).
bool ResolveDevicePath(LPCWSTR devicePath, ResolvedPath& resolved, Wildcards wildcards = Wildcards::Refused);

// Checks length and names only, touching nothing on disk; false with the last error set.
bool CheckDevicePath(LPCWSTR devicePath, Wildcards wildcards);

// The last component of a device path as written (empty for "\").
std::u16string LastComponent(LPCWSTR devicePath);

}  // namespace wce
