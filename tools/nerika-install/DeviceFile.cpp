/*
 * Loads a whole device file into memory in chunks and cuts the folder off device paths.
 */
#include "tools/nerika-install/DeviceFile.h"

#include <algorithm>

#include "core/CFileHandle.h"
#include "platform/Windows.h"

using namespace wce;

namespace {
constexpr DWORD kReadChunk = 1u << 20;
}  // namespace

DeviceFileRead ReadDeviceFile(const std::u16string& path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    CFileHandle file;
    if (!file.Open(path.c_str()))
        return DeviceFileRead::Missing;
    const DWORD size = GetFileSize(file.GetHandle(), nullptr);
    if (size == INVALID_FILE_SIZE)
        return DeviceFileRead::Unreadable;
    bytes.resize(size);
    // ReadFile may deliver less than asked, so the loop goes by what arrived. A read of 0 bytes
    // before size is reached counts as a failure, or the loop would never end; an empty file skips
    // the loop and is Done.
    for (DWORD done = 0; done < size;) {
        DWORD read = 0;
        const DWORD chunk = std::min(kReadChunk, size - done);
        if (!ReadFile(file.GetHandle(), bytes.data() + done, chunk, &read, nullptr) || read == 0) {
            return DeviceFileRead::Unreadable;
        }
        done += read;
    }
    return DeviceFileRead::Done;
}

std::u16string DeviceFileName(const std::u16string& path) {
    const std::size_t slash = path.find_last_of(u'\\');
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}
