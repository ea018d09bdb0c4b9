/*
 * Paints shapes on a grid finer than the pixels and averages it down at the end, which gives
 * smooth edges. Each Paint blends a colour into the samples its mask covers, so the order of the
 * calls decides what lies on top. Over and Keyed leave the samples unchanged and differ only in
 * how they treat pixels that are not fully covered.
 */
#include "tools/nerika-mkpictures/Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kS = Mask::kSubsamples;

std::uint32_t Pack(float r, float g, float b) {
    // Clamping comes first so that a value slightly above 1 cannot spill into the next channel;
    // 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

Colour Unpack(std::uint32_t rgb) {
    return Rgb(rgb);
}

}  // namespace

Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_samples(static_cast<std::size_t>(width) * height * kS * kS) {}

void Canvas::Paint(const Mask& mask, Colour colour) {
    Paint(mask, [colour](float, float) { return colour; });
}

void Canvas::Paint(const Mask& mask, const std::function<Colour(float x, float y)>& paint) {
    const int w = m_width * kS;
    const int h = m_height * kS;
    for (int sy = 0; sy < h; ++sy) {
        for (int sx = 0; sx < w; ++sx) {
            if (!mask.Covers(sx, sy))
                continue;
            // The colour is asked for at the centre of the sample, in pixel units, so gradients do
            // not depend on kS.
            const Colour c = paint((sx + 0.5f) / kS, (sy + 0.5f) / kS);
            Premultiplied& s = m_samples[static_cast<std::size_t>(sy) * w + sx];
            // The stored colour is already multiplied by its alpha, so only the new one is scaled:
            // white at alpha 0.5 over opaque black gives 0.5 with alpha 1.
            s.r = c.r * c.a + s.r * (1 - c.a);
            s.g = c.g * c.a + s.g * (1 - c.a);
            s.b = c.b * c.a + s.b * (1 - c.a);
            s.a = c.a + s.a * (1 - c.a);
        }
    }
}

void Canvas::Fill(Colour colour) {
    Mask all(m_width, m_height);
    all.AddRectangle(0, 0, static_cast<float>(m_width), static_cast<float>(m_height));
    Paint(all, colour);
}

// Plain averaging is right because the samples are premultiplied: transparent ones add no colour
// and only lower the alpha.
Canvas::Premultiplied Canvas::Average(int x, int y) const {
    Premultiplied sum;
    const int w = m_width * kS;
    for (int j = 0; j < kS; ++j) {
        for (int i = 0; i < kS; ++i) {
            const Premultiplied& s = m_samples[static_cast<std::size_t>(y * kS + j) * w + x * kS + i];
            sum.r += s.r;
            sum.g += s.g;
            sum.b += s.b;
            sum.a += s.a;
        }
    }
    const float n = kS * kS;
    return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
}

Picture Canvas::Over(std::uint32_t background) const {
    const Colour under = Unpack(background);
    Picture picture(m_width, m_height);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const Premultiplied p = Average(x, y);
            // Only the background is scaled here. A pixel half covered by pure red over white
            // becomes red 1, green 0.5, blue 0.5.
            picture.Set(x, y, Pack(p.r + under.r * (1 - p.a), p.g + under.g * (1 - p.a), p.b + under.b * (1 - p.a)));
        }
    }
    return picture;
}

Picture Canvas::Keyed(std::uint32_t key, std::uint32_t edgeBackground) const {
    const Colour under = Unpack(edgeBackground);
    Picture picture(m_width, m_height);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const Premultiplied p = Average(x, y);
            // The key is all or nothing, so a pixel less than half opaque is dropped whole and one
            // at exactly 0.5 is kept.
            if (p.a < 0.5f) {
                picture.Set(x, y, key);
                continue;
            }
            std::uint32_t rgb = Pack(p.r + under.r * (1 - p.a), p.g + under.g * (1 - p.a), p.b + under.b * (1 - p.a));
            // Flipping the lowest bit of blue is enough to differ from the key and cannot be seen.
            if (rgb == key)
                rgb ^= 1;
            picture.Set(x, y, rgb);
        }
    }
    return picture;
}
