#pragma once
// The one cell that every glyph of a built font is stored in, in pixels.
#include <cstdint>

struct SourceCellBox {
    std::int64_t width = 0;  // a multiple of 8
    std::int64_t height = 0;
    std::int64_t xOffset = 0;  // of the cell's lower left corner from the glyph origin
    std::int64_t yOffset = 0;
    std::int64_t inkWidth = 0;  // before rounding the width up
};
