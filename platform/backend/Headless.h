#pragma once
// Internal to the device layer: the deterministic back end of tests and scripted runs.
//
// Time is virtual: Now() starts at 0 and moves only when a driver calls AdvanceTime, so
// GetTickCount, Sleep, timers and key repeats give the same result on every run. Input is what
// the driver injects. Present copies the dirty part of the screen into the presented image,
// which is what the user would see (the wait cursor is drawn into it by the window layer).
//
// The driver (another thread than the UI thread) works in steps:
//   Inject(event)       queue input for the UI thread and wake it
//   WaitUntilIdle()     return once the UI thread is blocked in WaitForInput with no injected
//                       event left, no wake-up pending and nothing due at the current time
//                       (a UI thread blocked in Sleep counts as idle too)
//   AdvanceTime(ms)     move the clock to each moment something is due (a timer, a repeat, a
//                       sleeper) up to now + ms, waiting until idle after each step
//   WaitUntilSleeping(n) return once n threads are blocked in Sleep on the virtual clock
// WaitUntilIdle gives up after a real-time limit (a hung UI thread fails the test instead of
// hanging it) and says so by returning false.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "platform/backend/Backend.h"
#include "platform/gdi/internal/Surface.h"

namespace wce {

class HeadlessBackend final : public Backend {
public:
    static constexpr std::chrono::milliseconds kIdleLimit{20000};

    HeadlessBackend(int width, int height);

    // Back-end side, called by the window layer.
    void Present(const Surface& screen, const RECT& dirty) override;
    void ScreenResized(int width, int height) override;
    void WaitForInput(DWORD timeout, std::vector<InputEvent>& events) override;
    void Wake() override;
    DWORD Now() override;
    void SleepFor(DWORD milliseconds) override;

    // Driver side; any thread but the UI thread.
    void Inject(const InputEvent& event);
    bool WaitUntilIdle(std::chrono::milliseconds limit = kIdleLimit);
    bool AdvanceTime(DWORD milliseconds);
    // The UI thread has returned: nothing will run any more, so a driver waiting for idle stops
    // waiting at once.
    void MarkEnded();
    // Waits until count threads are blocked in Sleep (so that AdvanceTime will wake them).
    bool WaitUntilSleeping(std::size_t count, std::chrono::milliseconds limit = kIdleLimit);

    // The presented image: what the user sees. Copies are taken under the back end's lock.
    Surface PresentedImage() const;
    std::uint32_t PresentedPixel(int x, int y) const;  // 0x00RRGGBB
    bool SaveScreenshot(const std::filesystem::path& path) const;
    int PresentCount() const;

private:
    using Lock = std::unique_lock<std::mutex>;
    bool IdleLocked() const;
    // The earliest moment after now that something waits for; target when nothing does.
    DWORD NextDueLocked(DWORD target) const;

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    DWORD m_now = 0;
    std::deque<InputEvent> m_events;
    bool m_woken = false;
    bool m_ended = false;
    bool m_uiWaiting = false;
    bool m_uiWaitEndless = false;
    DWORD m_uiWaitUntil = 0;
    std::thread::id m_uiThread;
    bool m_uiSleeping = false;
    DWORD m_uiSleepUntil = 0;
    std::multiset<DWORD> m_sleepers;  // wake-up times of every sleeping thread
    Surface m_presented;
    int m_presentCount = 0;
};

}  // namespace wce
