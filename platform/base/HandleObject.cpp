#include "platform/base/HandleObject.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_set>

namespace wce {
namespace {

struct LiveHandles {
    std::mutex lock;
    std::unordered_set<const HandleObject*> objects;
    // Counts handles closed; a thread's remembered answer holds while it stays the same.
    std::atomic<std::uint64_t> closedCount{0};
};

LiveHandles& Live()
{
    static LiveHandles live;  // never destroyed before objects made in static constructors
    return live;
}

// The handles this thread last found live, so that reads that alternate between a few open files
// (an index and its text) skip the lock. The answers hold while no handle has been closed since.
struct RecentLiveHandles {
    static constexpr std::size_t kSize = 8;
    const HandleObject* handles[kSize] = {};
    std::uint64_t closedCount = 0;
    std::size_t next = 0;

    bool Holds(const HandleObject* handle, std::uint64_t closed) const
    {
        if (closed != closedCount) {
            return false;
        }
        for (const HandleObject* known : handles) {
            if (known == handle) {
                return true;
            }
        }
        return false;
    }

    void Remember(const HandleObject* handle, std::uint64_t closed)
    {
        if (closed != closedCount) {
            *this = RecentLiveHandles{};
            closedCount = closed;
        }
        handles[next] = handle;
        next = (next + 1) % kSize;
    }
};
thread_local RecentLiveHandles t_recentLive;

}  // namespace

HandleObject::HandleObject()
{
    LiveHandles& live = Live();
    std::lock_guard guard(live.lock);
    live.objects.insert(this);
}

HandleObject::~HandleObject()
{
    LiveHandles& live = Live();
    std::lock_guard guard(live.lock);
    live.objects.erase(this);
    live.closedCount.fetch_add(1, std::memory_order_release);
}

bool IsLiveHandle(HANDLE handle)
{
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    LiveHandles& live = Live();
    if (t_recentLive.Holds(handle, live.closedCount.load(std::memory_order_acquire))) {
        return true;
    }
    std::lock_guard guard(live.lock);
    if (live.objects.count(handle) == 0) {
        return false;
    }
    t_recentLive.Remember(handle, live.closedCount.load(std::memory_order_relaxed));
    return true;
}

}  // namespace wce
