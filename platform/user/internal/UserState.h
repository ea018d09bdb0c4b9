#pragma once
// Internal to the window layer: what the UI thread's window system holds besides the windows.
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/user/User.h"

namespace wce {

struct UserState {
    std::vector<HWND> topLevel;  // top of the z-order first
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    HWND activeBeforeSwitch = nullptr;  // the window a ReturnApp activates again
    bool switchedAway = false;          // another program is in front
    std::uint64_t nextSequence = 1;
    std::atomic<std::thread::id> uiThread{};
    DWORD messageTime = 0;
    POINT messagePos{0, 0};
};

UserState& User();
// The UI thread is the one that pumps messages; calls from any other wake it.
bool OnUiThread();
void NoteUiThread();

// The oldest living top-level window that is not owned and not topmost: the one a host's close
// request closes.
HWND MainWindow();

}  // namespace wce
