#pragma once
// An outline font (TrueType or OpenType, read through FreeType) drawn in one bit into the cells
// of a bitmap font, for the kanji that the bitmap font lacks.
//
// Placement: the bitmap font's kanji lie, for the most part, in one box of the cell (the median of
// their ink boxes, edge by edge; the whole cell when the font has no kanji). Every outline glyph
// is shifted by the one offset that centres the median ink box of the outline kanji on that box,
// so the outline kanji keep their own design within the em and sit where the bitmap kanji sit; the
// pixel size is the largest at which at most one kanji in 50 of a sample loses ink beyond the cell.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "tools/nerika-mkfont/FreeTypeHandles.h"
#include "tools/nerika-mkfont/JisToUnicode.h"
#include "tools/nerika-mkfont/SourceCellBox.h"

class OutlineFont {
public:
    using GlyphMap = std::map<unsigned, std::vector<unsigned char>>;

    // A scalable font with a Unicode charmap; false with a reason otherwise.
    bool Load(const std::string& path, std::string* error);
    // Sizes and places the outline kanji for the cells of box, after the kanji among glyphs (the
    // bitmap font's, rows top first, box.width / 8 bytes a row, 1 = ink).
    bool FitTo(const SourceCellBox& box, const GlyphMap& glyphs, std::string* error);
    // The kanji of the JIS code drawn into a cell of the box, 1 = ink; false when the font has no
    // glyph for it. clippedPixels counts the ink that fell outside the cell and was dropped.
    bool DrawKanji(unsigned jisCode, std::vector<unsigned char>* cell, int* clippedPixels);

    int GetPixelSize() const { return m_pixelSize; }

private:
    // Half-open, in pixels: columns from the left, rows downward.
    struct InkBox {
        int left;
        int top;
        int right;
        int bottom;
    };

    // Loads and renders the glyph of the JIS code in one bit at the current size.
    bool Render(unsigned jisCode);
    // The ink boxes of the sample kanji at a pixel size, from their origin and baseline.
    bool MeasureOutlineBoxes(int pixelSize, const std::vector<unsigned>& sample, std::vector<InkBox>* boxes);
    // Edge by edge.
    static InkBox MedianBox(const std::vector<InkBox>& boxes);
    static InkBox MedianBitmapBox(const SourceCellBox& box, const GlyphMap& glyphs);

    FreeTypeLibrary m_library;
    FreeTypeFace m_face;  // after the library
    JisToUnicode m_unicode;
    SourceCellBox m_box;
    int m_pixelSize = 0;
    int m_originColumn = 0;  // where each glyph's origin goes in the cell
    int m_baselineRow = 0;
};
