#include "platform/system/LockFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace wce {

LockFile::~LockFile() {
    Unlock();
}

LockFile::LockFile(LockFile&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

LockFile& LockFile::operator=(LockFile&& other) noexcept {
    if (this != &other) {
        Unlock();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

bool LockFile::TryLock(const std::filesystem::path& path) {
    Unlock();
    // Close-on-exec: a program this process starts must not inherit the lock.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    m_fd = fd;
    return true;
}

void LockFile::Unlock() {
    if (m_fd >= 0) {
        // Closing the only descriptor of the open file drops the flock.
        ::close(std::exchange(m_fd, -1));
    }
}

}  // namespace wce
