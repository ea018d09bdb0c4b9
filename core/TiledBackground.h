#pragma once
// The answer of a screen drawn over a tiled brush to its WM_CTLCOLOR* queries: the dialog gets the
// tile from its corner, and each control the tile shifted to where the control sits, so the pattern
// runs on under labels and boxes without a seam.
#include "platform/Windows.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

// Null when the screen has no tile (default colours).
wce::HBRUSH TiledBackgroundBrush(wce::HBRUSH tile, wce::HWND dialog, wce::UINT message, wce::HDC dc, wce::HWND control);
