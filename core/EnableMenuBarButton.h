#pragma once
// Greys or enables one button of a dialog's menu bar.
#include "platform/user/User.h"

// Does nothing when the dialog has no menu bar.
void EnableMenuBarButton(wce::HWND dialog, wce::UINT commandId, bool enable);
