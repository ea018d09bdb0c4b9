#pragma once
// Internal to the window layer: the UI thread's posted messages and quit flag. Any thread may
// post; only the UI thread takes.
#include <deque>
#include <mutex>

#include "platform/user/User.h"

namespace wce {

class MessageQueue {
public:
    static MessageQueue& Instance();

    void Post(const MSG& message);
    // Goes before every other posted message (WM_CHAR from TranslateMessage).
    void PostFront(const MSG& message);
    void PostQuit(int exitCode);
    // The first posted message for filter (null: any) in [first, last] (0, 0: all). Messages
    // for windows destroyed since are dropped on the way.
    bool Take(MSG* message, HWND filter, UINT first, UINT last, bool remove);
    // WM_QUIT once the quit flag is up; remove lowers it.
    bool TakeQuit(MSG* message, bool remove);
    bool Empty() const;

private:
    mutable std::mutex m_lock;
    std::deque<MSG> m_posted;
    bool m_quit = false;
    int m_exitCode = 0;
};

bool MatchesFilter(const MSG& message, HWND filter, UINT first, UINT last);

}  // namespace wce

namespace wce {

// Ends the UI thread's wait for input (the back end's Wake; without a back end, the layer's own
// wait). Callable from any thread.
void WakeUiThread();

}  // namespace wce
