#pragma once
// A pen: style, width and colour.
#include "platform/gdi/Color.h"
#include "platform/gdi/Objects.h"

namespace wce {

class GdiPen : public PenObject {
public:
    GdiPen(int style, int width, COLORREF color)
        : style_(style), width_(width < 1 ? 1 : width), color_(color & 0xFFFFFF) {}

    int Style() const { return style_; }
    int Width() const { return width_; }
    COLORREF Color() const { return color_; }

private:
    int style_;
    int width_;
    COLORREF color_;
};

}  // namespace wce
