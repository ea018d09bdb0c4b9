/*
 * Boolean operations and queries on a pixel region held as one list of rectangles. SetRect puts at
 * most one rectangle in the list, and Combine rebuilds the list by cutting the plane at the edges
 * of both operands, testing each cell, and merging the cells back into runs and bands.
 * IntersectWith and Subtract are Combine with a one-rectangle operand. The queries read the list
 * as it stands, and Equals relies on the order and merging that Combine produces.
 */
#include "platform/gdi/engine/PixelRegion.h"

#include <algorithm>

#include "platform/gdi/Region.h"

namespace wce {

namespace {

// Right and bottom edges are outside, so rectangles that share an edge never both claim a pixel.
bool Inside(const std::vector<RECT>& rects, LONG x, LONG y) {
    for (const RECT& r : rects)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    return false;
}

bool Apply(int mode, bool a, bool b) {
    switch (mode) {
        case RGN_AND:
            return a && b;
        case RGN_OR:
            return a || b;
        case RGN_XOR:
            return a != b;
        case RGN_DIFF:
            return a && !b;
        default:
            return a;
    }
}

void AddEdges(const std::vector<RECT>& rects, std::vector<LONG>& xs, std::vector<LONG>& ys) {
    for (const RECT& r : rects) {
        xs.push_back(r.left);
        xs.push_back(r.right);
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
}

void SortUnique(std::vector<LONG>& values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

}  // namespace

// Swapped edges are put in order first. A rectangle of zero width or height leaves the region
// empty, so the list holds no empty rectangles.
void PixelRegion::SetRect(const RECT& rect) {
    m_rects.clear();
    RECT r = rect;
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    if (r.left < r.right && r.top < r.bottom)
        m_rects.push_back(r);
}

// The operands may be this object, as in IntersectWith, so the result is built in a local list and
// m_rects is replaced only at the end. Example: (0,0,10,10) RGN_DIFF (5,0,10,5) has x edges 0, 5,
// 10 and y edges 0, 5, 10, and gives (0,0,5,5) and (0,5,10,10).
void PixelRegion::Combine(const PixelRegion& first, const PixelRegion& second, int mode) {
    if (mode == RGN_COPY) {
        m_rects = first.m_rects;
        return;
    }
    // Every cell of the grid of both regions' edges is wholly in or out of each region.
    std::vector<LONG> xs, ys;
    AddEdges(first.m_rects, xs, ys);
    AddEdges(second.m_rects, xs, ys);
    SortUnique(xs);
    SortUnique(ys);
    std::vector<RECT> result;
    std::vector<RECT> previousBand;
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        std::vector<RECT> band;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            // The top left corner can speak for the whole cell because Inside counts left and top
            // edges as in.
            const bool in = Apply(mode, Inside(first.m_rects, xs[i], ys[j]), Inside(second.m_rects, xs[i], ys[j]));
            if (!in)
                continue;
            if (!band.empty() && band.back().right == xs[i])
                band.back().right = xs[i + 1];
            else
                band.push_back(RECT{xs[i], ys[j], xs[i + 1], ys[j + 1]});
        }
        // A band with the same runs as the one just above it extends that one.
        const bool same = !band.empty() && band.size() == previousBand.size() && previousBand.front().bottom == ys[j] &&
                          std::equal(band.begin(), band.end(), previousBand.begin(), [](const RECT& a, const RECT& b) {
                              return a.left == b.left && a.right == b.right;
                          });
        if (same) {
            // Bands are appended whole, so the last band.size() rectangles of result are the band
            // being extended.
            for (std::size_t k = result.size() - band.size(); k < result.size(); ++k)
                result[k].bottom = ys[j + 1];
            // The copy must grow too, or its bottom would no longer meet the next ys[j] and a
            // third equal band would not merge.
            for (RECT& r : previousBand)
                r.bottom = ys[j + 1];
        } else if (!band.empty()) {
            result.insert(result.end(), band.begin(), band.end());
            previousBand = band;
        } else {
            previousBand.clear();
        }
    }
    m_rects = std::move(result);
}

void PixelRegion::IntersectWith(const RECT& rect) {
    PixelRegion other(rect);
    Combine(*this, other, RGN_AND);
}

// An empty rect leaves the region as it was, while the same rect passed to IntersectWith empties
// it.
void PixelRegion::Subtract(const RECT& rect) {
    PixelRegion other(rect);
    Combine(*this, other, RGN_DIFF);
}

void PixelRegion::Offset(int dx, int dy) {
    for (RECT& r : m_rects) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

RECT PixelRegion::Box() const {
    if (m_rects.empty())
        return RECT{0, 0, 0, 0};
    RECT box = m_rects.front();
    for (const RECT& r : m_rects) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}

int PixelRegion::Type() const {
    if (m_rects.empty())
        return NULLREGION;
    return m_rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool PixelRegion::Contains(int x, int y) const {
    return Inside(m_rects, x, y);
}

bool PixelRegion::Intersects(const RECT& rect) const {
    // Rectangles that only touch give a maximum equal to the minimum, which the strict comparison
    // rejects.
    for (const RECT& r : m_rects)
        if (std::max(r.left, rect.left) < std::min(r.right, rect.right) &&
            std::max(r.top, rect.top) < std::min(r.bottom, rect.bottom))
            return true;
    return false;
}

bool PixelRegion::Equals(const PixelRegion& other) const {
    // The four-iterator form also compares lengths, so a region that is a prefix of the other is
    // not equal.
    return std::equal(m_rects.begin(), m_rects.end(), other.m_rects.begin(), other.m_rects.end(),
                      [](const RECT& a, const RECT& b) {
                          return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
                      });
}

}  // namespace wce
