#pragma once
// Which subsamples of a picture a shape covers: 4 x 4 per pixel, so that painting through masks
// and averaging gives smooth edges. A wrapping mask is a tile: shapes that cross one edge come
// back at the opposite edge, so the tile repeats without seams.
#include <cstdint>
#include <vector>

struct Point {
    float x = 0;
    float y = 0;
};

class Mask {
public:
    static constexpr int kSubsamples = 4;

    Mask(int width, int height, bool wrap = false);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Covers(int subX, int subY) const { return m_bits[Index(subX, subY)] != 0; }

    // Shapes in pixel coordinates (0, 0 is the top-left corner of the picture).
    void AddRectangle(float left, float top, float right, float bottom);
    void AddRoundedRectangle(float left, float top, float right, float bottom, float radius);
    void AddCircle(float cx, float cy, float radius);
    void AddRing(float cx, float cy, float outer, float inner);
    void AddPolygon(const std::vector<Point>& corners);
    void AddSegment(Point from, Point to, float width);  // round ends
    // A brush stroke along points: one width per point, the width between two points
    // interpolated, so that strokes can swell and taper.
    void AddStroke(const std::vector<Point>& points, const std::vector<float>& widths);

    void Intersect(const Mask& other);
    void Subtract(const Mask& other);
    void Add(const Mask& other);

    // Sets every subsample inside the box (pixel coordinates) for which inside(x, y) holds.
    template <typename Inside>
    void AddWhere(float left, float top, float right, float bottom, Inside inside);

    void SetSubsample(int subX, int subY);

private:
    std::size_t Index(int subX, int subY) const;
    bool Wrapped(int& subX, int& subY) const;

    int m_width;
    int m_height;
    bool m_wrap;
    std::vector<std::uint8_t> m_bits;
};

template <typename Inside>
void Mask::AddWhere(float left, float top, float right, float bottom, Inside inside) {
    const int x0 = static_cast<int>(left * kSubsamples) - 1;
    const int y0 = static_cast<int>(top * kSubsamples) - 1;
    const int x1 = static_cast<int>(right * kSubsamples) + 1;
    const int y1 = static_cast<int>(bottom * kSubsamples) + 1;
    for (int sy = y0; sy <= y1; ++sy) {
        for (int sx = x0; sx <= x1; ++sx) {
            const float x = (static_cast<float>(sx) + 0.5f) / kSubsamples;
            const float y = (static_cast<float>(sy) + 0.5f) / kSubsamples;
            int wx = sx;
            int wy = sy;
            if (Wrapped(wx, wy) && inside(x, y))
                m_bits[Index(wx, wy)] = 1;
        }
    }
}
