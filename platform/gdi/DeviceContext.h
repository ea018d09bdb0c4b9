#pragma once
// Public device API (platform/gdi/Gdi.h).
// Device contexts: where drawing goes, with the selected objects, colours, modes, origins and
// clip region. SaveDC/RestoreDC keep all of that. Coordinates are in pixels (one mapping mode);
// the viewport origin moves logical (0, 0) on the device.
#include "platform/gdi/Color.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/Objects.h"

namespace wce {

// A memory DC compatible with dc (a null dc means the screen). It starts with a 1 x 1
// monochrome bitmap, the white brush, the black pen and the system font selected, black text
// on a white opaque background, brush origin (0, 0). Free it with DeleteDC.
HDC CreateCompatibleDC(HDC dc);

// Returns a positive level; RestoreDC(dc, level) goes back to that level, -1 to the last one.
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int savedLevel);

COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);

// Binary raster operations for pens and solid fills of shapes (not FillRect, not blits).
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetViewportOrgEx(HDC dc, POINT* origin);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous);

// Clipping. The DC's own clip region lies inside its visible area (the whole bitmap of a
// memory DC; the part of the surface a window DC was made for). IntersectClipRect and
// ExcludeClipRect only narrow it; SelectClipRgn replaces it with a copy of the region (a null
// region removes it), never reaching outside the visible area. Rectangles are in logical
// coordinates, a selected region in device coordinates (as on the device). Each returns the
// type of the region that can then be drawn.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int SelectClipRgn(HDC dc, HRGN region);
// The bounding box of what can be drawn, in logical coordinates.
int GetClipBox(HDC dc, RECT* box);
// Copies the DC's own clip region into region: 1, or 0 when the DC has none.
int GetClipRgn(HDC dc, HRGN region);
BOOL PtVisible(HDC dc, int x, int y);
BOOL RectVisible(HDC dc, const RECT* rect);

// Device capabilities.
inline constexpr int TECHNOLOGY = 2;
inline constexpr int HORZSIZE = 4;
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
inline constexpr int RASTERCAPS = 38;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int DT_RASDISPLAY = 1;
inline constexpr int RC_BITBLT = 1;
inline constexpr int RC_STRETCHBLT = 0x800;
int GetDeviceCaps(HDC dc, int index);

}  // namespace wce
