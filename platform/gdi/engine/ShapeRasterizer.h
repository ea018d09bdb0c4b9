#pragma once
// Internal to the drawing layer.
// Turns shapes into the spans of pixels they cover (device coordinates): rounded rectangles
// and ellipses, polygons, lines drawn with a pen, and the outline and inside of a span set.
#include <cstdint>
#include <vector>

#include "platform/gdi/Geometry.h"
#include "platform/gdi/engine/Blitter.h"

namespace wce {

class ShapeRasterizer {
public:
    using Span = Blitter::Span;

    // Pixels whose centres lie in the rectangle with corners cut by quarter ellipses of
    // cornerWidth x cornerHeight (a plain rectangle when either is 0).
    static std::vector<Span> RoundRect(const RECT& rect, int cornerWidth, int cornerHeight);
    // Pixels whose centres lie inside the polygon (alternate rule).
    static std::vector<Span> Polygon(const POINT* points, int count);
    // The pixels of spans that touch the outside on one of their four sides, and the rest.
    static void SplitOutline(const std::vector<Span>& shape, int thickness, std::vector<Span>& outline,
                             std::vector<Span>& inside);
    // The pixels of a line from a to b without b, widened to a square pen of width; dashed
    // lines keep 6 of every 8 pixels. dashPhase carries the dash on to the next segment.
    static void Line(POINT a, POINT b, int width, bool dashed, int& dashPhase, std::vector<POINT>& points);
    // Sorted, merged spans of a set of points (each point once).
    static std::vector<Span> SpansOfPoints(std::vector<POINT>& points);

    // The ternary raster operation of a binary (pen) raster operation R2_*.
    static std::uint8_t TernaryOfRop2(int rop2);
};

}  // namespace wce
