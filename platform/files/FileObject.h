#pragma once
// An open file: the object behind a file HANDLE.
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/base/HandleObject.h"
#include "platform/files/Files.h"
#include "platform/files/MappedFile.h"

namespace wce {

class FileObject final : public HandleObject {
public:
    static constexpr HandleKind kKind = HandleKind::File;

    // fd may be -1 when every read is served by mapping; the object owns fd.
    FileObject(int fd, std::shared_ptr<const MappedFile> mapping, DWORD access);
    ~FileObject() override;

    // The common calls of a search, a read from a mapping and a move to a 32-bit position, are
    // made here without a call; the others go on in ReadOther and SeekOther.
    BOOL Read(LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead) {
        if (!m_readsMapping || buffer == nullptr || bytesRead == nullptr) {
            return ReadOther(buffer, bytesToRead, bytesRead);
        }
        // At or past the end a read succeeds with 0 bytes, as on the device.
        const std::uint64_t left = m_position < m_mappedSize ? m_mappedSize - m_position : 0;
        const DWORD count = left < bytesToRead ? static_cast<DWORD>(left) : bytesToRead;
        if (count != 0) {
            CopyMappedBytes(buffer, m_mappedData + m_position, count);
        }
        m_position += count;
        *bytesRead = count;
        return TRUE;
    }
    DWORD Seek(LONG distance, PLONG distanceHigh, DWORD moveMethod) {
        if (moveMethod != FILE_BEGIN || distanceHigh != nullptr || distance < 0) {
            return SeekOther(distance, distanceHigh, moveMethod);
        }
        m_position = static_cast<std::uint64_t>(distance);
        return static_cast<DWORD>(distance);  // never INVALID_SET_FILE_POINTER
    }
    BOOL Write(LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten);
    DWORD Size(LPDWORD sizeHigh);
    BOOL SetEnd();
    BOOL Flush();

private:
    BOOL ReadOther(LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead);
    DWORD SeekOther(LONG distance, PLONG distanceHigh, DWORD moveMethod);
    bool CurrentSize(std::uint64_t& size) const;
    // Index probes read 4 bytes and key texts a few dozen: copies that short stay out of the library.
    static void CopyMappedBytes(void* to, const BYTE* from, std::size_t count) {
        auto* out = static_cast<BYTE*>(to);
        if (count >= 4 && count <= 16) {
            // Two overlapping copies of 4 or 8 bytes each.
            if (count >= 8) {
                std::uint64_t head = 0;
                std::uint64_t tail = 0;
                std::memcpy(&head, from, 8);
                std::memcpy(&tail, from + count - 8, 8);
                std::memcpy(out, &head, 8);
                std::memcpy(out + count - 8, &tail, 8);
            } else {
                std::uint32_t head = 0;
                std::uint32_t tail = 0;
                std::memcpy(&head, from, 4);
                std::memcpy(&tail, from + count - 4, 4);
                std::memcpy(out, &head, 4);
                std::memcpy(out + count - 4, &tail, 4);
            }
        } else if (count < 4) {
            for (std::size_t i = 0; i < count; ++i) {
                out[i] = from[i];
            }
        } else {
            std::memcpy(out, from, count);
        }
    }

    int m_fd;
    std::shared_ptr<const MappedFile> m_mapping;
    // The mapping's bytes, kept here so that a read does not go through the mapping object.
    const BYTE* m_mappedData;
    std::uint64_t m_mappedSize;
    DWORD m_access;
    bool m_readsMapping;  // a mapping and read access: every read comes from the mapping
    std::uint64_t m_position = 0;
};

}  // namespace wce
