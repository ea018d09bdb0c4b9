#pragma once
// What the header of an HBF font says about its glyphs, as the reader parses it and nerika-mkfont
// writes it: the two bounding boxes and the legal second bytes of a code, which number the glyphs
// (render/format/HBFFormat.h).
#include <cstdint>
#include <vector>

struct HBFBox {
    std::int16_t width;
    std::int16_t height;
    std::int16_t xOffset;
    std::int16_t yOffset;
};

struct HBFByte2Range {
    std::uint8_t first;
    std::uint8_t last;
};

struct HBFFontModel {
    HBFBox bitmapBox{};                      // size of every stored glyph
    HBFBox fontBox{};                        // kept, not used for drawing
    std::vector<HBFByte2Range> byte2Ranges;  // ascending by first byte
    std::uint32_t byte2Count = 0;            // legal second bytes of all the ranges
};

// Inserts range before the first range whose first byte is not smaller, and counts again.
void AddHBFByte2Range(HBFFontModel& model, HBFByte2Range range);

// (code >> 8) * byte-2 count + position of the low byte among the legal second bytes; false when
// the low byte is in no byte-2 range.
bool GetHBFGlyphNumber(const HBFFontModel& model, unsigned code, std::uint32_t* glyphNumber);
// The code of a glyph number; the model has at least one byte-2 range.
unsigned GetHBFCodeOfGlyph(const HBFFontModel& model, std::uint32_t glyphNumber);
// Bytes of one stored glyph of the bitmap box: height rows of ceil(width / 8) bytes, or width
// columns of ceil(height / 8) bytes for a range stored sideways.
std::uint32_t GetHBFGlyphSize(const HBFFontModel& model, bool sideways);
