/*
 * Keeps one in-memory tree in step with the registry file. Tree compares the file's path and
 * version with the remembered ones and reloads when either differs. Save writes the whole tree and
 * remembers the resulting version, so the process's own write does not cause a reload. Neither
 * takes the lock itself, so a caller has to hold it from Tree through its change to the end of
 * Save.
 */
#include "platform/registry/RegistryStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/base/Debug.h"
#include "platform/registry/RegistryFile.h"
#include "platform/system/System.h"

namespace wce {
namespace {

constexpr std::size_t kMaxDamageReports = 20;

std::optional<FileVersion> CurrentVersion(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileVersionOf(info);
}

// write may accept only part of the text: if 10 of 25 bytes go out, the next round offers the
// other 15. An interrupting signal just repeats the call.
bool WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t put = write(fd, text.data() + written, text.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(put);
    }
    return true;
}

// Writes text to path through a temporary file in the same folder.
bool ReplaceAtomically(const std::string& path, const std::string& text) {
    // The process id keeps two processes from writing into the same temporary file.
    std::string temporary = path + ".tmp." + std::to_string(getpid());
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    // Synced before the rename, or a crash could leave the final name on content that never
    // reached the disk.
    bool ok = WriteAll(fd, text) && fsync(fd) == 0;
    // close stands first so that it runs even when writing failed.
    ok = close(fd) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    // Keeps the slash: /a/b gives /a/. Without a slash, npos + 1 wraps to 0 and the folder is
    // empty.
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);  // makes the rename itself durable
        close(dir);
    }
    return true;
}

void Report(const std::string& text) {
    OutputDebugString(text.c_str());
}

}  // namespace

RegistryStore& RegistryStore::Instance() {
    static RegistryStore store;
    return store;
}

std::string RegistryStore::FilePath() const {
    return (device::Root() / kRegistryFileName).string();
}

RegistryTree& RegistryStore::Tree() {
    std::string path = FilePath();
    if (!m_loaded || path != m_path || CurrentVersion(path) != m_version) {
        Load(path);
    }
    return m_tree;
}

void RegistryStore::Load(const std::string& path) {
    // Destroys all old subkeys, so key pointers from an earlier Tree call must not be kept across
    // calls.
    m_tree = RegistryTree();
    m_path = path;
    m_loaded = true;
    // Taken before the content is read: a file replaced in between then shows a different version
    // and is loaded again.
    m_version = CurrentVersion(path);
    if (!m_version) {
        return;  // no file yet: an empty registry
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    if (!file && !file.eof()) {
        Report("Registry: cannot read " + path + "; starting empty\n");
        return;
    }
    std::string text = content.str();
    std::vector<RegistryDamage> damage = ReadRegistryText(text, m_tree);
    if (damage.empty()) {
        return;
    }
    for (std::size_t i = 0; i < damage.size() && i < kMaxDamageReports; ++i) {
        Report("Registry: " + path + " line " + std::to_string(damage[i].line) + ": " + damage[i].reason +
               ", skipped\n");
    }
    Report("Registry: " + std::to_string(damage.size()) + " damaged line(s) in " + path + "; the rest was read\n");
    KeepDamagedCopy(path, text);
}

void RegistryStore::KeepDamagedCopy(const std::string& path, const std::string& text) {
    // The next change rewrites the file without the damaged lines; keep them for a person to see.
    std::string copy = path + ".damaged";
    if (ReplaceAtomically(copy, text)) {
        Report("Registry: the damaged file was copied to " + copy + "\n");
    }
}

bool RegistryStore::Save() {
    if (!ReplaceAtomically(m_path, WriteRegistryText(m_tree))) {
        Report("Registry: cannot write " + m_path + "; the change is dropped\n");
        // m_tree still holds the dropped change; this makes the next Tree call reload the file.
        m_loaded = false;
        return false;
    }
    m_version = CurrentVersion(m_path);
    return true;
}

}  // namespace wce
