#pragma once
// Saving the history when the program loses the foreground: on a device the system may end a
// program in the background without shutting it down.
#include "platform/Windows.h"
#include "platform/user/User.h"

class CSearchHistory;

// For WM_ACTIVATE: true when the window is deactivated and no window of this program takes
// over (another program comes to the front), not when one of our own screens opens over it.
bool LosesForeground(wce::WPARAM wParam, wce::LPARAM lParam);
// For the main window's WM_ACTIVATE: SaveHistoryNow when the program loses the foreground.
// A null history (before start-up made it) is left alone.
void SaveHistoryOnDeactivate(CSearchHistory* history, wce::WPARAM wParam, wce::LPARAM lParam);
