#pragma once
// Internal to the drawing layer.
// Blits from a one-bit source (a glyph image, a mask) onto a 32-bit target: the bits are turned
// straight into the source's two colours and combined with the destination row in place, with
// no row of colours in between and no per-pixel walk through the truth table.
#include <cstdint>
#include <vector>

#include "platform/gdi/Geometry.h"
#include "platform/gdi/engine/PixelBuffer.h"

namespace wce {

class MonoSourceBlitter {
public:
    struct Job {
        const PixelBuffer* source = nullptr;  // one bit a pixel
        std::uint32_t colors[2] = {0, 0};     // of the 0 and the 1 bits
        PixelBuffer* target = nullptr;        // 32 bits a pixel
        POINT targetOffset{0, 0};             // where device (0, 0) is in the target
        RECT area{0, 0, 0, 0};                // destination, device coordinates
        // Source pixel of the area's top left, for an axis drawn one to one.
        POINT sourceOrigin{0, 0};
        // For a stretched or mirrored axis, the source column (row) of each destination column
        // (row), -1 outside the source; null when drawn one to one.
        const std::vector<int>* columns = nullptr;
        const std::vector<int>* rows = nullptr;
        std::uint8_t rop = 0;                           // uses no pattern
        const std::uint32_t* transparentKey = nullptr;  // set: a transparent blit
    };

    // Whether a blit can take this path.
    static bool Handles(const PixelBuffer& source, const PixelBuffer& target, bool usesPattern);
    // Draws the job cut to the clip rectangles (device coordinates, inside the target).
    static void Blit(const Job& job, const std::vector<RECT>& clips);
};

}  // namespace wce
