/*
 * Keeps one on/off byte per subsample and lets shapes pile up in it: the Add methods only set
 * bits, while Intersect and Subtract clear them. A shape usually gives AddWhere a bounding box and
 * a test, and AddWhere runs the test at each subsample's centre. Wrapped then decides whether a
 * position outside the picture is folded back or dropped, so the shapes themselves need no
 * clipping.
 */
#include "tools/nerika-mkpictures/Mask.h"

#include <algorithm>
#include <cmath>

namespace {

float DistanceToSegment(float x, float y, Point a, Point b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    // t is the place on the segment nearest to the point. Clamping it to 0..1 measures from the
    // end points beyond the ends, which gives segments their round caps; a segment of no length
    // becomes a dot.
    float t = length2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

}  // namespace

Mask::Mask(int width, int height, bool wrap)
    : m_width(width),
      m_height(height),
      m_wrap(wrap),
      m_bits(static_cast<std::size_t>(width) * height * kSubsamples * kSubsamples, 0) {}

// There is no range check here, so positions must already lie inside the picture; SetSubsample and
// AddWhere call Wrapped first.
std::size_t Mask::Index(int subX, int subY) const {
    return static_cast<std::size_t>(subY) * m_width * kSubsamples + static_cast<std::size_t>(subX);
}

// Brings a subsample into the picture: folded back for a tile, refused otherwise.
bool Mask::Wrapped(int& subX, int& subY) const {
    const int w = m_width * kSubsamples;
    const int h = m_height * kSubsamples;
    if (m_wrap) {
        // The remainder of a negative number is negative in C++, hence the second step: with w
        // 128, -3 becomes 125 and 130 becomes 2.
        subX = ((subX % w) + w) % w;
        subY = ((subY % h) + h) % h;
        return true;
    }
    return subX >= 0 && subY >= 0 && subX < w && subY < h;
}

void Mask::SetSubsample(int subX, int subY) {
    if (Wrapped(subX, subY))
        m_bits[Index(subX, subY)] = 1;
}

void Mask::AddRectangle(float left, float top, float right, float bottom) {
    // Right and bottom are excluded, so rectangles that share an edge do not share subsamples.
    AddWhere(left, top, right, bottom,
             [&](float x, float y) { return x >= left && x < right && y >= top && y < bottom; });
}

void Mask::AddRoundedRectangle(float left, float top, float right, float bottom, float radius) {
    AddWhere(left, top, right, bottom, [&](float x, float y) {
        if (x < left || x >= right || y < top || y >= bottom)
            return false;
        // This finds the nearest point of the rectangle shrunk by radius; away from the corners
        // the test then always holds. The radius must not exceed half the shorter side, or clamp's
        // limits would be reversed.
        const float cx = std::clamp(x, left + radius, right - radius);
        const float cy = std::clamp(y, top + radius, bottom - radius);
        return std::hypot(x - cx, y - cy) <= radius;
    });
}

void Mask::AddCircle(float cx, float cy, float radius) {
    AddWhere(cx - radius, cy - radius, cx + radius, cy + radius,
             [&](float x, float y) { return std::hypot(x - cx, y - cy) <= radius; });
}

void Mask::AddRing(float cx, float cy, float outer, float inner) {
    AddWhere(cx - outer, cy - outer, cx + outer, cy + outer, [&](float x, float y) {
        const float d = std::hypot(x - cx, y - cy);
        return d <= outer && d >= inner;
    });
}

void Mask::AddPolygon(const std::vector<Point>& corners) {
    if (corners.size() < 3)
        return;
    float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const Point& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    AddWhere(left, top, right, bottom, [&](float x, float y) {
        bool inside = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point& a = corners[i];
            const Point& b = corners[j];
            // Each edge crossed to the right of the point flips the result. The first comparison
            // counts a corner shared by two edges once and skips horizontal edges, so the division
            // is never by zero.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    });
}

void Mask::AddSegment(Point from, Point to, float width) {
    const float r = width / 2;
    AddWhere(std::min(from.x, to.x) - r, std::min(from.y, to.y) - r, std::max(from.x, to.x) + r,
             std::max(from.y, to.y) + r, [&](float x, float y) { return DistanceToSegment(x, y, from, to) <= r; });
}

void Mask::AddStroke(const std::vector<Point>& points, const std::vector<float>& widths) {
    if (points.empty() || widths.size() != points.size())
        return;
    // Circles a quarter pixel apart along each piece, radius interpolated.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point a = points[i];
        const Point b = points[i + 1];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // A length of 2.5 gives 10 steps. At least one step is needed because t divides by steps,
        // even when both points coincide.
        const int steps = std::max(1, static_cast<int>(length * 4));
        for (int s = 0; s <= steps; ++s) {
            const float t = static_cast<float>(s) / steps;
            AddCircle(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, (widths[i] + (widths[i + 1] - widths[i]) * t) / 2);
        }
    }
    // The loop above needs two points, so a single one is drawn here as a dot.
    if (points.size() == 1)
        AddCircle(points[0].x, points[0].y, widths[0] / 2);
}

void Mask::Intersect(const Mask& other) {
    // Subsamples are paired by their place in the array, so both masks should have the same size;
    // the second bound only prevents reading past a smaller one.
    for (std::size_t i = 0; i < m_bits.size() && i < other.m_bits.size(); ++i)
        m_bits[i] = m_bits[i] && other.m_bits[i];
}

void Mask::Subtract(const Mask& other) {
    for (std::size_t i = 0; i < m_bits.size() && i < other.m_bits.size(); ++i)
        m_bits[i] = m_bits[i] && !other.m_bits[i];
}

void Mask::Add(const Mask& other) {
    for (std::size_t i = 0; i < m_bits.size() && i < other.m_bits.size(); ++i)
        m_bits[i] = m_bits[i] || other.m_bits[i];
}
