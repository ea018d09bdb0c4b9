/*
 * Opens an HBF font and reads single glyphs from its bitmap files. OpenHBFFontFile lets the parser
 * fill the font's code ranges and bitmap file list, and the caller keeps the result until
 * CloseHBFFontFile. ReadHBFGlyph turns a code into a glyph number and that into a file position,
 * then delivers rows of pixels with 0 as ink, however the glyph was stored.
 */
#include "render/HBFFontFile.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/CFileHandle.h"
#include "platform/base/Time.h"
#include "platform/files/Files.h"
#include "render/HBFHeaderParser.h"
#include "render/HBFMessage.h"

using namespace wce;

namespace {

// Wait before the one retry of a failed seek.
constexpr DWORD kSeekRetryDelay = 250;

const HBFCodeRange* FindCodeRange(const HBFFontFile& font, unsigned code) {
    const auto& ranges = font.codeRanges;
    // Ranges ascend and never overlap: the last one starting at or before the code is the only
    // one that may hold it.
    auto after = std::upper_bound(ranges.begin(), ranges.end(), code,
                                  [](unsigned c, const std::unique_ptr<HBFCodeRange>& r) { return c < r->start; });
    if (after == ranges.begin())
        return nullptr;
    const HBFCodeRange* range = std::prev(after)->get();
    // The code may fall into a gap: with ranges 0x2121..0x217E and 0x3021..0x307E, 0x2F00 finds
    // the first range but lies past its finish.
    return code <= range->finish ? range : nullptr;
}

bool Seek(HANDLE file, DWORD position) {
    return SetFilePointer(file, static_cast<LONG>(position), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
}

bool ReadBytes(HANDLE file, BYTE* buffer, DWORD count) {
    DWORD read = 0;
    // ReadFile also succeeds at the end of the file with fewer bytes, so the count is compared
    // too.
    return ReadFile(file, buffer, count, &read, nullptr) && read == count;
}

// Columns of ceil(height / 8) bytes, the most significant bit the top pixel, into rows.
bool ReadSidewaysGlyph(const HBFFontFile& font, HANDLE file, BYTE* buffer) {
    const int width = font.bitmapBox.width;
    const int height = font.bitmapBox.height;
    const DWORD rowBytes = (static_cast<DWORD>(width) + 7) / 8;
    // Cleared first because the loop only sets bits.
    std::memset(buffer, 0, rowBytes * static_cast<DWORD>(height));
    for (int x = 0; x < width; ++x) {
        BYTE column = 0;
        for (int y = 0; y < height; ++y) {
            if (y % 8 == 0 && !ReadBytes(file, &column, 1))
                return false;
            // Pixel x = 10, y = 9 is bit 0x40 of its column's second byte and goes to bit 0x20 of
            // byte 1 in row 9.
            if (column & (0x80 >> (y % 8)))
                buffer[y * rowBytes + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        }
    }
    return true;
}

}  // namespace

HBFFontFile* OpenHBFFontFile(const WCHAR* name) {
    CFileHandle file;
    if (name == nullptr || !file.Open(name))
        return nullptr;
    std::unique_ptr<HBFFontFile> font(new (std::nothrow) HBFFontFile);
    if (!font) {
        ShowHBFMessage(kHBFMessageCaption, u"can't allocate HBF structure");
        return nullptr;
    }
    font->fileName = name;
    HBFHeaderParser parser(file.GetHandle(), font->fileName, *font, font->codeRanges, font->bitmapFiles);
    if (!parser.Parse()) {
        // Closes the bitmap files opened before the parser failed; release keeps the font from
        // being deleted twice.
        CloseHBFFontFile(font.release());
        return nullptr;
    }
    return font.release();
}

// Files are closed by hand to collect failures; one failure does not stop the rest, and the font
// is deleted either way.
int CloseHBFFontFile(HBFFontFile* font) {
    if (font == nullptr)
        return 0;
    int result = 0;
    for (std::unique_ptr<HBFBitmapFile>& file : font->bitmapFiles) {
        if (!file->Close())
            result = -1;
    }
    delete font;
    return result;
}

int ReadHBFGlyph(HBFFontFile* font, unsigned code, BYTE* buffer) {
    DWORD glyphNumber = 0;
    // A code the font lacks gives -1 without a message, so the caller can quietly try a
    // substitute.
    if (font == nullptr || !GetHBFGlyphNumber(*font, code, &glyphNumber))
        return -1;
    const HBFCodeRange* range = FindCodeRange(*font, code);
    if (range == nullptr)
        return -1;
    const DWORD glyphSize = GetHBFGlyphSize(*font, range->sideways);
    // With offset 1000, first glyph number 94 and 32 bytes per glyph, glyph 96 starts at 1000 + 2
    // * 32 = 1064.
    const DWORD position = range->offset + (glyphNumber - range->firstGlyphNumber) * glyphSize;
    HANDLE file = range->bitmapFile->GetHandle();
    if (!Seek(file, position)) {
        Sleep(kSeekRetryDelay);
        if (!Seek(file, position)) {
            ShowHBFMessage(kHBFMessageCaption, u"seek error on code 0x%04x", code);
            return -1;
        }
    }
    bool read = range->sideways ? ReadSidewaysGlyph(*font, file, buffer) : ReadBytes(file, buffer, glyphSize);
    if (!read) {
        ShowHBFMessage(kHBFMessageCaption, u"read error on code 0x%04x", code);
        return -1;
    }
    if (!range->inverted) {
        // The buffer holds rows by now, so the row-wise size counts even for a sideways glyph: 12
        // x 16 pixels take 32 bytes as rows but 24 as columns.
        const DWORD bytes = GetHBFGlyphSize(*font, false);
        for (DWORD i = 0; i < bytes; ++i)
            buffer[i] = static_cast<BYTE>(~buffer[i]);
    }
    return 0;
}
