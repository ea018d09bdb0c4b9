#pragma once
// Internal to the shell: the programs' top-level windows (the shell's own bars, popups and panel
// left out), for the work-area changes that concern them.
#include <vector>

#include "platform/user/User.h"

namespace wce {

bool IsShellWindow(HWND window);
std::vector<HWND> ProgramTopLevelWindows();
// Sends WM_SETTINGCHANGE with code to every program top-level window.
void BroadcastSettingChange(WPARAM code);

}  // namespace wce
