/*
 * Plays the screen, the input queue and the clock in memory for a driver thread. One mutex guards
 * the shared state and one condition variable announces its changes. The UI thread blocks in
 * WaitForInput or SleepFor and records until when; the driver reads those records to tell whether
 * it is idle and how far the clock may move next. A change to anything a waiter tests must be
 * followed by a notify, or the other thread may wait on.
 */
#include "platform/backend/Headless.h"

#include <algorithm>

#include "platform/gdi/internal/Png.h"

namespace wce {

HeadlessBackend::HeadlessBackend(int width, int height) : m_presented(width, height) {}

void HeadlessBackend::Present(const Surface& screen, const RECT& dirty) {
    Lock lock(m_lock);
    if (m_presented.Width() != screen.Width() || m_presented.Height() != screen.Height())
        m_presented.Resize(screen.Width(), screen.Height());
    const int left = std::max<int>(0, dirty.left), right = std::min<int>(screen.Width(), dirty.right);
    const int top = std::max<int>(0, dirty.top), bottom = std::min<int>(screen.Height(), dirty.bottom);
    for (int y = top; y < bottom && left < right; ++y)
        std::copy(screen.Row(y) + left, screen.Row(y) + right, m_presented.Row(y) + left);
    ++m_presentCount;
}

void HeadlessBackend::ScreenResized(int width, int height) {
    Lock lock(m_lock);
    m_presented.Resize(width, height);
}

void HeadlessBackend::WaitForInput(DWORD timeout, std::vector<InputEvent>& events) {
    Lock lock(m_lock);
    m_uiThread = std::this_thread::get_id();
    m_uiWaiting = true;
    m_uiWaitEndless = timeout == kInfinite;
    m_uiWaitUntil = m_now + (m_uiWaitEndless ? 0 : timeout);
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return !m_events.empty() || m_woken || (!m_uiWaitEndless && m_now >= m_uiWaitUntil); });
    events.insert(events.end(), m_events.begin(), m_events.end());
    m_events.clear();
    // Input and wake-up are taken together with the end of the wait, under one lock, so the driver
    // cannot see the UI thread as idle while it is handling them.
    m_woken = false;
    m_uiWaiting = false;
    m_changed.notify_all();
}

void HeadlessBackend::Wake() {
    Lock lock(m_lock);
    m_woken = true;
    m_changed.notify_all();
}

void HeadlessBackend::MarkEnded() {
    Lock lock(m_lock);
    m_ended = true;
    m_changed.notify_all();
}

DWORD HeadlessBackend::Now() {
    Lock lock(m_lock);
    return m_now;
}

void HeadlessBackend::SleepFor(DWORD milliseconds) {
    Lock lock(m_lock);
    const DWORD until = m_now + milliseconds;
    const bool onUi = std::this_thread::get_id() == m_uiThread;
    // Two threads due at the same moment are two entries, and erasing by iterator removes just
    // this thread's own.
    auto sleeper = m_sleepers.insert(until);
    if (onUi) {
        m_uiSleeping = true;
        m_uiSleepUntil = until;
    }
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_now >= until; });
    m_sleepers.erase(sleeper);
    if (onUi)
        m_uiSleeping = false;
    m_changed.notify_all();
}

void HeadlessBackend::Inject(const InputEvent& event) {
    Lock lock(m_lock);
    m_events.push_back(event);
    m_changed.notify_all();
}

bool HeadlessBackend::IdleLocked() const {
    if (m_ended)
        return true;
    // Once the sleep is due the thread counts as busy, even before it has really woken; otherwise
    // the driver could move the clock on ahead of it.
    if (m_uiSleeping)
        return m_uiSleepUntil > m_now;
    if (!m_uiWaiting || !m_events.empty() || m_woken)
        return false;
    return m_uiWaitEndless || m_uiWaitUntil > m_now;
}

bool HeadlessBackend::WaitUntilIdle(std::chrono::milliseconds limit) {
    Lock lock(m_lock);
    return m_changed.wait_for(lock, limit, [&] { return IdleLocked(); });
}

DWORD HeadlessBackend::NextDueLocked(DWORD target) const {
    DWORD next = target;
    if (m_uiWaiting && !m_uiWaitEndless && m_uiWaitUntil > m_now)
        next = std::min(next, m_uiWaitUntil);
    // Sleepers already due may stay in the set until their threads run; they are skipped, or the
    // clock would go backwards.
    for (DWORD until : m_sleepers)
        if (until > m_now)
            next = std::min(next, until);
    return next;
}

bool HeadlessBackend::AdvanceTime(DWORD milliseconds) {
    // Lets the UI thread record its wait first, so that its timeout counts from the time before
    // the clock moves.
    if (!WaitUntilIdle())
        return false;
    DWORD target;
    {
        Lock lock(m_lock);
        target = m_now + milliseconds;
    }
    for (;;) {
        {
            Lock lock(m_lock);
            if (m_now >= target)
                return true;
            // With waits due at 30 and 70, an advance of 100 from 0 stops at 30, 70 and 100, and
            // work done at 30 can add a new stop.
            m_now = NextDueLocked(target);
            m_changed.notify_all();
        }
        if (!WaitUntilIdle())
            return false;
    }
}

bool HeadlessBackend::WaitUntilSleeping(std::size_t count, std::chrono::milliseconds limit) {
    Lock lock(m_lock);
    return m_changed.wait_for(lock, limit, [&] { return m_sleepers.size() >= count; });
}

Surface HeadlessBackend::PresentedImage() const {
    Lock lock(m_lock);
    return m_presented;
}

std::uint32_t HeadlessBackend::PresentedPixel(int x, int y) const {
    Lock lock(m_lock);
    // Outside the image the answer is 0, the same as for a black pixel.
    if (x < 0 || y < 0 || x >= m_presented.Width() || y >= m_presented.Height())
        return 0;
    return m_presented.Pixel(x, y) & 0xFFFFFF;
}

bool HeadlessBackend::SaveScreenshot(const std::filesystem::path& path) const {
    const Surface image = PresentedImage();
    return SaveSurfaceAsPng(image, path) != FALSE;
}

int HeadlessBackend::PresentCount() const {
    Lock lock(m_lock);
    return m_presentCount;
}

}  // namespace wce
