#pragma once
// Public device API (platform/gdi/Gdi.h).
// Block transfers between device contexts. Colour conversion, as on the device:
// - a DIB section source uses its colour table;
// - a monochrome device-dependent source paints 0 bits in the destination's text colour and
//   1 bits in its background colour;
// - a colour source onto a monochrome destination gives 1 where the source pixel equals the
//   source DC's background colour, 0 elsewhere.
#include "platform/gdi/Color.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/RasterOperation.h"

namespace wce {

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
// Nearest neighbour, like the device: destination pixel i takes source pixel
// sourceX + floor(i * sourceWidth / width), so whole factors repeat each pixel exactly.
// Negative sizes mirror: a width of -w at x covers x - w + 1 to x.
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop);
// Operations without a source (PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS).
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);

// Copies (stretching as StretchBlt does) every source pixel whose colour, after conversion to
// the destination's colours, is not the transparent colour.
BOOL TransparentImage(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                      int sourceWidth, int sourceHeight, COLORREF transparent);
BOOL TransparentImage(HDC destination, int x, int y, int width, int height, HBITMAP source, int sourceX, int sourceY,
                      int sourceWidth, int sourceHeight, COLORREF transparent);
BOOL TransparentBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, UINT transparent);

}  // namespace wce
