#pragma once
// Internal to the window layer: activation and focus moves made by the layer itself.
#include "platform/user/User.h"

namespace wce {

// Makes window (a top-level window, or null for none of ours) the active one with state
// (WA_ACTIVE or WA_CLICKACTIVE), sending WM_ACTIVATE to the old and the new window.
void ActivateWindow(HWND window, WORD state);
// The window is being hidden or destroyed: activation moves to its owner or the next shown
// top-level window, focus and capture inside it are dropped.
void MoveActivationAwayFrom(HWND window);
void DropFocusAndCaptureIn(HWND window);
// Another program came to the front: WM_ACTIVATEAPP(FALSE) to each of our top-level windows, so
// a program whose dialog was in front hears of it in its main window too.
void NotifyProgramDeactivated();

}  // namespace wce
