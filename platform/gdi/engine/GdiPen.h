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
        : GdiObject(kKind), m_style(style), m_width(width < 1 ? 1 : width), m_color(color & 0xFFFFFF) {}

    int Style() const { return m_style; }
    int Width() const { return m_width; }
    COLORREF Color() const { return m_color; }

private:
    int m_style;
    int m_width;
    COLORREF m_color;
};

}  // namespace wce
