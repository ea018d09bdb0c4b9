#pragma once
// An open file: the object behind a file HANDLE.
#include <cstdint>
#include <memory>

#include "platform/base/HandleObject.h"
#include "platform/files/MappedFile.h"

namespace wce {

class FileObject final : public HandleObject {
public:
    static constexpr HandleKind kKind = HandleKind::File;

    // fd may be -1 when every read is served by mapping; the object owns fd.
    FileObject(int fd, std::shared_ptr<const MappedFile> mapping, DWORD access);
    ~FileObject() override;

    BOOL Read(LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead);
    BOOL Write(LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten);
    DWORD Seek(LONG distance, PLONG distanceHigh, DWORD moveMethod);
    DWORD Size(LPDWORD sizeHigh);
    BOOL SetEnd();
    BOOL Flush();

private:
    bool CurrentSize(std::uint64_t& size) const;

    int m_fd;
    std::shared_ptr<const MappedFile> m_mapping;
    // The mapping's bytes, kept here so that a read does not go through the mapping object.
    const BYTE* m_mappedData;
    std::uint64_t m_mappedSize;
    DWORD m_access;
    std::uint64_t m_position = 0;
};

}  // namespace wce
