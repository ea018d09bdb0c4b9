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
    void SetEmpty() { m_rects.clear(); }
    void CopyFrom(const PixelRegion& other) { m_rects = other.m_rects; }
    // this = first MODE second (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY).
    void Combine(const PixelRegion& first, const PixelRegion& second, int mode);
    void IntersectWith(const RECT& rect);
    void Subtract(const RECT& rect);
    void Offset(int dx, int dy);

    bool IsEmpty() const { return m_rects.empty(); }
    RECT Box() const;
    int Type() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION
    bool Contains(int x, int y) const;
    bool Intersects(const RECT& rect) const;
    bool Equals(const PixelRegion& other) const;
    const std::vector<RECT>& Rects() const { return m_rects; }

private:
    std::vector<RECT> m_rects;
};

}  // namespace wce
