/*
 * Maps files read-only and keeps up to 64 recent mappings for reuse, or more while handles still
 * hold them. Find answers for an exact file version; on a miss, Map makes a mapping that Add can
 * store. Shared pointers own each mapping, so munmap runs when the last holder lets go, which may
 * be after the cache dropped it.
 */
#include "platform/files/MappedFile.h"

#include <sys/mman.h>

#include <cerrno>

namespace wce {

std::shared_ptr<const MappedFile> MappedFile::Map(int fd, std::uint64_t size) {
    // mmap refuses a length of zero, so an empty file gets an object with null data, which the
    // destructor skips.
    if (size == 0) {
        return std::shared_ptr<const MappedFile>(new MappedFile(nullptr, 0));
    }
    // Where size_t has 32 bits, the cast below would cut 5 GiB to 1 GiB.
    if (size > SIZE_MAX) {
        errno = EFBIG;
        return nullptr;
    }
    void* data = mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) {
        return nullptr;
    }
    madvise(data, static_cast<std::size_t>(size), MADV_RANDOM);  // index probes jump around
    return std::shared_ptr<const MappedFile>(new MappedFile(static_cast<const BYTE*>(data), size));
}

MappedFile::~MappedFile() {
    if (m_data != nullptr) {
        munmap(const_cast<BYTE*>(m_data), static_cast<std::size_t>(m_size));
    }
}

MappingCache& MappingCache::Instance() {
    static MappingCache cache;
    return cache;
}

std::shared_ptr<const MappedFile> MappingCache::Find(const FileVersion& version) {
    std::lock_guard guard(m_lock);
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
        if (entry->version == version) {
            m_entries.splice(m_entries.begin(), m_entries, entry);
            return m_entries.front().mapping;
        }
    }
    return nullptr;
}

void MappingCache::Add(const FileVersion& version, std::shared_ptr<const MappedFile> mapping) {
    std::lock_guard guard(m_lock);
    // Entries for other versions of this file go too, so one id has at most one entry.
    m_entries.remove_if([&](const Entry& entry) { return entry.version.id == version.id; });
    m_entries.push_front(Entry{version, std::move(mapping)});
    DropUnusedBeyondLimit();
}

void MappingCache::Forget(const FileId& id) {
    std::lock_guard guard(m_lock);
    m_entries.remove_if([&](const Entry& entry) { return entry.version.id == id; });
}

void MappingCache::DropUnusedBeyondLimit() {
    // Oldest first; mappings still held by a handle stay (they are cheap to keep).
    for (auto entry = m_entries.end(); m_entries.size() > kMaxEntries && entry != m_entries.begin();) {
        --entry;
        if (entry->mapping.use_count() == 1) {
            // erase returns the entry after the removed one, so the next step back lands on the
            // one before it.
            entry = m_entries.erase(entry);
        }
    }
}

}  // namespace wce
