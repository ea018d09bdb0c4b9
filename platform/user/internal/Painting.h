#pragma once
// Internal to the window layer: update regions, the visible areas DCs draw in, and what needs
// painting. Callers hold GdiLock (these take it too).
#include "platform/user/internal/Window.h"

namespace wce {

// Adds rect (the window's client coordinates; null = all of it) to the update region, and to
// the children's unless the window clips its children.
void AddToUpdate(Window& window, const RECT* rect, bool erase);
// A part of the screen that must be drawn again: the desktop where no top-level window covers
// it, and every shown window (children too) over it.
void ExposeScreenRect(const RECT& rect);
// The window, all of its non-client area and all its children must be drawn again.
void InvalidateWholeTree(Window& window);
// The first shown window (parents before children, top of the z-order first) that needs a
// WM_PAINT, within filter when it is not null.
HWND FindWindowToPaint(HWND filter);
// What a DC of the window may draw, in screen coordinates: its client (or whole window) area
// inside its ancestors, less siblings above it and above each ancestor, less shown children
// when it clips them (always for the whole-window area of the non-client drawing).
UniqueRegion VisibleRegion(const Window& window, bool clientOnly);
// Draws the non-client parts (border, scroll bars) now.
void PaintFrame(Window& window);

}  // namespace wce
