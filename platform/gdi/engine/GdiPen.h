#pragma once
// Internal to the drawing layer.
// A pen: style, width and colour.
#include "platform/gdi/Color.h"
#include "platform/gdi/engine/GdiObject.h"

namespace wce {

class GdiPen final : public GdiObject {
public:
    static constexpr HandleKind kKind = HandleKind::Pen;

    GdiPen(int style, int width, COLORREF color)
        : GdiObject(kKind), style_(style), width_(width < 1 ? 1 : width), color_(color & 0xFFFFFF) {}

    int Style() const { return style_; }
    int Width() const { return width_; }
    COLORREF Color() const { return color_; }

private:
    int style_;
    int width_;
    COLORREF color_;
};

}  // namespace wce
