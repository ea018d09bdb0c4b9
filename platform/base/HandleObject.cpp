#include "platform/base/HandleObject.h"

#include <atomic>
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

// The last handle this thread found live, so that a run of reads on one handle skips the lock.
struct LastLiveHandle {
    const HandleObject* handle = nullptr;
    std::uint64_t closedCount = 0;
};
thread_local LastLiveHandle t_lastLive;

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
    if (t_lastLive.handle == handle && t_lastLive.closedCount == live.closedCount.load(std::memory_order_acquire)) {
        return true;
    }
    std::lock_guard guard(live.lock);
    if (live.objects.count(handle) == 0) {
        return false;
    }
    t_lastLive = LastLiveHandle{handle, live.closedCount.load(std::memory_order_relaxed)};
    return true;
}

}  // namespace wce
