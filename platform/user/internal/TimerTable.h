#pragma once
// Internal to the window layer: the timers of SetTimer, on the back end's clock. A due timer
// makes one WM_TIMER when the queue is otherwise empty, then waits its whole period again.
#include <vector>

#include "platform/user/User.h"

namespace wce {

class TimerTable {
public:
    static TimerTable& Instance();

    UINT_PTR Set(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
    bool Kill(HWND window, UINT_PTR id);
    void KillAllOf(HWND window);
    // The WM_TIMER of the earliest due timer matching the filter.
    bool TakeDue(MSG* message, HWND filter, UINT first, UINT last, bool remove, DWORD now);
    // Milliseconds until the next timer is due (0 when one is due, Backend::kInfinite if none).
    DWORD TimeToNext(DWORD now) const;

private:
    struct Timer {
        HWND window;
        UINT_PTR id;
        UINT elapse;
        TIMERPROC procedure;
        DWORD due;
    };
    std::vector<Timer> m_timers;
    UINT_PTR m_nextThreadTimer = 1;
};

}  // namespace wce
