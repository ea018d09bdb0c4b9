/*
 * Finds a font file, then measures text or draws it into a mask. The face is set to the text size
 * times kS, so one pixel of a glyph bitmap is exactly one subsample of the mask. Measure and Draw
 * add up kerning, advances and tracking alike, which lets DrawCentred derive its starting point
 * from Measure. Open must have returned true before the other calls, and although those are const,
 * they change the size and glyph slot of the shared face.
 */
#include "tools/nerika-mkpictures/FontFace.h"

#include <cmath>

namespace {

const char* const kFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                    "/usr/share/fonts/TTF"};

constexpr int kS = Mask::kSubsamples;

}  // namespace

bool FontFace::Open(const std::string& fileName) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    m_library.reset(library);
    for (const char* folder : kFontFolders) {
        const std::filesystem::path path = std::filesystem::path(folder) / fileName;
        // With an error code, exists does not throw, so a folder that cannot be examined is simply
        // passed over. A file that FreeType refuses also lets the search go on.
        std::error_code error;
        if (!std::filesystem::exists(path, error))
            continue;
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &face) == 0) {
            m_face.reset(face);
            m_path = path;
            return true;
        }
    }
    return false;
}

float FontFace::Measure(const std::string& text, float pixelSize, float tracking) const {
    FT_Face face = m_face.get();
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::lround(pixelSize * kS)));
    float width = 0;
    FT_UInt previous = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<unsigned char>(text[i]));
        if (previous != 0 && FT_HAS_KERNING(face)) {
            FT_Vector kerning;
            FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kerning);
            // FreeType gives 1/64 pixels of the enlarged face; 1280 units are 20 subsamples, or 5
            // picture pixels.
            width += static_cast<float>(kerning.x) / 64 / kS;
        }
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING) == 0)
            width += static_cast<float>(face->glyph->advance.x) / 64 / kS;
        if (i + 1 < text.size())
            width += tracking;
        previous = glyph;
    }
    return width;
}

void FontFace::Draw(Mask& mask, const std::string& text, float x, float baseline, float pixelSize,
                    float tracking) const {
    FT_Face face = m_face.get();
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::lround(pixelSize * kS)));
    float penX = x * kS;  // in subsamples
    const int baseY = static_cast<int>(std::lround(baseline * kS));
    FT_UInt previous = 0;
    for (char ch : text) {
        const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<unsigned char>(ch));
        if (previous != 0 && FT_HAS_KERNING(face)) {
            FT_Vector kerning;
            FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kerning);
            penX += static_cast<float>(kerning.x) / 64;
        }
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // The pen stays fractional and is rounded only for placing each glyph, so rounding errors
        // do not add up along the text.
        const int left = static_cast<int>(std::lround(penX)) + slot->bitmap_left;
        // bitmap_top counts upwards from the baseline, while mask rows count downwards.
        const int top = baseY - slot->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                // A subsample is only on or off, so FreeType's grey is cut at half; smooth edges
                // come from averaging the subsamples later.
                if (bitmap.buffer[row * bitmap.pitch + column] >= 128)
                    mask.SetSubsample(left + static_cast<int>(column), top + static_cast<int>(row));
            }
        }
        penX += static_cast<float>(slot->advance.x) / 64 + tracking * kS;
        previous = glyph;
    }
}

void FontFace::DrawCentred(Mask& mask, const std::string& text, float centreX, float baseline, float pixelSize,
                           float tracking) const {
    Draw(mask, text, centreX - Measure(text, pixelSize, tracking) / 2, baseline, pixelSize, tracking);
}
