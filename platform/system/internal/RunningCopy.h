#pragma once
// Internal to the device layer: how a second copy of the program on one device root reaches the
// first. The process holding a named mutex of the root listens on a socket in the root
// (RunningCopyListener); the window layer's FindWindow and SetForegroundWindow call these when
// the window is not one of this process.
#include "platform/base/Types.h"
#include "platform/system/System.h"

namespace wce {

// The running copy's top-level window of class and title (null matches any) as a handle of this
// process that SetForegroundWindow takes; null when no other copy listens on the device root,
// it has no such window or does not answer in time. Null at once in the listening copy itself.
HWND FindWindowOfRunningCopy(LPCWSTR className, LPCWSTR windowName);
// True when window came from FindWindowOfRunningCopy (its low bit is ignored, as the device
// allows SetForegroundWindow(hwnd | 1) to raise owned windows too).
bool IsWindowOfRunningCopy(HWND window);
// Asks the running copy to bring that window to the front, as a return to the program does
// (WM_ACTIVATE with WA_ACTIVE); FALSE when the copy or its window is gone.
BOOL ActivateWindowOfRunningCopy(HWND window);

}  // namespace wce
