#pragma once
// Internal to the window layer: z-order and client-area calculations shared by creation,
// SetWindowPos and the scroll bars.
#include "platform/user/internal/Window.h"

namespace wce {

// Asks the window for its client area (WM_NCCALCSIZE) and stores it. True when it changed.
bool RecalculateClient(Window& window);
// Moves the window in its siblings' order: HWND_TOP, HWND_BOTTOM or after another sibling;
// topmost top-level windows stay above the others.
void PlaceInZOrder(Window& window, HWND insertAfter);
// The non-client widths of the window's styles (border, shown scroll bars).
RECT FrameInsets(const Window& window);

}  // namespace wce
