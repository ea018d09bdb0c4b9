#pragma once
// Errors, notices and questions, shown in the system's own message box.
#include "platform/user/User.h"

// The kinds of box, with the platform's numbers.
inline constexpr wce::UINT MB_OK = 0;
inline constexpr wce::UINT MB_YESNO = 4;

// Texts loaded by number have room for 349 characters; longer ones are cut.
inline constexpr int kMessageTextChars = 350;

// Runs the box modally over owner (may be null); kind MB_OK or MB_YESNO. The answer: 1, 6 or 7,
// 40040 for Back, 2 when the box lost the foreground, or a failure result.
int ShowMessageBox(wce::HWND owner, const wce::WCHAR* text, const wce::WCHAR* caption, wce::UINT kind);
int MessageBoxById(wce::HWND owner, wce::UINT textId, wce::UINT captionId, wce::UINT kind);
