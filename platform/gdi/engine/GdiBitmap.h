#pragma once
// Internal to the drawing layer.
// A bitmap: its pixels, whether it is a DIB section, and the one DC it is selected into.
#include "platform/gdi/engine/GdiObject.h"
#include "platform/gdi/engine/PixelBuffer.h"

namespace wce {

struct DeviceContext;

class GdiBitmap final : public GdiObject {
public:
    static constexpr HandleKind kKind = HandleKind::Bitmap;

    explicit GdiBitmap(bool dibSection) : GdiObject(kKind), m_dibSection(dibSection) {}

    PixelBuffer& Pixels() { return m_pixels; }
    const PixelBuffer& Pixels() const { return m_pixels; }
    bool IsDibSection() const { return m_dibSection; }
    // A monochrome device-dependent bitmap takes its colours from the DC it is drawn on.
    bool TakesDcColors() const { return m_pixels.IsMono() && !m_pixels.HasColorTable(); }

    DeviceContext* SelectedInto() const { return m_selectedInto; }
    void SetSelectedInto(DeviceContext* dc) { m_selectedInto = dc; }

private:
    bool m_dibSection;
    PixelBuffer m_pixels;
    DeviceContext* m_selectedInto = nullptr;
};

}  // namespace wce
