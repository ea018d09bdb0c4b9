#pragma once
// Public device API (platform/gdi/Gdi.h).
// Points, sizes and rectangles. A RECT includes its left and top edges, not its right and bottom.
#include "platform/base/Types.h"

namespace wce {

struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL CopyRect(RECT* destination, const RECT* source);
BOOL IsRectEmpty(const RECT* rect);
BOOL EqualRect(const RECT* first, const RECT* second);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL InflateRect(RECT* rect, int dx, int dy);
// Empty result (and FALSE) when the two do not overlap.
BOOL IntersectRect(RECT* destination, const RECT* first, const RECT* second);
BOOL UnionRect(RECT* destination, const RECT* first, const RECT* second);
BOOL SubtractRect(RECT* destination, const RECT* first, const RECT* second);
BOOL PtInRect(const RECT* rect, POINT point);

}  // namespace wce
