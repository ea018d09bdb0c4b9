#pragma once
// Internal to the device layer. An exclusive flock on a file, held while the object lives. The
// kernel drops it when the process ends in any way, so a lock never outlives its holder.
#include <filesystem>

namespace wce {

class LockFile {
public:
    LockFile() = default;
    ~LockFile();
    LockFile(LockFile&& other) noexcept;
    LockFile& operator=(LockFile&& other) noexcept;
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock without waiting; false when another holder has it or the file cannot be
    // made (errno tells which: EWOULDBLOCK for a holder).
    bool TryLock(const std::filesystem::path& path);
    bool Held() const { return m_fd >= 0; }
    void Unlock();

private:
    int m_fd = -1;
};

}  // namespace wce
