#pragma once
// Internal to the drawing layer.
// A region as y-bands of sorted, non-overlapping x-runs: one canonical form for each set of
// pixels, so equal regions compare equal.
#include <vector>

#include "platform/gdi/Geometry.h"

namespace wce {

class PixelRegion {
public:
    PixelRegion() = default;
    explicit PixelRegion(const RECT& rect) { SetRect(rect); }

    void SetRect(const RECT& rect);
    void SetEmpty() { rects_.clear(); }
    void CopyFrom(const PixelRegion& other) { rects_ = other.rects_; }
    // this = first MODE second (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY).
    void Combine(const PixelRegion& first, const PixelRegion& second, int mode);
    void IntersectWith(const RECT& rect);
    void Subtract(const RECT& rect);
    void Offset(int dx, int dy);

    bool IsEmpty() const { return rects_.empty(); }
    RECT Box() const;
    int Type() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION
    bool Contains(int x, int y) const;
    bool Intersects(const RECT& rect) const;
    bool Equals(const PixelRegion& other) const;
    const std::vector<RECT>& Rects() const { return rects_; }

private:
    std::vector<RECT> rects_;
};

}  // namespace wce
