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

    explicit GdiBrush(Kind kind, COLORREF color = 0) : GdiObject(kKind), m_kind(kind), m_color(color & 0xFFFFFF) {}

    Kind GetKind() const { return m_kind; }
    COLORREF Color() const { return m_color; }
    PixelBuffer& Pattern() { return m_pattern; }
    const PixelBuffer& Pattern() const { return m_pattern; }
    // A monochrome pattern without colour table paints in the DC's text and background colours.
    bool PatternTakesDcColors() const { return m_pattern.IsMono() && !m_pattern.HasColorTable(); }

private:
    Kind m_kind;
    COLORREF m_color;
    PixelBuffer m_pattern;
};

}  // namespace wce
