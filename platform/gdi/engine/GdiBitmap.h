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

    explicit GdiBitmap(bool dibSection) : GdiObject(kKind), dibSection_(dibSection) {}

    PixelBuffer& Pixels() { return pixels_; }
    const PixelBuffer& Pixels() const { return pixels_; }
    bool IsDibSection() const { return dibSection_; }
    // A monochrome device-dependent bitmap takes its colours from the DC it is drawn on.
    bool TakesDcColors() const { return pixels_.IsMono() && !pixels_.HasColorTable(); }

    DeviceContext* SelectedInto() const { return selectedInto_; }
    void SetSelectedInto(DeviceContext* dc) { selectedInto_ = dc; }

private:
    bool dibSection_;
    PixelBuffer pixels_;
    DeviceContext* selectedInto_ = nullptr;
};

}  // namespace wce
