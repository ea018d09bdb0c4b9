#pragma once
// Internal to the window layer: the BUTTON control's class.
#include "platform/user/User.h"

namespace wce {

ATOM RegisterButtonClass();
LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace wce
