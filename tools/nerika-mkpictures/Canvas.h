#pragma once
// Where a picture is painted: premultiplied colour per subsample of a Mask's grid, painted
// through masks and averaged down to pixels at the end.
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/nerika-mkpictures/Colour.h"
#include "tools/nerika-mkpictures/Mask.h"
#include "tools/nerika-mkpictures/Picture.h"

class Canvas {
public:
    // Starts fully transparent.
    Canvas(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Paints colour over the covered subsamples (source over).
    void Paint(const Mask& mask, Colour colour);
    // The same with a colour that depends on the pixel position (gradients).
    void Paint(const Mask& mask, const std::function<Colour(float x, float y)>& paint);
    void Fill(Colour colour);

    // Every pixel laid over background.
    Picture Over(std::uint32_t background) const;
    // Pixels mostly uncovered become the key colour, which the device does not draw; edge pixels
    // are laid over edgeBackground (what they are expected to stand on). A covered pixel that
    // happens to equal the key is nudged off it.
    Picture Keyed(std::uint32_t key, std::uint32_t edgeBackground) const;

private:
    struct Premultiplied {
        float r = 0, g = 0, b = 0, a = 0;
    };
    Premultiplied Average(int x, int y) const;

    int m_width;
    int m_height;
    std::vector<Premultiplied> m_samples;
};
