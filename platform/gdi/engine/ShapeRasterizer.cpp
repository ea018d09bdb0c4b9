/*
 * Converts shapes to horizontal pixel spans whose right end is exclusive. RoundRect and Polygon
 * compute spans directly by testing pixel centres. Line instead appends single points, which
 * SpansOfPoints then sorts and merges, so several segments can be gathered in one vector first.
 * SplitOutline divides a finished shape with one span per row, as RoundRect gives, into border and
 * interior. TernaryOfRop2 is separate from the geometry and only translates an operation code.
 */
#include "platform/gdi/engine/ShapeRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace wce {

namespace {

// Left end of row y's span for a corner ellipse with radii rx, ry, measured from the side.
int CornerInset(double rowCentre, double top, double rx, double ry) {
    // Example with rx = ry = 5 and top 0: the row centre 0.5 gives dy 4.5 and ratio 0.9, dx is
    // about 2.18, and the inset is ceil(5 - 2.18 - 0.5) = 3. A 10 pixel wide circle therefore
    // covers x 3 to 6 in its first row.
    const double dy = (top + ry) - rowCentre;  // > 0 inside the corner band
    if (dy <= 0 || rx <= 0 || ry <= 0)
        return 0;
    const double ratio = dy / ry;
    if (ratio >= 1)
        return -1;  // the row misses the shape
    const double dx = rx * std::sqrt(1 - ratio * ratio);
    // A pixel counts when its centre (x + 0.5) is at or right of rx - dx.
    return static_cast<int>(std::ceil(rx - dx - 0.5));
}

}  // namespace

std::vector<ShapeRasterizer::Span> ShapeRasterizer::RoundRect(const RECT& rect, int cornerWidth, int cornerHeight) {
    std::vector<Span> spans;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return spans;
    // Corners are limited to the size of the rectangle, so a corner size at least as large as the
    // rectangle gives a full ellipse. The sign of the corner size is ignored.
    const double rx = std::min(std::abs(cornerWidth), width) / 2.0;
    const double ry = std::min(std::abs(cornerHeight), height) / 2.0;
    for (int y = 0; y < height; ++y) {
        // Rows are symmetric: the bottom half mirrors the top.
        const int mirrored = std::min(y, height - 1 - y);
        const int inset = (rx > 0 && ry > 0) ? CornerInset(mirrored + 0.5, 0, rx, ry) : 0;
        // When the two insets meet, no pixel centre is left in the row and it gets no span, which
        // can happen at the tips of narrow ellipses.
        if (inset < 0 || 2 * inset >= width)
            continue;
        spans.push_back(Span{rect.top + y, rect.left + inset, rect.right - inset});
    }
    return spans;
}

std::vector<ShapeRasterizer::Span> ShapeRasterizer::Polygon(const POINT* points, int count) {
    std::vector<Span> spans;
    if (count < 3)
        return spans;
    LONG top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    std::vector<double> crossings;
    // Vertices have whole coordinates and centres end in .5, so no vertex lies on a scan line and
    // the closed outline crosses it an even number of times.
    for (LONG y = top; y < bottom; ++y) {
        const double centre = y + 0.5;
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const POINT& a = points[i];
            const POINT& b = points[(i + 1) % count];
            // This also skips horizontal edges, so the division below never has a zero divisor.
            if ((a.y <= centre) == (b.y <= centre))
                continue;
            crossings.push_back(a.x + (centre - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        // Alternate crossings enter and leave the polygon. For the triangle (0,0), (4,0), (0,4),
        // row 0 crosses at 0 and 3.5 and gives the span 0 to 3. A centre exactly on a left
        // crossing is in and one on a right crossing is out, so polygons sharing an edge do not
        // overlap there.
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const int left = static_cast<int>(std::ceil(crossings[k] - 0.5));
            const int right = static_cast<int>(std::ceil(crossings[k + 1] - 0.5));
            if (left < right)
                spans.push_back(Span{static_cast<int>(y), left, right});
        }
    }
    return spans;
}

void ShapeRasterizer::SplitOutline(const std::vector<Span>& shape, int thickness, std::vector<Span>& outline,
                                   std::vector<Span>& inside) {
    // Both outputs are cleared before shape is read, so neither may be the same vector as shape.
    outline.clear();
    inside.clear();
    if (shape.empty())
        return;
    // Rows of the shape by y (the shape's spans are one per row, in order).
    const int firstRow = shape.front().y;
    std::vector<const Span*> rows(static_cast<std::size_t>(shape.back().y - firstRow + 1), nullptr);
    for (const Span& span : shape)
        rows[static_cast<std::size_t>(span.y - firstRow)] = &span;
    auto rowAt = [&](int y) -> const Span* {
        if (y < firstRow || y > shape.back().y)
            return nullptr;
        return rows[static_cast<std::size_t>(y - firstRow)];
    };
    for (const Span& span : shape) {
        // Inside: at least thickness pixels from the outside in each direction.
        int left = span.left + thickness, right = span.right - thickness;
        // Looks at the rows up to thickness above and below. In a 10 x 10 rectangle with thickness
        // 2, rows 0 and 1 are all outline, and row 2 has the inside 2 to 8.
        for (int d = 1; d <= thickness; ++d) {
            for (int y : {span.y - d, span.y + d}) {
                const Span* other = rowAt(y);
                if (other == nullptr) {
                    // A missing row counts as outside and empties the run. Later rows can only
                    // raise left or lower right, so it stays empty.
                    left = right;
                    break;
                }
                left = std::max(left, other->left + thickness);
                right = std::min(right, other->right - thickness);
            }
        }
        if (left < right) {
            inside.push_back(Span{span.y, left, right});
            outline.push_back(Span{span.y, span.left, left});
            outline.push_back(Span{span.y, right, span.right});
        } else {
            outline.push_back(span);
        }
    }
}

// Integer line stepping with one error term for both axes. From (0,0) to (3,1) it visits (0,0),
// (1,0) and (2,1). Leaving out b keeps the joint of two segments from being visited twice, and
// equal end points add nothing.
void ShapeRasterizer::Line(POINT a, POINT b, int width, bool dashed, int& dashPhase, std::vector<POINT>& points) {
    int x = a.x, y = a.y;
    const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int error = dx + dy;
    // An odd width is centred on the line; an even one has its extra pixel to the right and below.
    const int before = (width - 1) / 2;
    while (x != b.x || y != b.y) {
        const bool on = !dashed || (dashPhase % 8) < 6;
        ++dashPhase;
        if (on) {
            for (int py = 0; py < width; ++py)
                for (int px = 0; px < width; ++px)
                    points.push_back(POINT{x - before + px, y - before + py});
        }
        // Both tests must use the error from before this step, since a diagonal step changes it
        // twice.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

// Reorders the caller's vector. Wide pens repeat points, and merging them matters for operations
// such as XOR, where drawing a pixel twice would undo it. On one row, x values 2, 3, 3, 5 become
// the spans 2 to 4 and 5 to 6.
std::vector<ShapeRasterizer::Span> ShapeRasterizer::SpansOfPoints(std::vector<POINT>& points) {
    std::sort(points.begin(), points.end(),
              [](const POINT& p, const POINT& q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
    std::vector<Span> spans;
    for (const POINT& point : points) {
        if (!spans.empty() && spans.back().y == point.y && point.x <= spans.back().right) {
            spans.back().right = std::max<int>(spans.back().right, point.x + 1);
            continue;
        }
        spans.push_back(Span{static_cast<int>(point.y), static_cast<int>(point.x), static_cast<int>(point.x) + 1});
    }
    return spans;
}

// An out of range code becomes 13, which yields 0xF0, the pen colour alone. Code 7 has table 6 and
// yields 0x5A, pen XOR destination. Bit 1 of term, the source, is not consulted, so the result is
// the same for either source value.
std::uint8_t ShapeRasterizer::TernaryOfRop2(int rop2) {
    if (rop2 < 1 || rop2 > 16)
        rop2 = 13;
    // Bit (2P + D) of rop2 - 1 is the result for pen bit P and destination bit D.
    const int table = rop2 - 1;
    std::uint8_t index = 0;
    for (int term = 0; term < 8; ++term) {
        const int p = (term >> 2) & 1, d = term & 1;
        if ((table >> (2 * p + d)) & 1)
            index = static_cast<std::uint8_t>(index | (1 << term));
    }
    return index;
}

}  // namespace wce
