#pragma once
// Internal to the drawing layer.
// A region handle's object: a set of pixels.
#include "platform/gdi/engine/GdiObject.h"
#include "platform/gdi/engine/PixelRegion.h"

namespace wce {

class GdiRegion final : public GdiObject {
public:
    static constexpr HandleKind kKind = HandleKind::Region;

    explicit GdiRegion(const RECT& rect) : GdiObject(kKind), m_region(rect) {}

    PixelRegion& Region() { return m_region; }
    const PixelRegion& Region() const { return m_region; }

private:
    PixelRegion m_region;
};

}  // namespace wce
