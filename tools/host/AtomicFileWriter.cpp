/*
 * Writes a file under a temporary name and renames it into place once it is complete. Bytes pass
 * through Write, then Finish flushes and closes, and Commit calls Finish itself before the rename.
 * The first failure is remembered, so later Write and Finish calls return false and keep its
 * message. A separate flag records whether the temporary file is still this writer's to delete.
 */
#include "tools/host/AtomicFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace host {
namespace {

constexpr const char* kTemporarySuffix = ".tmp";
// Read and write for everyone, less the umask, as a file made by any other program.
constexpr mode_t kFileMode = 0666;

UniqueFd OpenTemporary(const std::filesystem::path& path) {
    return UniqueFd(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode));
}

// Makes the rename itself durable. Best effort, as in the registry store: the new file is in
// place whatever this says, and some file systems cannot flush a folder at all.
void SyncFolderOf(const std::filesystem::path& path) {
    const std::filesystem::path parent = path.parent_path();
    UniqueFd folder(open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.IsOpen()) {
        fsync(folder.Get());
    }
}

}  // namespace

// The temporary path is built from m_target, not from the moved-from argument, so m_target must
// stay declared before m_temporary.
AtomicFileWriter::AtomicFileWriter(std::filesystem::path target)
    : m_target(std::move(target)), m_temporary(m_target.string() + kTemporarySuffix) {
    m_file = OpenTemporary(m_temporary);
    if (!m_file.IsOpen()) {
        m_openError = errno;
    }
    // Stays false after a failed open, so the destructor does not unlink a path this writer could
    // not open.
    m_temporaryExists = m_file.IsOpen();
}

AtomicFileWriter::~AtomicFileWriter() {
    RemoveTemporary();
}

// Takes the error number by value because closing and unlinking can change errno. The constant
// false lets callers return the call directly.
bool AtomicFileWriter::Fail(const char* what, const std::filesystem::path& path, int error) {
    m_error = std::string(what) + " " + path.string() + ": " + std::strerror(error);
    m_failed = true;
    m_file.Close();
    RemoveTemporary();
    return false;
}

void AtomicFileWriter::RemoveTemporary() {
    if (m_temporaryExists) {
        unlink(m_temporary.c_str());
    }
    m_temporaryExists = false;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
    if (m_failed) {
        return false;
    }
    if (m_openError != 0) {
        return Fail("cannot write", m_temporary, m_openError);
    }
    if (m_finished) {
        // No system call has failed here, so EBADF stands in for errno. Unless already committed,
        // this also deletes the finished temporary file, and a later Commit fails.
        return Fail("cannot write", m_temporary, EBADF);
    }
    while (!bytes.empty()) {
        // A write may take only part of the bytes: if 4 of 10 are accepted, the loop goes on with
        // the other 6.
        const ssize_t put = write(m_file.Get(), bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            // A result of 0 sets no errno, so EIO is reported instead of trying again without end.
            return Fail("cannot write", m_temporary, put < 0 ? errno : EIO);
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

bool AtomicFileWriter::Finish() {
    if (m_failed) {
        return false;
    }
    if (m_finished) {
        return true;
    }
    if (m_openError != 0) {
        return Fail("cannot write", m_temporary, m_openError);
    }
    // Must come before the rename, or a crash could leave the target's name on incomplete
    // contents.
    if (fsync(m_file.Get()) != 0) {
        return Fail("cannot write", m_temporary, errno);
    }
    if (!m_file.Close()) {
        return Fail("cannot write", m_temporary, errno);
    }
    m_finished = true;
    return true;
}

bool AtomicFileWriter::Commit() {
    if (m_committed) {
        return true;
    }
    if (!Finish()) {
        return false;
    }
    if (std::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        const int error = errno;
        m_error = "cannot rename " + m_temporary.string() + " to " + m_target.string() + ": " + std::strerror(error);
        m_failed = true;
        RemoveTemporary();
        return false;
    }
    m_committed = true;
    // The temporary name is no longer ours after the rename, so the destructor must not unlink
    // whatever may appear there later.
    m_temporaryExists = false;
    SyncFolderOf(m_target);
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::initializer_list<std::string_view> pieces,
                         std::string& error) {
    AtomicFileWriter writer(path);
    for (std::string_view piece : pieces) {
        if (!writer.Write(piece)) {
            // Leaving the loop is enough: Commit sees the failure and returns false, and the
            // message copied below is the one from Write.
            break;
        }
    }
    if (writer.Commit()) {
        return true;
    }
    error = writer.Error();
    return false;
}

}  // namespace host
