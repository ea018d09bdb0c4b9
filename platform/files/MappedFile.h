#pragma once
// A read-only shared mapping of a whole file. Handles opened for reading only serve their reads
// from it, so a seek and a small read cost no system call; the file is paged in by the kernel
// as it is touched, never copied whole.
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>

#include "platform/base/Types.h"
#include "platform/files/FileIdentity.h"

namespace wce {

class MappedFile {
public:
    // Maps the open file fd of the given size; nullptr with errno set when the mapping fails.
    static std::shared_ptr<const MappedFile> Map(int fd, std::uint64_t size);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const BYTE* Data() const { return m_data; }
    std::uint64_t Size() const { return m_size; }

private:
    MappedFile(const BYTE* data, std::uint64_t size) : m_data(data), m_size(size) {}
    const BYTE* m_data;
    std::uint64_t m_size;
};

// Mappings kept after their last handle closes, so that opening the same unchanged file again
// (a dictionary search opens its files on every search) costs one stat and no mmap.
class MappingCache {
public:
    static MappingCache& Instance();

    std::shared_ptr<const MappedFile> Find(const FileVersion& version);
    void Add(const FileVersion& version, std::shared_ptr<const MappedFile> mapping);
    // The file is about to change or go: its mappings must not be handed out again.
    void Forget(const FileId& id);

private:
    struct Entry {
        FileVersion version;
        std::shared_ptr<const MappedFile> mapping;
    };
    static constexpr std::size_t kMaxEntries = 64;

    void DropUnusedBeyondLimit();

    std::mutex m_lock;
    std::list<Entry> m_entries;  // most recently used first
};

}  // namespace wce
