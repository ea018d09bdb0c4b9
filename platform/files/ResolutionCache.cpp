/*
 * Answers repeated opens of a device path from a list of at most 32 entries, all under one root.
 * FindWatched serves the entries with a nonzero watch generation and Find the rest, so an entry is
 * visible to just one of them. A resolver takes Generation() first, resolves, then calls Remember,
 * which discards the answer if Clear ran meanwhile.
 */
#include "platform/files/ResolutionCache.h"

#include <algorithm>
#include <cstring>

namespace wce {

ResolutionCache& ResolutionCache::Instance() {
    static ResolutionCache cache;
    return cache;
}

std::uint64_t ResolutionCache::Generation() {
    std::lock_guard guard(m_lock);
    return m_generation;
}

std::uint64_t ResolutionCache::HashOf(std::u16string_view devicePath) {
    // Paths of one folder differ mostly at their end: the length and the last four units tell
    // them apart at the cost of two loads.
    std::uint64_t tail = 0;
    std::size_t count = std::min<std::size_t>(devicePath.size(), 4);
    if (count > 0) {
        std::memcpy(&tail, devicePath.data() + devicePath.size() - count, count * sizeof(char16_t));
    }
    // Different paths can share a hash, as \a\x.db and \b\x.db do with equal length and ending, so
    // EntryFor still compares the full text. An empty path hashes to 0.
    return (tail * 0x9E3779B97F4A7C15u) ^ devicePath.size();
}

ResolutionCache::Entry* ResolutionCache::EntryFor(std::u16string_view devicePath, std::string_view root) {
    if (root != m_root) {
        return nullptr;
    }
    std::uint64_t hash = HashOf(devicePath);
    for (Entry& entry : m_entries) {
        if (entry.hash == hash && entry.devicePath.size() == devicePath.size() &&
            std::memcmp(entry.devicePath.data(), devicePath.data(), devicePath.size() * sizeof(char16_t)) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

ResolutionCache::WatchedState ResolutionCache::FindWatched(std::u16string_view devicePath, std::string_view root,
                                                           std::uint64_t watchGeneration, Watched& found) {
    std::lock_guard guard(m_lock);
    Entry* entry = EntryFor(devicePath, root);
    // An unwatched entry is left in place here, for Find to serve.
    if (entry == nullptr || entry->watched.watchGeneration == 0) {
        return WatchedState::None;
    }
    if (entry->watched.watchGeneration != watchGeneration) {
        // Something on its way changed: resolve it afresh, twins of another case included.
        m_entries.erase(m_entries.begin() + (entry - m_entries.data()));
        return WatchedState::Stale;
    }
    found = entry->watched;
    return WatchedState::Held;
}

bool ResolutionCache::Find(std::u16string_view devicePath, std::string_view root, HostBuffer& host,
                           std::size_t& opens) {
    std::lock_guard guard(m_lock);
    Entry* entry = EntryFor(devicePath, root);
    if (entry == nullptr || entry->watched.watchGeneration != 0) {
        return false;
    }
    // Remember stored 1 for the open that made the entry, so the first hit here reports 2.
    opens = ++entry->opens;
    std::memcpy(host, entry->host.c_str(), entry->host.size() + 1);  // Remember kept it short
    return true;
}

void ResolutionCache::Remember(std::u16string_view devicePath, std::string_view root, std::string_view host,
                               std::uint64_t generation, const Watched* watched) {
    // Find copies the path with its terminator into a buffer of 1024 bytes, so 1023 is the longest
    // kept. A null inside the path would end it early for whoever reads the copy as a C string.
    if (host.size() >= kMaxHostBytes || host.find('\0') != std::string_view::npos) {
        return;
    }
    std::lock_guard guard(m_lock);
    // Compared under the lock that Clear also takes, so no clear can slip in between this test and
    // the insertion.
    if (generation != m_generation) {
        return;
    }
    if (root != m_root) {
        m_entries.clear();
        m_root = root;
    }
    // Removing the old entry first keeps a repeated path from pushing out another one when the
    // list is full.
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.devicePath == devicePath; });
    if (m_entries.size() >= kMaxEntries) {
        // Hits do not reorder the list, so the entry dropped is the one remembered longest ago,
        // however often it was used.
        m_entries.erase(m_entries.begin());
    }
    m_entries.push_back(
        Entry{HashOf(devicePath), std::u16string(devicePath), std::string(host), watched ? *watched : Watched{}, 1});
}

void ResolutionCache::Forget(std::u16string_view devicePath) {
    std::lock_guard guard(m_lock);
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.devicePath == devicePath; });
}

void ResolutionCache::Clear() {
    std::lock_guard guard(m_lock);
    m_entries.clear();
    ++m_generation;
}

}  // namespace wce
