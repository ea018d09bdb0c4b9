#pragma once
// An HBF font read into memory: its header, and its bitmap files kept open for glyph reads.
// The file format is described in render/format/HBFFormat.h.
#include <string>

#include "platform/base/Types.h"
#include "render/HBFBitmapFile.h"
#include "render/HBFCodeRange.h"
#include "render/format/HBFFontModel.h"

struct HBFFontFile : HBFFontModel {
    std::u16string fileName;
    HBFCodeRangeList codeRanges;
    HBFBitmapFileList bitmapFiles;
};

// Null when the font file cannot be opened (nothing shown) or is invalid (a message was shown).
HBFFontFile* OpenHBFFontFile(const wce::WCHAR* name);
// 0, or -1 when closing a bitmap file failed. Frees the font.
int CloseHBFFontFile(HBFFontFile* font);
// Fills buffer (ceil(width / 8) * height bytes) with the glyph: rows top first, the most
// significant bit leftmost, 0 = ink, 1 = paper. 0 on success, -1 on failure; a code outside the
// font fails without a message.
int ReadHBFGlyph(HBFFontFile* font, unsigned code, wce::BYTE* buffer);
