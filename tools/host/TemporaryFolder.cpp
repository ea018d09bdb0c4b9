/*
 * Makes a uniquely named folder and ties its life to one object. m_path records the ownership: it
 * is set only after mkdtemp succeeds and emptied by removal or a move, and while it is empty
 * Remove has nothing to do.
 */
#include "tools/host/TemporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace host {

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        m_error = "no temporary folder: " + error.message();
        return;
    }
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's in place, so pattern must be a writable string
    // that ends in them.
    if (mkdtemp(pattern.data()) == nullptr) {
        m_error = "cannot make a temporary folder from " + pattern + ": " + std::strerror(errno);
        return;
    }
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    if (!m_kept) {
        Remove();
    }
}

TemporaryFolder::TemporaryFolder(TemporaryFolder&& other) noexcept
    : m_path(std::exchange(other.m_path, {})),
      m_error(std::move(other.m_error)),
      m_kept(std::exchange(other.m_kept, false)) {}

TemporaryFolder& TemporaryFolder::operator=(TemporaryFolder&& other) noexcept {
    // Without this test, assigning an object to itself would delete its own folder.
    if (this != &other) {
        if (!m_kept) {
            Remove();
        }
        m_path = std::exchange(other.m_path, {});
        m_error = std::move(other.m_error);
        m_kept = std::exchange(other.m_kept, false);
    }
    return *this;
}

bool TemporaryFolder::Remove() {
    if (m_path.empty()) {
        return true;
    }
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
    if (error) {
        m_error = "cannot remove " + m_path.string() + ": " + error.message();
        return false;
    }
    // Reached only on success; after a failure the path stays, so Remove can be called again.
    m_path.clear();
    return true;
}

}  // namespace host
