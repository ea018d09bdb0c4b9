#pragma once
// The main window: its creation builds the process-wide objects, its procedure routes the main
// screen's commands, and ShutDown releases everything and saves after the message loop.
#include "platform/Windows.h"
#include "platform/user/User.h"

inline constexpr const wce::WCHAR* kMainWindowClass = u"Nerika";

wce::LRESULT MainWndProc(wce::HWND window, wce::UINT message, wce::WPARAM wParam, wce::LPARAM lParam);
// 0 on success, -1 when a step failed (its failure was reported and what was made is released).
int InitMainWindow(wce::HWND window);
void ShowSearchGrid();
// The first-run question: readings in romaji (Yes) or kana; saved with the next SaveSettings.
void AskReadingDisplay(wce::HWND owner);
// Releases every object and saves the options (after the message loop).
void ShutDown();
// The rectangle the title window and the search grid fill: the main window's client area with
// room below for a menu bar as tall as the bar above the window.
wce::RECT ContentRectangle(wce::HWND window);
