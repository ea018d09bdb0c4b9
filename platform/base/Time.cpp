#include "platform/base/Time.h"

#include <chrono>
#include <thread>

namespace wce {
namespace {
std::chrono::steady_clock::time_point Start() {
    static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return start;
}
// Counts from the first moment the layer is loaded, not from the first call.
const auto g_startAtLoad = Start();
}  // namespace

DWORD GetTickCount() {
    auto elapsed = std::chrono::steady_clock::now() - Start();
    // Wraps after 49.7 days, as the device's counter does.
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void Sleep(DWORD milliseconds) {
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace wce
