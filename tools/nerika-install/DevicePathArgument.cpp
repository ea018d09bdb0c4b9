/*
 * Maps a host path to its device form by finding which folder holds it. The storage cards are
 * tried first and the device root last, so a file on a card that lies under the root still gets
 * the card's volume name. An argument that starts with a backslash skips the search but not the
 * length test.
 */
#include "tools/nerika-install/DevicePathArgument.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/Windows.h"

using namespace wce;

namespace {

// The path below folder, or empty when path is not inside it.
std::filesystem::path Below(const std::filesystem::path& folder, const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::path base = std::filesystem::weakly_canonical(folder, ignored);
    // Links and ".." are resolved on both sides before they are compared; the file itself need not
    // exist.
    std::filesystem::path relative = std::filesystem::weakly_canonical(path, ignored).lexically_relative(base);
    // For base /d/root, /d/root/a/b gives "a/b", while /d/root2/a gives "../root2/a" and so is
    // outside.
    if (relative.empty() || *relative.begin() == "..") {
        return {};
    }
    return relative;
}

std::u16string ToDeviceForm(const std::u16string& volume, const std::filesystem::path& relative) {
    std::u16string devicePath = volume;
    for (const std::filesystem::path& part : relative) {
        if (part != ".") {
            devicePath += u'\\';
            devicePath += FromUtf8(part.string());
        }
    }
    return devicePath;
}

}  // namespace

bool ToDevicePathArgument(const std::string& argument, std::u16string& devicePath, std::string& error) {
    if (!argument.empty() && argument[0] == '\\') {
        devicePath = FromUtf8(argument);
    } else {
        std::filesystem::path host = std::filesystem::absolute(argument);
        // The loop and the root lookup both go by whether devicePath is empty, so anything the
        // caller left in it must go.
        devicePath.clear();
        std::vector<std::filesystem::path> cards = device::StorageCards();
        for (std::size_t i = 0; i < cards.size() && devicePath.empty(); ++i) {
            std::filesystem::path relative = Below(cards[i], host);
            if (!relative.empty()) {
                std::u16string volume(1, u'\\');
                volume += device::StorageCardName(i);
                devicePath = ToDeviceForm(volume, relative);
            }
        }
        if (devicePath.empty()) {
            std::filesystem::path relative = Below(device::Root(), host);
            if (relative.empty()) {
                error = argument + ": not inside the device root " + device::Root().string();
                return false;
            }
            devicePath = ToDeviceForm(u"", relative);
        }
    }
    // MAX_PATH is 260 and counts the terminating null.
    if (devicePath.size() > static_cast<std::size_t>(MAX_PATH - 1)) {
        error = argument + ": the device path is longer than 259 characters";
        return false;
    }
    return true;
}
