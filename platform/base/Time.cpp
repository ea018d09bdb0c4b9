#include "platform/base/Time.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/base/internal/Clock.h"

namespace wce {
namespace {
std::chrono::steady_clock::time_point Start() {
    static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return start;
}
// Counts from the first moment the layer is loaded, not from the first call.
const auto g_startAtLoad = Start();

std::atomic<DWORD (*)()> g_now{nullptr};
std::atomic<void (*)(DWORD)> g_sleep{nullptr};
}  // namespace

void SetClockSource(const ClockSource& source) {
    g_now.store(source.now);
    g_sleep.store(source.sleep);
}

DWORD GetTickCount() {
    if (DWORD(*now)() = g_now.load())
        return now();
    auto elapsed = std::chrono::steady_clock::now() - Start();
    // Wraps after 49.7 days, as the device's counter does.
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void Sleep(DWORD milliseconds) {
    if (void (*sleep)(DWORD) = g_sleep.load()) {
        sleep(milliseconds);
        return;
    }
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace wce
