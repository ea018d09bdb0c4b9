#pragma once
// Whole data files read through the device layer, for the check (the system itself reads them a
// few bytes at a time).
#include <cstdint>
#include <string>
#include <vector>

enum class DeviceFileRead { Done, Missing, Unreadable };

DeviceFileRead ReadDeviceFile(const std::u16string& path, std::vector<std::uint8_t>& bytes);

// The file's name without its folder, for short messages.
std::u16string DeviceFileName(const std::u16string& path);
