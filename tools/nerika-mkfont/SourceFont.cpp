/*
 * Reads a bitmap font through FreeType and turns its JIS X 0208 characters into cells of one
 * common size. Load opens the file, rejects fonts of another kind or character set, and selects
 * the font's own charmap before listing the characters. It then goes through them twice: the first
 * pass widens one Extent over all glyphs, from which CellBox derives the cell, and the second
 * draws each glyph into that cell. FreeType keeps the loaded glyph in the face's single slot, so
 * Widen and CellImage must each run right after their LoadGlyph.
 */
#include "tools/nerika-mkfont/SourceFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H

#include <strings.h>
#include <zlib.h>
#include <algorithm>
#include <cstdint>
#include <memory>

#include "tools/nerika-mkfont/CellLimits.h"
#include "tools/nerika-mkfont/FreeTypeHandles.h"

namespace {

// Compared as a prefix and without regard to case, so a registry such as JISX0208.1983 matches.
constexpr const char* kJisRegistry = "JISX0208";

// FreeType unpacks gzipped PCF files itself but not gzipped BDF files: those are unpacked here.
bool ReadGzipped(const std::string& path, std::vector<unsigned char>* bytes) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    // gzopen also opens plain files and would pass their bytes through unchanged; gzdirect returns
    // 0 only for gzip data.
    const bool gzipped = gzdirect(file) == 0;
    bytes->clear();
    unsigned char chunk[65536];
    int read = 0;
    while (gzipped && (read = gzread(file, chunk, sizeof chunk)) > 0)
        bytes->insert(bytes->end(), chunk, chunk + read);
    // gzread returns 0 at the end and -1 on an error. read is also 0 when the loop never ran, so
    // gzipped is tested again.
    const bool complete = gzipped && read == 0;
    gzclose(file);
    return complete && !bytes->empty();
}

// The row is not masked, so a code above 0xFFFF fails too: 0x3021 gives row 0x30 and cell 0x21 and
// passes, while 0x13021 gives row 0x130 and does not.
bool IsJisCode(FT_ULong code) {
    const FT_ULong row = code >> 8;
    const FT_ULong cell = code & 0xFF;
    return row >= 0x21 && row <= 0x7E && cell >= 0x21 && cell <= 0x7E;
}

// BDF integers may be signed or unsigned (cardinal), and both are taken; a missing property or an
// atom gives the fallback.
int IntegerProperty(FT_Face face, const char* name, int fallback) {
    BDF_PropertyRec property;
    if (FT_Get_BDF_Property(face, name, &property) != 0)
        return fallback;
    if (property.type == BDF_PROPERTY_TYPE_INTEGER)
        return static_cast<int>(property.u.integer);
    if (property.type == BDF_PROPERTY_TYPE_CARDINAL)
        return static_cast<int>(property.u.cardinal);
    return fallback;
}

// Returns a copy, because the atom's text belongs to the face and the name is kept after the face
// is closed.
std::string AtomProperty(FT_Face face, const char* name) {
    BDF_PropertyRec property;
    if (FT_Get_BDF_Property(face, name, &property) != 0 || property.type != BDF_PROPERTY_TYPE_ATOM ||
        property.u.atom == nullptr) {
        return {};
    }
    return property.u.atom;
}

// The extent of the glyphs loaded in the face's slot, in pixels from the origin, y upward; wide
// enough for any value a source can give, so that the cell is checked before it is made.
struct Extent {
    // The limits start inverted, so the first glyph with ink replaces them all. If no glyph has
    // ink they stay, and the min and max in CellBox discard them.
    std::int64_t left = INT64_MAX;
    std::int64_t right = INT64_MIN;
    std::int64_t top = INT64_MIN;
    std::int64_t bottom = INT64_MAX;
    std::int64_t advance = 0;
};

bool LoadGlyph(FT_Face face, FT_UInt index, std::string* error) {
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) {
        *error = "cannot load glyph " + std::to_string(index);
        return false;
    }
    const FT_GlyphSlot slot = face->glyph;
    // CellImage tests single bits and steps from row to row by an unsigned pitch, so other pixel
    // modes and bottom-up bitmaps must be turned away here.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP || slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO ||
        (slot->bitmap.rows > 0 && slot->bitmap.pitch <= 0)) {
        *error = "glyph " + std::to_string(index) + " is not a one-bit bitmap";
        return false;
    }
    return true;
}

void Widen(Extent* extent, FT_GlyphSlot slot) {
    const std::int64_t left = slot->bitmap_left;
    const std::int64_t top = slot->bitmap_top;
    // A blank glyph, such as the space, has no ink box and counts only through its advance.
    if (slot->bitmap.width > 0 && slot->bitmap.rows > 0) {
        extent->left = std::min(extent->left, left);
        extent->right = std::max(extent->right, left + std::int64_t{slot->bitmap.width});
        extent->top = std::max(extent->top, top);
        extent->bottom = std::min(extent->bottom, top - std::int64_t{slot->bitmap.rows});
    }
    // FreeType gives advances in 1/64 pixel; 1024 >> 6 is 16 pixels.
    extent->advance = std::max(extent->advance, std::int64_t{slot->advance.x >> 6});
}

// The cell holds every glyph's ink, the widest advance, and the ascent and descent of the font.
SourceCellBox CellBox(Extent extent, FT_Face face) {
    const std::int64_t ascent = face->size->metrics.ascender >> 6;
    const std::int64_t descent = face->size->metrics.descender >> 6;  // negative
    // The origin column is kept inside the cell, so left is at most 0. Ink from -1 to 16 makes
    // inkWidth 17 and width (17 + 7) / 8 * 8 = 24.
    const std::int64_t left = std::min(std::int64_t{0}, extent.left);
    const std::int64_t right = std::max(extent.advance, extent.right);
    const std::int64_t top = std::max(ascent, extent.top);
    const std::int64_t bottom = std::min(descent, extent.bottom);
    SourceCellBox box;
    box.inkWidth = std::max(std::int64_t{1}, right - left);
    box.width = (box.inkWidth + 7) / 8 * 8;  // rows are copied as whole bytes
    box.height = std::max(std::int64_t{1}, top - bottom);
    box.xOffset = left;
    box.yOffset = bottom;
    return box;
}

// Needs a box that covers the glyph's ink, as x and y are not checked against the cell. With
// yOffset -2 and height 16, cellTop is 14, and a glyph whose bitmap_top is 12 starts at cell row
// 2.
std::vector<unsigned char> CellImage(const SourceCellBox& box, FT_GlyphSlot slot) {
    const int rowBytes = static_cast<int>(box.width / 8);
    const int cellTop = static_cast<int>(box.yOffset + box.height);
    std::vector<unsigned char> cell(static_cast<std::size_t>(rowBytes * box.height), 0);
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // The pitch may include padding bytes, so rows are found by it and not by the width.
        const unsigned char* source = bitmap.buffer + row * static_cast<unsigned>(bitmap.pitch);
        const int y = cellTop - slot->bitmap_top + static_cast<int>(row);
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const int x = slot->bitmap_left - static_cast<int>(box.xOffset) + static_cast<int>(column);
            if ((source[column / 8] & (0x80 >> (column % 8))) == 0)
                continue;
            cell[static_cast<std::size_t>(y * rowBytes + x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
    }
    return cell;
}

}  // namespace

bool SourceFont::Load(const std::string& path, std::string* error) {
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        *error = "cannot start FreeType";
        return false;
    }
    // Locals are destroyed in reverse order: the face, declared last, goes before the unpacked
    // bytes and the library it depends on.
    FreeTypeLibrary library(rawLibrary);
    FT_Face rawFace = nullptr;
    std::vector<unsigned char> unpacked;  // must outlive the face
    // FreeType tries the file first; unpacking is only the second attempt. FT_New_Memory_Face
    // reads from the buffer without copying it.
    if (FT_New_Face(library.get(), path.c_str(), 0, &rawFace) != 0 &&
        (!ReadGzipped(path, &unpacked) ||
         FT_New_Memory_Face(library.get(), unpacked.data(), static_cast<FT_Long>(unpacked.size()), 0, &rawFace) != 0)) {
        *error = "cannot read " + path + " as a font";
        return false;
    }
    FreeTypeFace face(rawFace);
    // Only the first of the font's fixed sizes is used; selecting it also sets the metrics from
    // which CellBox takes ascent and descent.
    if (!FT_HAS_FIXED_SIZES(face) || FT_IS_SCALABLE(face) || FT_Select_Size(face.get(), 0) != 0) {
        *error = path + " is not a bitmap font";
        return false;
    }
    const char* encoding = nullptr;
    const char* registry = nullptr;
    if (FT_Get_BDF_Charset_ID(face.get(), &encoding, &registry) != 0 || registry == nullptr) {
        *error = path + " names no character set";
        return false;
    }
    m_charset = std::string(registry) + "-" + (encoding != nullptr ? encoding : "");
    if (strncasecmp(registry, kJisRegistry, std::char_traits<char>::length(kJisRegistry)) != 0) {
        *error = path + " is not a JIS X 0208 font (" + m_charset + ")";
        return false;
    }
    FT_CharMap fontCharmap = nullptr;
    for (int i = 0; i < face->num_charmaps; ++i) {
        if (face->charmaps[i]->encoding == FT_ENCODING_NONE)
            fontCharmap = face->charmaps[i];
    }
    // FT_Get_First_Char and FT_Get_Next_Char walk the selected charmap, so this must come before
    // the characters are listed.
    if (fontCharmap == nullptr || FT_Set_Charmap(face.get(), fontCharmap) != 0) {
        *error = path + " has no charmap of its own encodings";
        return false;
    }
    m_name = AtomProperty(face.get(), "FONT");
    if (m_name.empty() && face->family_name != nullptr)
        m_name = face->family_name;
    // POINT_SIZE is in tenths of a point and is rounded: 164 gives 16, 165 gives 17. Without it
    // the pixel height stands in, so 16 pixels become 160 and then 16.
    m_pointSize = (IntegerProperty(face.get(), "POINT_SIZE", face->available_sizes[0].height * 10) + 5) / 10;
    m_resolutionX = IntegerProperty(face.get(), "RESOLUTION_X", 75);
    m_resolutionY = IntegerProperty(face.get(), "RESOLUTION_Y", 75);

    std::vector<std::pair<FT_ULong, FT_UInt>> characters;
    FT_UInt index = 0;
    // The end is marked by glyph index 0, not by the code. Characters outside the JIS range are
    // left out here, so they cannot enlarge the cell.
    for (FT_ULong code = FT_Get_First_Char(face.get(), &index); index != 0;
         code = FT_Get_Next_Char(face.get(), code, &index)) {
        if (IsJisCode(code))
            characters.emplace_back(code, index);
    }
    if (characters.empty()) {
        *error = path + " holds no JIS X 0208 character";
        return false;
    }
    Extent extent;
    for (const auto& [code, glyphIndex] : characters) {
        if (!LoadGlyph(face.get(), glyphIndex, error))
            return false;
        Widen(&extent, face->glyph);
    }
    m_box = CellBox(extent, face.get());
    std::string problem;
    // Has to precede CellImage, which narrows the box's 64-bit sizes to int.
    if (!CheckCellBox(m_box, &problem)) {
        *error = path + ": " + problem;
        return false;
    }
    m_glyphs.clear();
    for (const auto& [code, glyphIndex] : characters) {
        if (!LoadGlyph(face.get(), glyphIndex, error))
            return false;
        m_glyphs[static_cast<unsigned>(code)] = CellImage(m_box, face->glyph);
    }
    return true;
}
