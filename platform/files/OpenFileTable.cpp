/*
 * Keeps one record per Add and judges a new open by comparing its access and sharing with the
 * records of the same file. Conflicts, IsOpen and Add take no lock, so the caller holds Lock()
 * from the check through Add. Remove locks for itself, and calling it with Lock() held would
 * deadlock.
 */
#include "platform/files/OpenFileTable.h"

#include <algorithm>

#include "platform/files/Files.h"

namespace wce {
namespace {

// Each side must share what the other side asks for. A handle without read or write access
// (for queries only) takes no part, either way.
bool Compatible(DWORD accessA, DWORD shareA, DWORD accessB, DWORD shareB) {
    constexpr DWORD kDataAccess = GENERIC_READ | GENERIC_WRITE;
    if ((accessA & kDataAccess) == 0 || (accessB & kDataAccess) == 0) {
        return true;
    }
    auto allows = [](DWORD access, DWORD share) {
        return ((access & GENERIC_READ) == 0 || (share & FILE_SHARE_READ) != 0) &&
               ((access & GENERIC_WRITE) == 0 || (share & FILE_SHARE_WRITE) != 0);
    };
    // Both directions must pass: a reader that shares only reading blocks a later writer, even if
    // that writer shares everything.
    return allows(accessA, shareB) && allows(accessB, shareA);
}

}  // namespace

OpenFileTable& OpenFileTable::Instance() {
    static OpenFileTable table;
    return table;
}

bool OpenFileTable::Conflicts(const FileId& id, DWORD access, DWORD shareMode) const {
    return std::any_of(m_records.begin(), m_records.end(), [&](const Record& record) {
        return record.id == id && !Compatible(record.access, record.shareMode, access, shareMode);
    });
}

bool OpenFileTable::IsOpen(const FileId& id) const {
    return std::any_of(m_records.begin(), m_records.end(), [&](const Record& record) { return record.id == id; });
}

void OpenFileTable::Add(const FileId& id, const void* owner, DWORD access, DWORD shareMode) {
    m_records.push_back(Record{id, owner, access, shareMode});
}

void OpenFileTable::Remove(const void* owner) {
    std::lock_guard guard(m_lock);
    // Drops all records of this owner; an unknown owner changes nothing.
    std::erase_if(m_records, [owner](const Record& record) { return record.owner == owner; });
}

}  // namespace wce
