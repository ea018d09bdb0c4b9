/*
 * Draws kanji from an outline font into cells that match a bitmap font. Load opens the face, FitTo
 * picks one pixel size and one origin for all kanji by comparing median ink boxes, and DrawKanji
 * copies single glyphs with those values. The calls must come in that order, since FitTo leaves
 * the chosen size set on the face for DrawKanji. Render leaves its bitmap in the face's single
 * glyph slot, so it must be read before the next Render.
 */
#include "tools/nerika-mkfont/OutlineFont.h"

#include <algorithm>
#include <climits>

#include "kanji/format/JisKanji.h"

namespace {

// Every this many kanji of the JIS list are measured to size and place the outline font.
constexpr std::size_t kSampleStep = 16;
// The outline font is drawn as large as it can be while at most one kanji in this many loses ink
// beyond the cell.
constexpr std::size_t kMaxOverflowShare = 50;

// Rounds down for negative values too: -3 gives -2, where plain division gives -1. The centring in
// FitTo thus rounds in the same direction on both sides of zero.
int FloorHalf(int value) {
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

// Takes a copy because nth_element reorders it. The list must not be empty, which the callers of
// MedianBox make sure of. An even count gives the upper of the two middle values: 1, 2, 3, 4 gives
// 3.
int Median(std::vector<int> values) {
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The leftmost pixel is the top bit of a byte: x = 10 is found in byte 1 of the row under the mask
// 0x20.
bool BitmapInk(const std::vector<unsigned char>& cell, int rowBytes, int x, int y) {
    return (cell[static_cast<std::size_t>(y * rowBytes + x / 8)] & (0x80 >> (x % 8))) != 0;
}

// The cast of the pitch needs a positive value, which Render has checked for any bitmap with rows.
bool SlotInk(const FT_Bitmap& bitmap, unsigned x, unsigned y) {
    return (bitmap.buffer[y * static_cast<unsigned>(bitmap.pitch) + x / 8] & (0x80 >> (x % 8))) != 0;
}

}  // namespace

bool OutlineFont::Load(const std::string& path, std::string* error) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        *error = "cannot start FreeType";
        return false;
    }
    // Owned from here on, so the failing returns below need no release of their own.
    m_library.reset(library);
    FT_Face face = nullptr;
    if (FT_New_Face(m_library.get(), path.c_str(), 0, &face) != 0) {
        *error = "cannot read " + path + " as a font";
        return false;
    }
    m_face.reset(face);
    if (!FT_IS_SCALABLE(face)) {
        *error = path + " is not an outline font";
        return false;
    }
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        *error = path + " has no Unicode charmap";
        return false;
    }
    return true;
}

bool OutlineFont::Render(unsigned jisCode) {
    const char32_t unicode = m_unicode.Convert(jisCode);
    // Index 0 is FreeType's missing glyph, so a code without a Unicode value takes the same path
    // as a character the font lacks.
    const FT_UInt index = unicode != 0 ? FT_Get_Char_Index(m_face.get(), unicode) : 0;
    if (index == 0 || FT_Load_Glyph(m_face.get(), index, FT_LOAD_TARGET_MONO) != 0 ||
        FT_Render_Glyph(m_face->glyph, FT_RENDER_MODE_MONO) != 0) {
        return false;
    }
    const FT_Bitmap& bitmap = m_face->glyph->bitmap;
    // A glyph without rows is blank but still counts as rendered. A positive pitch means that the
    // rows are stored from the top down, as SlotInk reads them.
    return bitmap.pixel_mode == FT_PIXEL_MODE_MONO && (bitmap.rows == 0 || bitmap.pitch > 0);
}

OutlineFont::InkBox OutlineFont::MedianBitmapBox(const SourceCellBox& box, const GlyphMap& glyphs) {
    const int rowBytes = static_cast<int>(box.width / 8);
    const int height = static_cast<int>(box.height);
    std::vector<InkBox> boxes;
    for (const auto& [code, cell] : glyphs) {
        // Only kanji are measured, since they are what the outline font will draw; kana and
        // punctuation would pull the median away from them.
        if (!kanjifile::IsJisKanjiCode(static_cast<std::uint16_t>(code)))
            continue;
        // Starts inside out, so that the first ink pixel sets all four edges. right and bottom lie
        // one past the last ink pixel, and right still holds INT_MIN when the glyph is blank.
        InkBox ink{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < rowBytes * 8; ++x) {
                if (!BitmapInk(cell, rowBytes, x, y))
                    continue;
                ink = InkBox{std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                             std::max(ink.bottom, y + 1)};
            }
        }
        if (ink.right != INT_MIN)
            boxes.push_back(ink);  // not blank
    }
    // Without any kanji to measure, the outline glyphs are fitted to the whole ink area of the
    // cell.
    if (boxes.empty())
        return InkBox{0, 0, static_cast<int>(box.inkWidth), height};
    return MedianBox(boxes);
}

bool OutlineFont::MeasureOutlineBoxes(int pixelSize, const std::vector<unsigned>& sample, std::vector<InkBox>* boxes) {
    boxes->clear();
    if (FT_Set_Pixel_Sizes(m_face.get(), 0, static_cast<FT_UInt>(pixelSize)) != 0)
        return false;
    for (unsigned code : sample) {
        if (!Render(code))
            continue;
        const FT_GlyphSlot slot = m_face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        InkBox ink{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (unsigned y = 0; y < bitmap.rows; ++y) {
            for (unsigned x = 0; x < bitmap.width; ++x) {
                if (!SlotInk(bitmap, x, y))
                    continue;
                const int column = slot->bitmap_left + static_cast<int>(x);
                // Rows are counted downwards from the baseline, so ink above it is negative: with
                // a bitmap_top of 20, the top row of the bitmap is row -20.
                const int row = static_cast<int>(y) - slot->bitmap_top;
                ink = InkBox{std::min(ink.left, column), std::min(ink.top, row), std::max(ink.right, column + 1),
                             std::max(ink.bottom, row + 1)};
            }
        }
        if (ink.right != INT_MIN)
            boxes->push_back(ink);
    }
    // Having no boxes counts as failure, which ends the search in FitTo and keeps MedianBox from
    // an empty list.
    return !boxes->empty();
}

OutlineFont::InkBox OutlineFont::MedianBox(const std::vector<InkBox>& boxes) {
    std::vector<int> lefts, tops, rights, bottoms;
    for (const InkBox& box : boxes) {
        lefts.push_back(box.left);
        tops.push_back(box.top);
        rights.push_back(box.right);
        bottoms.push_back(box.bottom);
    }
    // Each edge has its own median, so the result need not be the box of any one glyph, and a few
    // odd glyphs hardly move it.
    return InkBox{Median(lefts), Median(tops), Median(rights), Median(bottoms)};
}

bool OutlineFont::FitTo(const SourceCellBox& box, const GlyphMap& glyphs, std::string* error) {
    m_box = box;
    const int cellWidth = static_cast<int>(box.inkWidth);
    const int cellHeight = static_cast<int>(box.height);
    const InkBox target = MedianBitmapBox(box, glyphs);
    std::vector<unsigned> sample;
    const std::vector<std::uint16_t> codes = kanjifile::JisKanjiCodes();
    for (std::size_t i = 0; i < codes.size(); i += kSampleStep) {
        const char32_t unicode = m_unicode.Convert(codes[i]);
        // Kanji the outline font lacks are left out of the sample, so they are not rendered again
        // at every size.
        if (unicode != 0 && FT_Get_Char_Index(m_face.get(), unicode) != 0)
            sample.push_back(codes[i]);
    }
    // Stays 0 when not even the first size tried is accepted, which is reported as an error below.
    m_pixelSize = 0;
    // The search starts at half the smaller side of the target ink: 11 pixels for ink of 22 x 23.
    // It goes up to twice the cell height at most.
    std::vector<InkBox> boxes;
    // Ink grows with the size: the first size at which too many kanji overflow ends the search.
    for (int size = std::max(1, std::min(target.right - target.left, target.bottom - target.top) / 2);
         size <= 2 * cellHeight && MeasureOutlineBoxes(size, sample, &boxes); ++size) {
        const InkBox median = MedianBox(boxes);
        // The sum of two opposite edges is twice the centre, so half the difference of the sums
        // moves one centre onto the other. A target from 1 to 23 and a median from 2 to 20 give
        // (24 - 22) / 2 = 1.
        const int column = FloorHalf(target.left + target.right - median.left - median.right);
        const int row = FloorHalf(target.top + target.bottom - median.top - median.bottom);
        std::size_t overflowing = 0;
        for (const InkBox& ink : boxes) {
            overflowing += column + ink.left < 0 || column + ink.right > cellWidth || row + ink.top < 0 ||
                           row + ink.bottom > cellHeight;
        }
        // Multiplying avoids a rounded division: of 100 kanji, 2 may overflow (100 > 100 is
        // false), while 3 end the search. With fewer than 50 kanji, a single one ends it.
        if (overflowing * kMaxOverflowShare > boxes.size())
            break;
        m_pixelSize = size;
        m_originColumn = column;
        m_baselineRow = row;
    }
    if (m_pixelSize == 0) {
        *error = "the outline font has no kanji that fit a cell of " + std::to_string(box.width) + " x " +
                 std::to_string(box.height) + " pixels";
        return false;
    }
    // The face still has the last size tried, which may be the one that was rejected, so the
    // accepted size is set again.
    FT_Set_Pixel_Sizes(m_face.get(), 0, static_cast<FT_UInt>(m_pixelSize));
    return true;
}

bool OutlineFont::DrawKanji(unsigned jisCode, std::vector<unsigned char>* cell, int* clippedPixels) {
    *clippedPixels = 0;
    if (m_pixelSize == 0 || !Render(jisCode))
        return false;
    const int rowBytes = static_cast<int>(m_box.width / 8);
    const int width = static_cast<int>(m_box.inkWidth);
    const int height = static_cast<int>(m_box.height);
    cell->assign(static_cast<std::size_t>(rowBytes * height), 0);
    const FT_GlyphSlot slot = m_face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        for (unsigned x = 0; x < bitmap.width; ++x) {
            if (!SlotInk(bitmap, x, y))
                continue;
            const int column = m_originColumn + slot->bitmap_left + static_cast<int>(x);
            // The same baseline-relative row that was measured, moved by the fitted baseline: with
            // m_baselineRow 20 and bitmap_top 18, the top bitmap row lands in cell row 2.
            const int row = m_baselineRow - slot->bitmap_top + static_cast<int>(y);
            // The limit is the ink width and not the full row, so padding columns to the right of
            // it stay blank. Pixels outside are counted for the caller and dropped, and the rest
            // of the glyph is still drawn.
            if (column < 0 || column >= width || row < 0 || row >= height) {
                ++*clippedPixels;
                continue;
            }
            (*cell)[static_cast<std::size_t>(row * rowBytes + column / 8)] |=
                static_cast<unsigned char>(0x80 >> (column % 8));
        }
    }
    return true;
}
