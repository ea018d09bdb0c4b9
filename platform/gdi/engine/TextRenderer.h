#pragma once
// Internal to the drawing layer.
// Draws runs of text: glyphs of a font in one colour at a pen position and baseline, cut to the
// DC's clip rectangles and, if given, to a limit rectangle (device coordinates).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/engine/DeviceContext.h"
#include "platform/gdi/engine/GdiFont.h"

namespace wce {

class TextRenderer {
public:
    // UTF-16 to code points; count < 0 reads up to the terminating zero.
    static std::u32string Decode(const WCHAR* text, int count);
    static int Width(GdiFont& font, const std::u32string& text);

    // advances (may be null) replaces the font's advance of each character. underline lists
    // character indexes to underline (the font's own underline covers the whole run).
    static void Draw(DeviceContext& dc, GdiFont& font, int x, int baseline, const std::u32string& text,
                     const int* advances, std::uint32_t color, const RECT* limit,
                     const std::vector<std::size_t>& underline);
    // Fills a rectangle with a colour, cut to the clip rectangles and the limit.
    static void Fill(DeviceContext& dc, const RECT& rect, std::uint32_t color, const RECT* limit);
};

}  // namespace wce
