#pragma once
// The window procedure of every CBaseWindow class unless its creator names another: routes each
// message to the handler of the window's object.
#include "platform/user/User.h"

wce::LRESULT BaseWindowProc(wce::HWND window, wce::UINT message, wce::WPARAM wParam, wce::LPARAM lParam);
