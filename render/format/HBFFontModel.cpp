/*
 * Converts between codes and glyph numbers by walking the byte-2 ranges in ascending order, and
 * computes the size of a stored glyph.
 */
#include "render/format/HBFFontModel.h"

#include <algorithm>

namespace {

std::uint32_t RangeSize(const HBFByte2Range& range) {
    // Computed wider than a byte, since 0-255 gives 256.
    return range.last - range.first + 1u;
}

std::uint32_t BytesFor(int pixels) {
    return (static_cast<std::uint32_t>(pixels) + 7) / 8;
}

}  // namespace

void AddHBFByte2Range(HBFFontModel& model, HBFByte2Range range) {
    auto place = std::find_if(model.byte2Ranges.begin(), model.byte2Ranges.end(),
                              [&](const HBFByte2Range& r) { return r.first >= range.first; });
    model.byte2Ranges.insert(place, range);
    model.byte2Count = 0;
    for (const HBFByte2Range& r : model.byte2Ranges)
        model.byte2Count += RangeSize(r);
}

bool GetHBFGlyphNumber(const HBFFontModel& model, unsigned code, std::uint32_t* glyphNumber) {
    const unsigned byte2 = code & 0xFF;
    // Counts the legal second bytes in the ranges passed so far. With 0x40-0x7E and 0x80-0xFE, 63
    // + 127 = 190 bytes, code 0x8180 gives 129 * 190 + 63 = 24573.
    std::uint32_t position = 0;
    for (const HBFByte2Range& range : model.byte2Ranges) {
        if (byte2 >= range.first && byte2 <= range.last) {
            *glyphNumber = (code >> 8) * model.byte2Count + position + (byte2 - range.first);
            return true;
        }
        position += RangeSize(range);
    }
    return false;
}

unsigned GetHBFCodeOfGlyph(const HBFFontModel& model, std::uint32_t glyphNumber) {
    // The reverse walk: 24573 % 190 is 63, just past the first range, so the second byte is 0x80.
    std::uint32_t position = glyphNumber % model.byte2Count;
    for (const HBFByte2Range& range : model.byte2Ranges) {
        if (position < RangeSize(range))
            return (glyphNumber / model.byte2Count) * 256 + range.first + position;
        position -= RangeSize(range);
    }
    return (glyphNumber / model.byte2Count) * 256;
}

std::uint32_t GetHBFGlyphSize(const HBFFontModel& model, bool sideways) {
    const HBFBox& box = model.bitmapBox;
    // Each row or column is padded to whole bytes: a 12x16 box takes 2 * 16 = 32 bytes, or 2 * 12
    // = 24 sideways.
    return sideways ? BytesFor(box.height) * static_cast<std::uint32_t>(box.width)
                    : BytesFor(box.width) * static_cast<std::uint32_t>(box.height);
}
