#pragma once
// A POSIX file descriptor, closed when the object goes.

namespace host {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd();
    UniqueFd(UniqueFd&& other) noexcept;
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Closes now; false (errno set) when close reports an error, which for a written file can be
    // the first sign that the data did not reach the disk.
    bool Close();

private:
    int m_fd = -1;
};

}  // namespace host
