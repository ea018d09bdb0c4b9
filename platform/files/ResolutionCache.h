#pragma once
// Device paths under the device root that named an existing file, with the host file each named,
// so that opening the same path again skips the case matching. A path whose folders and file the
// host watch follows (HostWatch) is opened from what is remembered, the mapping included, without
// asking the host, while the watch has seen no change since it was checked; any other remembered
// path costs one stat of its host path, and is forgotten and resolved again when that no longer
// holds. Unwatched paths count their opens, so that the ones opened over and over get watched.
// Any change made through the layer clears everything. Storage card paths are not kept (cards come
// and go without the layer being told).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileIdentity.h"
#include "platform/files/MappedFile.h"

namespace wce {

class ResolutionCache {
public:
    static constexpr std::size_t kMaxHostBytes = 1024;
    using HostBuffer = char[kMaxHostBytes];

    // A remembered file the host watch follows: checked when the watch counted watchGeneration.
    struct Watched {
        FileId id;
        std::shared_ptr<const MappedFile> mapping;
        std::uint64_t watchGeneration = 0;
    };

    static ResolutionCache& Instance();

    // Taken before a resolution and handed to Remember, so that a resolution made before a
    // change is not remembered after it.
    std::uint64_t Generation();
    enum class WatchedState { Held, Stale, None };
    // The watched file remembered for devicePath under root (Held), if the watch still counts the
    // generation it was checked at; a watched path checked at another one is forgotten (Stale).
    WatchedState FindWatched(std::u16string_view devicePath, std::string_view root, std::uint64_t watchGeneration,
                             Watched& found);
    // Copies the host path remembered, unwatched, for devicePath under root into host and counts
    // one more open of it in opens; false when none.
    bool Find(std::u16string_view devicePath, std::string_view root, HostBuffer& host, std::size_t& opens);
    // watched is null for a path the host watch does not follow.
    void Remember(std::u16string_view devicePath, std::string_view root, std::string_view host,
                  std::uint64_t generation, const Watched* watched);
    void Forget(std::u16string_view devicePath);
    // Something under the root changed: no remembered path may be trusted.
    void Clear();

private:
    struct Entry {
        std::uint64_t hash;
        std::u16string devicePath;
        std::string host;
        Watched watched;  // watchGeneration 0: not watched
        std::size_t opens;
    };
    static constexpr std::size_t kMaxEntries = 32;

    static std::uint64_t HashOf(std::u16string_view devicePath);
    // Caller holds m_lock.
    Entry* EntryFor(std::u16string_view devicePath, std::string_view root);

    std::mutex m_lock;
    std::uint64_t m_generation = 0;
    std::string m_root;
    std::vector<Entry> m_entries;  // oldest first
};

}  // namespace wce
