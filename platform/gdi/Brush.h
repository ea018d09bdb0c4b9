#pragma once
// Public device API (platform/gdi/Gdi.h).
// Brushes: solid colours and patterns. A pattern tiles the device from the DC's brush origin.
#include "platform/gdi/Color.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/Objects.h"

namespace wce {

inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;
inline constexpr UINT BS_PATTERN = 3;
inline constexpr UINT BS_DIBPATTERNPT = 6;

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    LONG lbHatch;
};

HBRUSH CreateSolidBrush(COLORREF color);
// The brush copies the bitmap's pixels (any size, as on the device; 8 x 8 is the usual), so
// the bitmap may be deleted afterwards. A monochrome bitmap paints in the DC's text colour
// (0 bits) and background colour (1 bits).
HBRUSH CreatePatternBrush(HBITMAP bitmap);
// A pattern from a packed DIB (BITMAPINFO, colour table, bits).
HBRUSH CreateDIBPatternBrushPt(LPCVOID packedDib, UINT usage);

// The brush origin is in device units of the DC; pattern pixel (0, 0) lands on it.
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetBrushOrgEx(HDC dc, POINT* origin);

}  // namespace wce
