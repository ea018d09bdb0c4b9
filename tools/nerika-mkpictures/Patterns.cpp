#include "tools/nerika-mkpictures/Patterns.h"

#include <cmath>

#include "tools/nerika-mkpictures/Canvas.h"
#include "tools/nerika-mkpictures/Palette.h"

namespace {

// Distance from (x, y) to the centre of the wave scale that shows there. Scales sit in rows half
// a radius apart, every other row shifted by a radius, and each row covers the lower half of
// the rows above it, so the visible scale is the lowest one that contains the point.
float DistanceToVisibleScale(float x, float y, float r) {
    const float rowStep = r / 2;
    for (int row = static_cast<int>(std::floor((y + r) / rowStep)); row * rowStep >= y - r; --row) {
        const float cy = row * rowStep;
        const float shift = (row % 2 != 0) ? r : 0;
        const float cx = shift + 2 * r * std::round((x - shift) / (2 * r));
        const float d = std::hypot(x - cx, y - cy);
        if (d <= r)
            return d;
    }
    return r;
}

}  // namespace

Picture DrawWaveTile() {
    constexpr int kSize = 48;  // two scales wide, four rows high: the pattern's period
    constexpr float r = 24;
    Canvas canvas(kSize, kSize);
    canvas.Fill(kWhite);
    Mask rings(kSize, kSize);
    rings.AddWhere(0, 0, kSize, kSize, [](float x, float y) {
        const float d = DistanceToVisibleScale(x, y, r);
        for (float k : {1.0f, 0.76f, 0.52f, 0.28f}) {
            if (d <= r * k - 0.1f && d >= r * k - 1.5f)
                return true;
        }
        return false;
    });
    canvas.Paint(rings, Rgb(0xD3DDEB));
    return canvas.Over(0xFFFFFF);
}

Picture DrawCircleTile() {
    constexpr int kSize = 32;
    constexpr float r = 16;
    Canvas canvas(kSize, kSize);
    canvas.Fill(kWhite);
    Mask lines(kSize, kSize, true);
    // Circles on the corners and the centre of the tile: neighbours overlap in petals.
    for (Point c : {Point{0, 0}, Point{r, r}}) {
        lines.AddRing(c.x, c.y, r + 0.5f, r - 0.6f);
    }
    Mask petals(kSize, kSize, true);
    for (Point c : {Point{0, 0}, Point{2 * r, 0}, Point{0, 2 * r}, Point{2 * r, 2 * r}}) {
        Mask a(kSize, kSize, true);
        a.AddCircle(c.x, c.y, r);
        Mask b(kSize, kSize, true);
        b.AddCircle(r, r, r);
        a.Intersect(b);
        petals.Add(a);
    }
    canvas.Paint(petals, Rgb(0xFAF5EC));
    canvas.Paint(lines, Rgb(0xE6DCCB));
    Mask dots(kSize, kSize, true);
    dots.AddCircle(r, 0, 1.3f);
    dots.AddCircle(0, r, 1.3f);
    canvas.Paint(dots, Rgb(0xE9C9BD));
    return canvas.Over(0xFFFFFF);
}

Picture DrawPracticePaper() {
    constexpr int kSize = 96;
    Canvas canvas(kSize, kSize);
    canvas.Fill(Rgb(0xFFFCF5));
    Mask frame(kSize, kSize);
    frame.AddRectangle(1, 1, kSize - 1, kSize - 1);
    Mask inside(kSize, kSize);
    inside.AddRectangle(3, 3, kSize - 3, kSize - 3);
    frame.Subtract(inside);
    canvas.Paint(frame, Rgb(0xE9A292));

    // Dashed guides: the centre cross and the two diagonals.
    Mask guides(kSize, kSize);
    constexpr float kMid = kSize / 2.0f;
    constexpr int kDashes = 12;
    const float step = (kSize - 8.0f) / (2 * kDashes);
    for (int i = 0; i < 2 * kDashes; i += 2) {
        const float a = 4 + i * step;
        const float b = a + step;
        guides.AddSegment({a, kMid}, {b, kMid}, 1.2f);
        guides.AddSegment({kMid, a}, {kMid, b}, 1.2f);
        guides.AddSegment({a, a}, {b, b}, 1.1f);
        guides.AddSegment({a, kSize - a}, {b, kSize - b}, 1.1f);
    }
    canvas.Paint(guides, Rgb(0xF1C9BE));
    return canvas.Over(0xFFFFFF);
}
