#include "platform/files/ResolutionCache.h"

#include <algorithm>
#include <cstring>

namespace wce {

ResolutionCache& ResolutionCache::Instance()
{
    static ResolutionCache cache;
    return cache;
}

std::uint64_t ResolutionCache::Generation()
{
    std::lock_guard guard(m_lock);
    return m_generation;
}

bool ResolutionCache::Find(std::u16string_view devicePath, std::string_view root, HostBuffer& host)
{
    std::lock_guard guard(m_lock);
    if (root != m_root) {
        return false;
    }
    for (const Entry& entry : m_entries) {
        if (entry.devicePath == devicePath) {
            std::memcpy(host, entry.host.c_str(), entry.host.size() + 1);  // Remember kept it short
            return true;
        }
    }
    return false;
}

void ResolutionCache::Remember(std::u16string_view devicePath, std::string_view root, std::string_view host,
                               std::uint64_t generation)
{
    if (host.size() >= kMaxHostBytes || host.find('\0') != std::string_view::npos) {
        return;
    }
    std::lock_guard guard(m_lock);
    if (generation != m_generation) {
        return;
    }
    if (root != m_root) {
        m_entries.clear();
        m_root = root;
    }
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.devicePath == devicePath; });
    if (m_entries.size() >= kMaxEntries) {
        m_entries.erase(m_entries.begin());
    }
    m_entries.push_back(Entry{std::u16string(devicePath), std::string(host)});
}

void ResolutionCache::Forget(std::u16string_view devicePath)
{
    std::lock_guard guard(m_lock);
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.devicePath == devicePath; });
}

void ResolutionCache::Clear()
{
    std::lock_guard guard(m_lock);
    m_entries.clear();
    ++m_generation;
}

}  // namespace wce
