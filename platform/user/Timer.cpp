/*
 * Keeps all timers in one list and makes WM_TIMER messages from it on request. No message is
 * stored: TakeDue builds one when a timer is due and matches the caller's filter, so a timer that
 * is several periods late still yields one. TimeToNext gives the wait until the earliest timer,
 * and SetTimer and KillTimer work on the same table.
 */
#include <algorithm>

#include "platform/backend/Backend.h"
#include "platform/base/Time.h"
#include "platform/user/internal/MessageQueue.h"
#include "platform/user/internal/TimerTable.h"
#include "platform/user/internal/Window.h"

namespace wce {
namespace {

// Signed distance on the wrapping millisecond counter.
long Until(DWORD due, DWORD now) {
    // With due at 5 and now at 0xFFFFFFFB the result is 10, although due is the smaller number. It
    // holds for times less than 2^31 ms apart.
    return static_cast<long>(static_cast<std::int32_t>(due - now));
}

}  // namespace

TimerTable& TimerTable::Instance() {
    static auto* table = new TimerTable();
    return *table;
}

UINT_PTR TimerTable::Set(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
    const DWORD due = GetTickCount() + elapse;
    if (window == nullptr) {
        // Without a window the caller's id is ignored; the number made here is what KillTimer
        // needs, together with a null window.
        const UINT_PTR made = m_nextThreadTimer++;
        m_timers.push_back(Timer{nullptr, made, elapse, procedure, due});
        return made;
    }
    for (Timer& timer : m_timers) {
        if (timer.window == window && timer.id == id) {
            // Setting an existing timer again replaces its period and procedure and restarts its
            // wait.
            timer = Timer{window, id, elapse, procedure, due};
            // Zero would mean failure, so id 0 reports 1, though the timer stays stored under 0.
            return id != 0 ? id : 1;
        }
    }
    m_timers.push_back(Timer{window, id, elapse, procedure, due});
    return id != 0 ? id : 1;
}

bool TimerTable::Kill(HWND window, UINT_PTR id) {
    auto it = std::find_if(m_timers.begin(), m_timers.end(),
                           [&](const Timer& timer) { return timer.window == window && timer.id == id; });
    if (it == m_timers.end())
        return false;
    m_timers.erase(it);
    return true;
}

void TimerTable::KillAllOf(HWND window) {
    std::erase_if(m_timers, [&](const Timer& timer) { return timer.window == window; });
}

bool TimerTable::TakeDue(MSG* message, HWND filter, UINT first, UINT last, bool remove, DWORD now) {
    Timer* earliest = nullptr;
    for (Timer& timer : m_timers) {
        if (Until(timer.due, now) > 0)
            continue;
        const MSG candidate{timer.window, WM_TIMER, timer.id, 0, now, {0, 0}};
        if (!MatchesFilter(candidate, filter, first, last))
            continue;
        // The longest overdue goes first, so a short timer cannot starve the others.
        if (earliest == nullptr || Until(timer.due, earliest->due) < 0)
            earliest = &timer;
    }
    if (earliest == nullptr)
        return false;
    *message =
        MSG{earliest->window, WM_TIMER, earliest->id, reinterpret_cast<LPARAM>(earliest->procedure), now, {0, 0}};
    if (remove)
        earliest->due = now + earliest->elapse;
    return true;
}

DWORD TimerTable::TimeToNext(DWORD now) const {
    // Negative means no timer was found, since real waits are clamped to 0 or more.
    long best = -1;
    for (const Timer& timer : m_timers) {
        const long wait = std::max(0L, Until(timer.due, now));
        if (best < 0 || wait < best)
            best = wait;
    }
    return best < 0 ? Backend::kInfinite : static_cast<DWORD>(best);
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
    if (window != nullptr && WindowOrError(window) == nullptr)
        return 0;
    return TimerTable::Instance().Set(window, id, elapse, procedure);
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    return TimerTable::Instance().Kill(window, id) ? TRUE : FALSE;
}

}  // namespace wce
