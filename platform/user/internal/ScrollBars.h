#pragma once
// Internal to the window layer: a window's own scroll bars, drawn in its non-client area, and
// the stylus on them (arrows, page areas and thumb send WM_VSCROLL / WM_HSCROLL).
#include "platform/user/internal/Window.h"

namespace wce {

// Draws the window's shown scroll bars on a DC of the whole window (window coordinates).
void DrawScrollBars(HDC windowDc, const Window& window);

// Stylus tracking. PenDown returns true when point (screen) is on a shown scroll bar of the
// window: the bar then takes the pen until it is lifted.
bool ScrollBarPenDown(HWND window, POINT point);
bool ScrollBarTracking();
void ScrollBarPenMove(POINT point);
void ScrollBarPenUp(POINT point);
// Repeats of a held arrow or page area; true when one was sent.
bool ScrollBarRepeat(DWORD now);
DWORD ScrollBarTimeToNext(DWORD now);
void ScrollBarForget(HWND window);

}  // namespace wce
