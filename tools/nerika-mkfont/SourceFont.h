#pragma once
// A bitmap font (PCF or BDF, gzipped or not) read through FreeType, indexed by JIS X 0208 code.
//
// FreeType's PCF and BDF drivers give a font whose CHARSET_REGISTRY is not a Unicode one a
// single charmap with the encoding FT_ENCODING_NONE (platform 0, encoding 0) that is not
// selected when the face opens; its character codes are the font's own encodings, row byte *
// 256 + cell byte. So for a font whose registry (FT_Get_BDF_Charset_ID) is JISX0208.1983, as
// jiskan16 and jiskan24 with CHARSET_ENCODING "0", they are JIS codes, 0x2121 upward.
// FreeType's PCF driver opens .pcf.gz itself (through its gzip module); its BDF driver does not,
// so a gzipped BDF file is unpacked with zlib and handed over from memory.
#include <map>
#include <string>
#include <vector>

#include "tools/nerika-mkfont/SourceCellBox.h"

class SourceFont {
public:
    // Loads every glyph of the font into cells of one box; false with a reason on failure, also
    // when that box cannot be built (CheckCellBox), before any cell is made.
    bool Load(const std::string& path, std::string* error);

    const SourceCellBox& GetBox() const { return m_box; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetCharset() const { return m_charset; }
    int GetPointSize() const { return m_pointSize; }
    int GetResolutionX() const { return m_resolutionX; }
    int GetResolutionY() const { return m_resolutionY; }
    // JIS code -> the glyph in the cell box: rows top first, width / 8 bytes each, 1 = ink.
    std::map<unsigned, std::vector<unsigned char>>& GetGlyphs() { return m_glyphs; }
    const std::map<unsigned, std::vector<unsigned char>>& GetGlyphs() const { return m_glyphs; }

private:
    SourceCellBox m_box;
    std::string m_name;
    std::string m_charset;
    int m_pointSize = 0;
    int m_resolutionX = 75;
    int m_resolutionY = 75;
    std::map<unsigned, std::vector<unsigned char>> m_glyphs;
};
