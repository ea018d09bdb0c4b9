// The layer's built-in window classes. Each class's own file defines RegisterXxxClass(), which
// registers it; adding a class is one BUILT_IN(Xxx) line here.
#include <atomic>
#include <mutex>

#include "platform/user/User.h"
#include "platform/user/internal/BuiltInClasses.h"

#define NERIKA_BUILT_IN_CLASSES(BUILT_IN) \
    BUILT_IN(Dialog)                      \
    BUILT_IN(Static)                      \
    BUILT_IN(Button)                      \
    BUILT_IN(Edit)                        \
    BUILT_IN(ListBox)                     \
    BUILT_IN(UpDown)                      \
    BUILT_IN(ListView)

namespace wce {

#define NERIKA_DECLARE_REGISTER(name) ATOM Register##name##Class();
NERIKA_BUILT_IN_CLASSES(NERIKA_DECLARE_REGISTER)
#undef NERIKA_DECLARE_REGISTER

namespace {

using RegisterFunction = ATOM (*)();

#define NERIKA_TABLE_ENTRY(name) &Register##name##Class,
constexpr RegisterFunction kBuiltInClasses[] = {NERIKA_BUILT_IN_CLASSES(NERIKA_TABLE_ENTRY)};
#undef NERIKA_TABLE_ENTRY

}  // namespace

void EnsureBuiltInClasses() {
    static std::atomic<bool> done{false};
    static std::recursive_mutex lock;
    static bool running = false;
    if (done.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::recursive_mutex> guard(lock);
    // The registrations call RegisterClass, which comes back here on this thread.
    if (running || done.load(std::memory_order_relaxed))
        return;
    running = true;
    for (RegisterFunction registerClass : kBuiltInClasses)
        registerClass();
    running = false;
    done.store(true, std::memory_order_release);
}

}  // namespace wce
