#pragma once
// Internal to the drawing layer.
// The pixel work behind blits, pattern fills and shape fills: clipping to the destination DC,
// converting source colours to the destination's, and combining pattern, source and
// destination with a ternary raster operation.
#include <cstddef>
#include <cstdint>

#include "platform/gdi/Geometry.h"
#include "platform/gdi/engine/DeviceContext.h"
#include "platform/gdi/engine/PixelBuffer.h"

namespace wce {

class Blitter {
public:
    // Where source pixels come from: a buffer, where logical (0, 0) of the source lies in it,
    // and what its colours mean.
    struct Source {
        const PixelBuffer* pixels = nullptr;
        POINT offset{0, 0};
        bool takesDcColors = false;           // monochrome device-dependent bitmap
        std::uint32_t background = 0xFFFFFF;  // the source DC's background colour
    };
    // One row of pixels to paint, in device coordinates, right end exclusive.
    struct Span {
        int y;
        int left;
        int right;
    };

    // Destination and source rectangles in logical coordinates; sizes may be negative
    // (mirroring). transparentKey (may be null): source pixels of that colour are not drawn.
    static bool Blit(DeviceContext& destination, int x, int y, int width, int height, const Source* source, int sourceX,
                     int sourceY, int sourceWidth, int sourceHeight, std::uint8_t ropIndex,
                     const std::uint32_t* transparentKey);

    // Paints spans with the DC's brush (solidColor null) or one colour as the pattern.
    static void PaintSpans(DeviceContext& destination, const Span* spans, std::size_t count,
                           const std::uint32_t* solidColor, std::uint8_t ropIndex);

    // Combines count pixels: d = rop(p, s, d).
    static void CombineRow(std::uint8_t ropIndex, const std::uint32_t* p, const std::uint32_t* s, std::uint32_t* d,
                           int count);
};

}  // namespace wce
