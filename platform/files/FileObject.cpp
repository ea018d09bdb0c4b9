/*
 * Carries out reads, writes, seeks and size queries on one open file, either from a shared
 * mapping, with no descriptor, or through a host descriptor. Both keep their place in m_position,
 * which is passed to pread and pwrite, so the descriptor's own offset plays no part. Access rights
 * are checked on each read, write and SetEnd, and failures set the last error.
 */
#include "platform/files/FileObject.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/Files.h"
#include "platform/files/HostError.h"
#include "platform/files/OpenFileTable.h"

namespace wce {

// The initialisers read m_mapping because the parameter is empty after the move, so m_mapping must
// be declared before the members that use it.
FileObject::FileObject(int fd, std::shared_ptr<const MappedFile> mapping, DWORD access)
    : HandleObject(kKind),
      m_fd(fd),
      m_mapping(std::move(mapping)),
      m_mappedData(m_mapping ? m_mapping->Data() : nullptr),
      m_mappedSize(m_mapping ? m_mapping->Size() : 0),
      m_access(access),
      m_readsMapping(m_mapping != nullptr && (access & GENERIC_READ) != 0) {}

FileObject::~FileObject() {
    if (m_fd >= 0) {
        close(m_fd);
    }
    // Takes away the entry made for this object at opening, so its share mode no longer blocks
    // other opens.
    OpenFileTable::Instance().Remove(this);
}

BOOL FileObject::ReadOther(LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead) {
    if (bytesRead != nullptr) {
        *bytesRead = 0;
    }
    if ((m_access & GENERIC_READ) == 0) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (buffer == nullptr && bytesToRead != 0) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    if (m_mapping) {
        // At or past the end a read succeeds with 0 bytes, as on the device.
        std::uint64_t size = m_mappedSize;
        // With size 100 and position 90, a request for 20 copies 10. The comparison comes first
        // because size - m_position would wrap past the end.
        std::uint64_t count = m_position < size ? std::min<std::uint64_t>(bytesToRead, size - m_position) : 0;
        if (count != 0) {
            CopyMappedBytes(buffer, m_mappedData + m_position, static_cast<std::size_t>(count));
        }
        m_position += count;
        if (bytesRead != nullptr) {
            *bytesRead = static_cast<DWORD>(count);
        }
        return TRUE;
    }
    DWORD total = 0;
    // pread may return less than asked, so the loop runs until the request is met or the file
    // ends. A short read at the end is a success.
    while (total < bytesToRead) {
        ssize_t got = pread(m_fd, static_cast<BYTE*>(buffer) + total, bytesToRead - total,
                            static_cast<off_t>(m_position + total));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // The position stays put and the count stays 0, even if earlier rounds filled part of the
        // buffer.
        if (got < 0) {
            return FailFromErrno();
        }
        if (got == 0) {
            break;
        }
        total += static_cast<DWORD>(got);
    }
    m_position += total;
    if (bytesRead != nullptr) {
        *bytesRead = total;
    }
    return TRUE;
}

BOOL FileObject::Write(LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten) {
    if (bytesWritten != nullptr) {
        *bytesWritten = 0;
    }
    // The descriptor test turns away mapped files.
    if ((m_access & GENERIC_WRITE) == 0 || m_fd < 0) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (buffer == nullptr && bytesToWrite != 0) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    DWORD total = 0;
    while (total < bytesToWrite) {
        ssize_t put = pwrite(m_fd, static_cast<const BYTE*>(buffer) + total, bytesToWrite - total,
                             static_cast<off_t>(m_position + total));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        // Unlike a failed read, this moves the position: if 1024 of 4096 bytes went out before the
        // error, it advances by 1024 and the call still returns FALSE.
        if (put <= 0) {
            // What was written stays written and counted.
            m_position += total;
            if (bytesWritten != nullptr) {
                *bytesWritten = total;
            }
            return put == 0 ? Fail(ERROR_DISK_FULL) : FailFromErrno();
        }
        total += static_cast<DWORD>(put);
    }
    m_position += total;
    if (bytesWritten != nullptr) {
        *bytesWritten = total;
    }
    return TRUE;
}

DWORD FileObject::SeekOther(LONG distance, PLONG distanceHigh, DWORD moveMethod) {
    // Without a high half, distance is signed: -1 means one byte back. With one, distance is only
    // the low 32 bits, so -1 with a high half of 0 means 4294967295 forward. The cast to DWORD
    // keeps its sign from spilling into the high half.
    std::int64_t offset =
        distanceHigh == nullptr
            ? static_cast<std::int64_t>(distance)
            : static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<DWORD>(*distanceHigh)) << 32) |
                                        static_cast<DWORD>(distance));
    std::int64_t base = 0;
    if (moveMethod == FILE_CURRENT) {
        base = static_cast<std::int64_t>(m_position);
    } else if (moveMethod == FILE_END) {
        std::uint64_t size = 0;
        if (!CurrentSize(size)) {
            return INVALID_SET_FILE_POINTER;
        }
        base = static_cast<std::int64_t>(size);
    } else if (moveMethod != FILE_BEGIN) {
        Fail(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    std::int64_t target = base + offset;
    // Refusals come before m_position is set, so a failed seek leaves it unchanged.
    if (target < 0) {
        Fail(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh == nullptr && target > 0xFFFFFFFELL) {
        Fail(ERROR_INVALID_PARAMETER);  // the caller could not tell the position from the error value
        return INVALID_SET_FILE_POINTER;
    }
    // A position past the end is allowed; reads there return 0 bytes.
    m_position = static_cast<std::uint64_t>(target);
    if (distanceHigh != nullptr) {
        *distanceHigh = static_cast<LONG>(m_position >> 32);
    }
    DWORD low = static_cast<DWORD>(m_position);
    // A valid position such as 0x1FFFFFFFF has a low half equal to the error value. Clearing the
    // last error lets the caller tell them apart.
    if (low == INVALID_SET_FILE_POINTER) {
        SetLastError(static_cast<DWORD>(ERROR_SUCCESS));
    }
    return low;
}

DWORD FileObject::Size(LPDWORD sizeHigh) {
    std::uint64_t size = 0;
    if (!CurrentSize(size)) {
        return INVALID_FILE_SIZE;
    }
    if (sizeHigh != nullptr) {
        *sizeHigh = static_cast<DWORD>(size >> 32);
    }
    DWORD low = static_cast<DWORD>(size);
    // The same clash for sizes, except that it can also arise when sizeHigh is null.
    if (low == INVALID_FILE_SIZE) {
        SetLastError(static_cast<DWORD>(ERROR_SUCCESS));
    }
    return low;
}

BOOL FileObject::SetEnd() {
    if ((m_access & GENERIC_WRITE) == 0 || m_fd < 0) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    // Cuts the file at the current position, or extends it with zeros up to there. The position
    // does not move.
    if (ftruncate(m_fd, static_cast<off_t>(m_position)) != 0) {
        return FailFromErrno();
    }
    return TRUE;
}

BOOL FileObject::Flush() {
    // Mapped files and handles without write access have nothing to flush and succeed.
    if (m_fd >= 0 && (m_access & GENERIC_WRITE) != 0 && fsync(m_fd) != 0) {
        return FailFromErrno();
    }
    return TRUE;
}

bool FileObject::CurrentSize(std::uint64_t& size) const {
    if (m_mapping) {
        size = m_mappedSize;
        return true;
    }
    // Asked afresh each time, since the file can grow or shrink while open; a mapping's size is
    // fixed.
    struct stat info {};
    if (fstat(m_fd, &info) != 0) {
        FailFromErrno();
        return false;
    }
    size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

}  // namespace wce
