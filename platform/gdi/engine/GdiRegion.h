#pragma once
// A region handle's object: a set of pixels.
#include "platform/gdi/Objects.h"
#include "platform/gdi/engine/PixelRegion.h"

namespace wce {

class GdiRegion : public RegionObject {
public:
    explicit GdiRegion(const RECT& rect) : region_(rect) {}

    PixelRegion& Region() { return region_; }
    const PixelRegion& Region() const { return region_; }

private:
    PixelRegion region_;
};

}  // namespace wce
