#pragma once
// Internal to the device layer: where a window search or activation may leave this process.
// The host's single-instance service sets these to reach the copy of the program already running
// on the same device root; unset, FindWindow and SetForegroundWindow stay in this process.
#include "platform/user/User.h"

namespace wce {

struct ProcessHooks {
    // Called when no window of this process matches; returns a handle that stands for the
    // other process's window, or null.
    HWND (*findWindow)(LPCWSTR className, LPCWSTR windowName) = nullptr;
    // Called for a handle that is not a window of this process.
    BOOL (*setForegroundWindow)(HWND window) = nullptr;
};

void SetProcessHooks(const ProcessHooks& hooks);
const ProcessHooks& GetProcessHooks();

}  // namespace wce
