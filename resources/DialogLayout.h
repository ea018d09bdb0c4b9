#pragma once
// What the dialog templates share.
#include "platform/user/Dialog.h"

// Every screen is made full screen when it starts; the templates' own size is a starting point
// in dialog units of the system font.
inline constexpr short kScreenWidth = 160;
inline constexpr short kScreenHeight = 165;
inline constexpr wce::DWORD kScreenStyle = wce::WS_POPUP | wce::WS_VISIBLE;

// 154, in a file of its own: the list view's public header and the list box's declare the
// notification header each.
extern const wce::DialogResource kDicSelectDialog;
