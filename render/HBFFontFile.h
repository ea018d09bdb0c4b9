#pragma once
// An HBF font read into memory: its header, and its bitmap files kept open for glyph reads.
// The file format is described in render/HBFFormat.h.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "render/HBFBitmapFile.h"

struct HBFBox {
    std::int16_t width;
    std::int16_t height;
    std::int16_t xOffset;
    std::int16_t yOffset;
};

struct HBFByte2Range {
    wce::BYTE first;
    wce::BYTE last;
};

struct HBFCodeRange {
    wce::WORD start;
    wce::WORD finish;
    HBFBitmapFile* bitmapFile;  // owned by the font
    wce::DWORD offset;          // of the start code's glyph in the bitmap file
    wce::DWORD firstGlyphNumber;
    bool sideways;  // stored column by column
    bool inverted;  // stored 0 = ink already; not inverted after reading
};

struct HBFFontFile {
    HBFBox bitmapBox{};
    HBFBox fontBox{};
    std::u16string fileName;
    std::vector<HBFByte2Range> byte2Ranges;  // ascending by first byte
    wce::DWORD byte2Count = 0;
    std::vector<std::unique_ptr<HBFCodeRange>> codeRanges;   // ascending, never overlapping
    std::vector<std::unique_ptr<HBFBitmapFile>> bitmapFiles;  // in order of first use
};

// Null when the font file cannot be opened (nothing shown) or is invalid (a message was shown).
HBFFontFile* OpenHBFFontFile(const wce::WCHAR* name);
// 0, or -1 when closing a bitmap file failed. Frees the font.
int CloseHBFFontFile(HBFFontFile* font);
// Fills buffer (ceil(width / 8) * height bytes) with the glyph: rows top first, the most
// significant bit leftmost, 0 = ink, 1 = paper. 0 on success, -1 on failure; a code outside the
// font fails without a message.
int ReadHBFGlyph(HBFFontFile* font, unsigned code, wce::BYTE* buffer);

// Glyph numbering, shared by the header parser and the glyph read.
bool GetHBFGlyphNumber(const HBFFontFile& font, unsigned code, wce::DWORD* glyphNumber);
unsigned GetHBFCodeOfGlyph(const HBFFontFile& font, wce::DWORD glyphNumber);
// Bytes of one stored glyph of the font's bitmap box, for ranges stored sideways or not.
wce::DWORD GetHBFGlyphSize(const HBFFontFile& font, bool sideways);
