#pragma once
// Internal to the drawing layer.
// A region handle's object: a set of pixels.
#include "platform/gdi/engine/GdiObject.h"
#include "platform/gdi/engine/PixelRegion.h"

namespace wce {

class GdiRegion final : public GdiObject {
public:
    static constexpr HandleKind kKind = HandleKind::Region;

    explicit GdiRegion(const RECT& rect) : GdiObject(kKind), region_(rect) {}

    PixelRegion& Region() { return region_; }
    const PixelRegion& Region() const { return region_; }

private:
    PixelRegion region_;
};

}  // namespace wce
