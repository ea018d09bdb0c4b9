#pragma once
// Internal to the drawing layer.
// A brush: a solid colour, nothing (null brush), or a pattern copied from a bitmap.
#include <cstdint>

#include "platform/gdi/Color.h"
#include "platform/gdi/engine/GdiObject.h"
#include "platform/gdi/engine/PixelBuffer.h"

namespace wce {

class GdiBrush final : public GdiObject {
public:
    static constexpr HandleKind kKind = HandleKind::Brush;
    enum class Kind { Solid, Null, Pattern };

    explicit GdiBrush(Kind kind, COLORREF color = 0) : GdiObject(kKind), kind_(kind), color_(color & 0xFFFFFF) {}

    Kind GetKind() const { return kind_; }
    COLORREF Color() const { return color_; }
    PixelBuffer& Pattern() { return pattern_; }
    const PixelBuffer& Pattern() const { return pattern_; }
    // A monochrome pattern without colour table paints in the DC's text and background colours.
    bool PatternTakesDcColors() const { return pattern_.IsMono() && !pattern_.HasColorTable(); }

private:
    Kind kind_;
    COLORREF color_;
    PixelBuffer pattern_;
};

}  // namespace wce
