#pragma once
// The files this process holds open, with their access and share modes, so that a conflicting
// open fails with ERROR_SHARING_VIOLATION as on the device. (Other processes are not seen.)
#include <mutex>
#include <vector>

#include "platform/base/Types.h"
#include "platform/files/FileIdentity.h"

namespace wce {

class OpenFileTable {
public:
    static OpenFileTable& Instance();

    // Held across the check, the open and Add, so that two opens cannot both pass the check.
    std::mutex& Lock() { return m_lock; }

    // Caller holds Lock().
    bool Conflicts(const FileId& id, DWORD access, DWORD shareMode) const;
    bool IsOpen(const FileId& id) const;
    void Add(const FileId& id, const void* owner, DWORD access, DWORD shareMode);
    void Remove(const void* owner);

private:
    struct Record {
        FileId id;
        const void* owner;
        DWORD access;
        DWORD shareMode;
    };
    std::mutex m_lock;
    std::vector<Record> m_records;
};

}  // namespace wce
