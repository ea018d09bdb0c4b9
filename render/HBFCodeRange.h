#pragma once
// Where the glyphs of one run of codes of an HBF font are stored.
#include <memory>
#include <vector>

#include "platform/base/Types.h"
#include "render/HBFBitmapFile.h"

struct HBFCodeRange {
    wce::WORD start;
    wce::WORD finish;
    HBFBitmapFile* bitmapFile;  // owned by the font
    wce::DWORD offset;          // of the start code's glyph in the bitmap file
    wce::DWORD firstGlyphNumber;
    bool sideways;  // stored column by column
    bool inverted;  // stored 0 = ink already; not inverted after reading
};

// Ascending, never overlapping.
using HBFCodeRangeList = std::vector<std::unique_ptr<HBFCodeRange>>;
