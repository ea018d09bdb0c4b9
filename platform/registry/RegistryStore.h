#pragma once
// The process's copy of the registry file: read on first use, read again when the file was
// changed by someone else (another process, or a new device root), and written back atomically
// after every change (temporary file, fsync, rename), so a crash never leaves half a file.
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/files/FileIdentity.h"
#include "platform/registry/RegistryTree.h"

namespace wce {

class RegistryStore {
public:
    static RegistryStore& Instance();

    // Every registry call holds this while it works on the tree.
    std::mutex& Lock() { return m_lock; }

    // Caller holds Lock(). The tree, up to date with the file.
    RegistryTree& Tree();
    // Caller holds Lock(). Writes the tree to the file; on failure the change is dropped (the
    // file is read again on next use) and false is returned.
    bool Save();

private:
    std::string FilePath() const;
    void Load(const std::string& path);
    void KeepDamagedCopy(const std::string& path, const std::string& text);

    std::mutex m_lock;
    RegistryTree m_tree;
    bool m_loaded = false;
    std::string m_path;                    // the file the tree was read from
    std::optional<FileVersion> m_version;  // that file as last read or written; none if absent
};

}  // namespace wce
