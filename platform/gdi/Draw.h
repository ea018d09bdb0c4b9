#pragma once
// Public device API (platform/gdi/Gdi.h).
// Pixels, lines and filled shapes. Shapes are outlined with the selected pen and filled with
// the selected brush; right and bottom edges are exclusive, as on the device.
#include "platform/gdi/Color.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/Objects.h"

namespace wce {

// Fills with the brush (or a system colour index + 1, as the device allows), ignoring the pen.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// A one-pixel frame drawn with the brush.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// Corners are quarter ellipses of cornerWidth x cornerHeight.
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// Filled with the alternate (even-odd) rule.
BOOL Polygon(HDC dc, const POINT* points, int count);

// Lines leave out their last point, as on the device.
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);

// The colour set (CLR_INVALID outside the clip region or the surface).
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);

// Inverts the pixels of a one-pixel dotted frame (focus rectangle).
BOOL DrawFocusRect(HDC dc, const RECT* rect);

}  // namespace wce
