#pragma once
// Device paths under the device root that named an existing file, with the host file each named,
// so that opening the same path again skips the case matching: one stat of the remembered host
// path tells whether it still holds. Any change made through the layer clears it; a remembered
// path that no longer names a file is forgotten and resolved again. Storage card paths are not
// kept (cards come and go without the layer being told).
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace wce {

class ResolutionCache {
public:
    static constexpr std::size_t kMaxHostBytes = 1024;
    using HostBuffer = char[kMaxHostBytes];

    static ResolutionCache& Instance();

    // Taken before a resolution and handed to Remember, so that a resolution made before a
    // change is not remembered after it.
    std::uint64_t Generation();
    // Copies the host path remembered for devicePath under root into host; false when none.
    bool Find(std::u16string_view devicePath, std::string_view root, HostBuffer& host);
    void Remember(std::u16string_view devicePath, std::string_view root, std::string_view host,
                  std::uint64_t generation);
    void Forget(std::u16string_view devicePath);
    // Something under the root changed: no remembered path may be trusted.
    void Clear();

private:
    struct Entry {
        std::u16string devicePath;
        std::string host;
    };
    static constexpr std::size_t kMaxEntries = 32;

    std::mutex m_lock;
    std::uint64_t m_generation = 0;
    std::string m_root;
    std::vector<Entry> m_entries;  // oldest first
};

}  // namespace wce
