#pragma once
// Internal to the window layer: the STATIC control's class.
#include "platform/user/User.h"

namespace wce {

ATOM RegisterStaticClass();
LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace wce
