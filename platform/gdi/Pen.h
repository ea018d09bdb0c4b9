#pragma once
// Public device API (platform/gdi/Gdi.h).
// Pens for lines and the outlines of shapes.
#include "platform/gdi/Color.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/Objects.h"

namespace wce {

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_NULL = 5;

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;  // x is the width
    COLORREF lopnColor;
};

HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);

}  // namespace wce
