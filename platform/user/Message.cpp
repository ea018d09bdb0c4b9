// Sending, posting and taking messages. The UI thread's loop takes, in this order: posted
// messages, the quit message, one input event (or due repeat) turned into messages, a WM_PAINT
// for a window with an update region, a due WM_TIMER. With nothing left it presents the screen
// and waits for input until the next timer or repeat is due.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/backend/Backend.h"
#include "platform/base/Time.h"
#include "platform/gdi/internal/GdiLock.h"
#include "platform/user/internal/InputRouter.h"
#include "platform/user/internal/MessageQueue.h"
#include "platform/user/internal/Painting.h"
#include "platform/user/internal/Screen.h"
#include "platform/user/internal/TimerTable.h"
#include "platform/user/internal/UserState.h"
#include "platform/user/internal/Window.h"

namespace wce {
namespace {

// Without a back end the loop waits here, on the host's clock.
std::mutex g_fallbackLock;
std::condition_variable g_fallbackWake;
// Remembers a wake that arrives before the wait has started, so it is not lost. Guarded by
// g_fallbackLock.
bool g_fallbackWoken = false;

void FallbackWait(DWORD timeout) {
    std::unique_lock<std::mutex> lock(g_fallbackLock);
    auto woken = [] { return g_fallbackWoken; };
    if (timeout == Backend::kInfinite)
        g_fallbackWake.wait(lock, woken);
    else
        g_fallbackWake.wait_for(lock, std::chrono::milliseconds(timeout), woken);
    // Cleared with the lock still held, so a wake that comes later counts for the next wait.
    g_fallbackWoken = false;
}

void WaitForInput(DWORD timeout) {
    Backend* backend = CurrentBackend();
    if (backend == nullptr) {
        FallbackWait(timeout);
        return;
    }
    std::vector<InputEvent> events;
    backend->WaitForInput(timeout, events);
    InputRouter::Instance().Add(events);
}

// The message is made up from the window's state and nothing is dequeued, so the same window comes
// back on each call until it has been painted or validated.
bool TakePaint(MSG* message, HWND filter, UINT first, UINT last) {
    if (first != 0 || last != 0)
        if (WM_PAINT < first || WM_PAINT > last)
            return false;
    const HWND window = FindWindowToPaint(filter);
    if (window == nullptr)
        return false;
    *message = MSG{window, WM_PAINT, 0, 0, GetTickCount(), User().messagePos};
    return true;
}

// With wait set it returns only once it has a message. Without it, an empty first pass polls for
// input once with a zero timeout and looks again; the next empty pass returns false.
bool NextMessage(MSG* message, HWND filter, UINT first, UINT last, UINT remove, bool wait) {
    NoteUiThread();
    MessageQueue& queue = MessageQueue::Instance();
    InputRouter& input = InputRouter::Instance();
    const bool removing = (remove & PM_REMOVE) != 0;
    bool polled = false;
    for (;;) {
        if (queue.Take(message, filter, first, last, removing))
            return true;
        // The filter is not applied to the quit message, so a caller that asks for key messages
        // only still gets it once no posted message matches.
        if (queue.TakeQuit(message, removing))
            return true;
        const DWORD now = GetTickCount();
        // Starting over lets the messages made from the event go through the filter in Take, ahead
        // of painting and timers.
        if (input.ProcessOne(now))
            continue;
        if (TakePaint(message, filter, first, last))
            return true;
        if (TimerTable::Instance().TakeDue(message, filter, first, last, removing, now))
            return true;
        Screen::Instance().Present();
        if (!wait) {
            if (polled)
                return false;
            polled = true;
            WaitForInput(0);
            continue;
        }
        // A timer due in 40 ms and a repeat due in 25 ms give a wait of at most 25 ms. Why the
        // wait ended is not examined; the loop just looks again.
        WaitForInput(std::min(TimerTable::Instance().TimeToNext(now), input.TimeToNext(now)));
    }
}

}  // namespace

void WakeUiThread() {
    if (Backend* backend = CurrentBackend()) {
        backend->Wake();
        return;
    }
    std::lock_guard<std::mutex> guard(g_fallbackLock);
    // Set under the waiter's lock and before the notification, so the UI thread cannot check the
    // flag, miss the change and then go to sleep.
    g_fallbackWoken = true;
    g_fallbackWake.notify_all();
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}

LRESULT SendMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (handle == HWND_BROADCAST) {
        // A copy, because a window procedure may create or destroy top-level windows while the
        // loop runs. A handle that has died by its turn fails the lookup below and is passed over.
        const std::vector<HWND> windows = User().topLevel;
        for (HWND window : windows)
            SendMessage(window, message, wParam, lParam);
        return 0;
    }
    const Window* window = WindowOrError(handle);
    if (window == nullptr)
        return 0;
    return CallWindowProc(window->m_proc, handle, message, wParam, lParam);
}

BOOL PostMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    MessageQueue& queue = MessageQueue::Instance();
    const MSG posted{handle, message, wParam, lParam, GetTickCount(), User().messagePos};
    if (handle == HWND_BROADCAST) {
        GdiLockGuard guard(GdiLock());  // the list of top-level windows changes under it
        for (HWND window : User().topLevel) {
            MSG copy = posted;
            copy.hwnd = window;
            queue.Post(copy);
        }
    } else {
        // A null handle is accepted: the message then belongs to no window and DispatchMessage
        // sends it to nobody, so the loop itself has to act on it.
        if (handle != nullptr && WindowOrError(handle) == nullptr)
            return FALSE;
        queue.Post(posted);
    }
    if (!OnUiThread())
        WakeUiThread();
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    MessageQueue::Instance().PostQuit(exitCode);
    if (!OnUiThread())
        WakeUiThread();
}

BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last) {
    if (message == nullptr)
        return FALSE;
    NextMessage(message, window, first, last, PM_REMOVE, true);
    User().messageTime = message->time;
    return message->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove) {
    if (message == nullptr)
        return FALSE;
    if (!NextMessage(message, window, first, last, remove, false))
        return FALSE;
    User().messageTime = message->time;
    return TRUE;
}

BOOL TranslateMessage(const MSG* message) {
    if (message == nullptr || message->message != WM_KEYDOWN)
        return FALSE;
    const UINT key = static_cast<UINT>(message->wParam);
    WCHAR character = 0;
    if (key >= '0' && key <= '9')
        character = static_cast<WCHAR>(key);
    else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        character = static_cast<WCHAR>('0' + (key - VK_NUMPAD0));
    else if (key >= 'A' && key <= 'Z')
        character = static_cast<WCHAR>(GetKeyState(VK_SHIFT) < 0 ? key : key - 'A' + 'a');
    else if (key == VK_SPACE || key == VK_BACK || key == VK_RETURN)
        character = static_cast<WCHAR>(key);
    if (character == 0)
        return FALSE;
    // At the front, so the character is taken before messages already waiting, such as the key's
    // own WM_KEYUP. Key 0x41 without Shift gives 'a' (0x41 - 0x41 + 0x61), and 0x65 on the number
    // pad gives '5'.
    MessageQueue::Instance().PostFront(
        MSG{message->hwnd, WM_CHAR, character, message->lParam, message->time, message->pt});
    return TRUE;
}

LRESULT DispatchMessage(const MSG* message) {
    if (message == nullptr)
        return 0;
    // A timer with a procedure carries its address in lParam and bypasses the window procedure.
    // The test comes before the one for a null window, so timers without a window work too.
    if (message->message == WM_TIMER && message->lParam != 0) {
        auto procedure = reinterpret_cast<TIMERPROC>(message->lParam);
        procedure(message->hwnd, WM_TIMER, message->wParam, message->time);
        return 0;
    }
    if (message->hwnd == nullptr)
        return 0;
    return SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
}

DWORD GetMessagePos() {
    const POINT at = User().messagePos;
    // The casts keep the low 16 bits, so negative positions survive: (-3, 10) is packed as
    // 0x000AFFFD, and GET_X_LPARAM reads -3 back.
    return MAKELONG(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
}

DWORD GetMessageTime() {
    return User().messageTime;
}

}  // namespace wce
