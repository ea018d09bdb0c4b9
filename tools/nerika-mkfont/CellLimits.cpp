/*
 * Tests a glyph cell in two stages, first against the number ranges of the header box, then
 * against the largest glyph the fonts draw. The first stage that fails writes the reason and ends
 * the check, so *problem is left alone when the cell passes.
 */
#include "tools/nerika-mkfont/CellLimits.h"

#include "render/GlyphLimits.h"
#include "render/format/HBFFormat.h"

namespace {

// The parameter is 64 bits wide so that the test sees the full value before HBFFontWriter narrows
// it to 16 bits.
bool FitsDimension(std::int64_t value) {
    return value >= hbf::kMinBoxDimension && value <= hbf::kMaxBoxDimension;
}

bool FitsOffset(std::int64_t value) {
    return value >= hbf::kMinBoxOffset && value <= hbf::kMaxBoxOffset;
}

std::string Describe(const SourceCellBox& box) {
    return std::to_string(box.width) + " x " + std::to_string(box.height) + " pixels with its lower left corner at (" +
           std::to_string(box.xOffset) + ", " + std::to_string(box.yOffset) + ")";
}

}  // namespace

bool CheckCellBox(const SourceCellBox& box, std::string* problem) {
    if (!FitsDimension(box.width) || !FitsDimension(box.height) || !FitsDimension(box.inkWidth) ||
        !FitsOffset(box.xOffset) || !FitsOffset(box.yOffset)) {
        *problem = "the glyph cell of " + Describe(box) + " does not fit the 16-bit box of an HBF header";
        return false;
    }
    if (box.width > kMaxGlyphWidth || box.height > kMaxGlyphHeight) {
        *problem = "the glyph cell of " + Describe(box) + " is larger than the " + std::to_string(kMaxGlyphWidth) +
                   " x " + std::to_string(kMaxGlyphHeight) + " pixels the fonts draw";
        return false;
    }
    return true;
}
