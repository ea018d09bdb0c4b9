#include "platform/base/HandleObject.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <typeinfo>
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

// The handles this thread last found live, with their types, so that reads that alternate
// between a few open files (an index and its text) skip the lock and the object. The answers
// hold while no handle has been closed since.
struct RecentLiveHandles {
    static constexpr std::size_t kSize = 8;
    const HandleObject* handles[kSize] = {};
    const std::type_info* types[kSize] = {};
    std::uint64_t closedCount = 0;
    std::size_t next = 0;

    const std::type_info* TypeOf(const HandleObject* handle, std::uint64_t closed) const
    {
        if (closed != closedCount) {
            return nullptr;
        }
        for (std::size_t i = 0; i < kSize; ++i) {
            if (handles[i] == handle) {
                return types[i];
            }
        }
        return nullptr;
    }

    void Remember(const HandleObject* handle, const std::type_info* type, std::uint64_t closed)
    {
        if (closed != closedCount) {
            *this = RecentLiveHandles{};
            closedCount = closed;
        }
        handles[next] = handle;
        types[next] = type;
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
    return LiveHandleType(handle) != nullptr;
}

const std::type_info* LiveHandleType(HANDLE handle)
{
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    LiveHandles& live = Live();
    if (const std::type_info* type = t_recentLive.TypeOf(handle, live.closedCount.load(std::memory_order_acquire))) {
        return type;
    }
    std::lock_guard guard(live.lock);
    if (live.objects.count(handle) == 0) {
        return nullptr;
    }
    const std::type_info* type = &typeid(*handle);
    t_recentLive.Remember(handle, type, live.closedCount.load(std::memory_order_relaxed));
    return type;
}

}  // namespace wce
