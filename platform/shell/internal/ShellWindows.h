#pragma once
// Internal to the shell: the programs' top-level windows (the shell's own bars, popups and panel
// left out), for the work-area changes that concern them.
#include <vector>

#include "platform/user/User.h"

namespace wce {

bool IsShellWindow(HWND window);
std::vector<HWND> ProgramTopLevelWindows();
// The window layer activates any top-level window a pen-down or a show reaches, the shell's
// bars and popups too; one of them told it became active (WM_ACTIVATE) hands activation back at
// once to preferred, or else to the window that had it.
void GiveBackActivation(WPARAM wParam, LPARAM lParam, HWND preferred);
// The work area as the shell last set it (the window layer puts its default back when the screen
// turns, before the shell is told).
void SetShellWorkArea(const RECT& area);
RECT LastShellWorkArea();
// Sends WM_SETTINGCHANGE with code to every program top-level window.
void BroadcastSettingChange(WPARAM code);

}  // namespace wce
