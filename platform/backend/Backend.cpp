#include "platform/backend/Backend.h"

#include <atomic>
#include <mutex>

#include "platform/base/internal/Clock.h"

namespace wce {
namespace {

std::mutex& BackendLock() {
    static std::mutex lock;
    return lock;
}

std::unique_ptr<Backend>& TheBackend() {
    static auto* backend = new std::unique_ptr<Backend>();  // never destroyed: used to the very end
    return *backend;
}

std::atomic<Backend*> g_current{nullptr};

DWORD BackendNow() {
    return g_current.load()->Now();
}
void BackendSleep(DWORD milliseconds) {
    g_current.load()->SleepFor(milliseconds);
}

}  // namespace

void SetBackend(std::unique_ptr<Backend> backend) {
    std::lock_guard<std::mutex> guard(BackendLock());
    // The clock goes back to the host's while no back end is set, so GetTickCount never reads a
    // back end that is being replaced.
    SetClockSource(ClockSource{});
    g_current.store(backend.get());
    TheBackend() = std::move(backend);
    if (g_current.load() != nullptr)
        SetClockSource(ClockSource{&BackendNow, &BackendSleep});
}

Backend* CurrentBackend() {
    return g_current.load();
}

}  // namespace wce
