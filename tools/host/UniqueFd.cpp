#include "tools/host/UniqueFd.h"

#include <unistd.h>

#include <utility>

namespace host {

UniqueFd::~UniqueFd() {
    Close();
}

UniqueFd::UniqueFd(UniqueFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

bool UniqueFd::Close() {
    if (m_fd < 0) {
        return true;
    }
    // Not retried on EINTR: on Linux the descriptor is gone either way.
    return ::close(std::exchange(m_fd, -1)) == 0;
}

}  // namespace host
