/*
 * Turns a LOGFONT into a sized FreeType face, text metrics and glyph coverage maps. The
 * constructor opens the face before computing metrics, because the metrics are read from the face
 * and the same step sets the pixel size that Render relies on. GetGlyph renders a character on
 * first use and keeps the result for the font's life. Without a face, built-in proportions supply
 * the metrics, and glyphs are blank but still advance by the average width.
 */
#include "platform/gdi/engine/GdiFont.h"

#include <algorithm>
#include <cmath>

#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include "platform/gdi/engine/FontEngine.h"

namespace wce {

namespace {

constexpr LONG kSystemFontEm = 11;         // pixels; gives a 13-pixel cell like the device's font
constexpr FT_Fixed kItalicShear = 0x3333;  // 0.2 in 16.16

// Pitch sits in the low two bits and family in the high four. If neither says fixed, the face name
// decides, so "Courier New" matches whatever its case.
bool IsFixedFace(const LOGFONT& font) {
    if ((font.lfPitchAndFamily & 0x03) == FIXED_PITCH)
        return true;
    if ((font.lfPitchAndFamily & 0xF0) == FF_MODERN)
        return true;
    // Stops at LF_FACESIZE when the name has no terminator.
    std::u16string name(font.lfFaceName, std::find(font.lfFaceName, font.lfFaceName + LF_FACESIZE, u'\0'));
    for (char16_t& c : name)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return name.find(u"courier") != std::u16string::npos || name.find(u"mono") != std::u16string::npos;
}

int Round(double value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

LOGFONT GdiFont::SystemLogFont() {
    LOGFONT font{};
    font.lfHeight = -kSystemFontEm;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    const char16_t name[] = u"DejaVu Sans";
    // The end of the array includes the terminating zero, so that is copied too.
    std::copy(std::begin(name), std::end(name), font.lfFaceName);
    return font;
}

GdiFont::GdiFont(const LOGFONT& font) : GdiObject(kKind), m_logFont(font) {
    m_antialiased = font.lfQuality == ANTIALIASED_QUALITY || font.lfQuality == CLEARTYPE_QUALITY;
    SetUpFace();
    ComputeMetrics();
}

GdiFont::~GdiFont() {
    if (m_face != nullptr)
        FT_Done_Face(m_face);
}

void GdiFont::SetUpFace() {
    // Weights from 600 up use the bold file; 500 stays regular.
    const bool bold = m_logFont.lfWeight >= FW_SEMIBOLD;
    const auto family = IsFixedFace(m_logFont) ? FontEngine::Family::SansMono : FontEngine::Family::Sans;
    m_face = FontEngine::Get().OpenFace(family, bold, &m_synthesizeBold, &m_path);
    if (m_face == nullptr)
        return;
    if (m_logFont.lfItalic) {
        // Shifts each point right by 0.2 of its height, so one 10 pixels above the baseline moves
        // 2. FreeType applies this whenever a glyph is loaded.
        FT_Matrix shear{0x10000, kItalicShear, 0, 0x10000};
        FT_Set_Transform(m_face, &shear, nullptr);
    }
}

void GdiFont::ComputeMetrics() {
    TEXTMETRIC& tm = m_metrics;
    tm.tmWeight = m_logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : m_logFont.lfWeight;
    tm.tmItalic = m_logFont.lfItalic;
    tm.tmUnderlined = m_logFont.lfUnderline;
    tm.tmStruckOut = m_logFont.lfStrikeOut;
    tm.tmCharSet = m_logFont.lfCharSet;
    tm.tmFirstChar = u' ';
    tm.tmLastChar = 0xFFFD;
    tm.tmDefaultChar = u'?';
    tm.tmBreakChar = u' ';
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmPitchAndFamily = IsFixedFace(m_logFont) ? FF_MODERN : (FF_SWISS | 0x02 /* variable */);

    // Proportions in font units for when there is no face; the average width also serves a face
    // that gives none.
    double upem = 2048, winAscent = 1901, winDescent = 483, averageWidth = 1038;
    if (m_face != nullptr) {
        upem = m_face->units_per_EM;
        winAscent = m_face->ascender;
        // FreeType's descender is negative below the baseline, while the descent here is a
        // positive distance.
        winDescent = -m_face->descender;
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2)); os2 != nullptr) {
            winAscent = os2->usWinAscent;
            winDescent = os2->usWinDescent;
            if (os2->xAvgCharWidth > 0)
                averageWidth = os2->xAvgCharWidth;
        }
    }
    // Height < 0 is the em; > 0 the whole cell; 0 the system font's size.
    double em = kSystemFontEm;
    // With the built-in proportions, a cell height of 16 gives 16 * 2048 / 2384 = 13.7, so an em
    // of 14. Ascent then rounds to 13 and descent to 3, which add up to 16 again.
    if (m_logFont.lfHeight < 0)
        em = -m_logFont.lfHeight;
    else if (m_logFont.lfHeight > 0)
        em = m_logFont.lfHeight * upem / (winAscent + winDescent);
    const int emPixels = std::max(1, Round(em));
    double emWidth = emPixels;
    // lfWidth asks for an average character width: 8 gives 8 * 2048 / 1038 = 15.8, so an em 16
    // pixels wide. Zero or less keeps the font's natural proportions.
    if (m_logFont.lfWidth > 0)
        emWidth = m_logFont.lfWidth * upem / averageWidth;
    const int emWidthPixels = std::max(1, Round(emWidth));

    tm.tmAscent = Round(winAscent * emPixels / upem);
    tm.tmDescent = Round(winDescent * emPixels / upem);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - emPixels);
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = std::max(1, Round(averageWidth * emWidthPixels / upem));
    tm.tmMaxCharWidth = tm.tmAveCharWidth * 2;
    tm.tmOverhang = 0;
    if (m_face == nullptr)
        return;

    // Must come before size->metrics is read below and before any glyph is rendered.
    FT_Set_Pixel_Sizes(m_face, static_cast<FT_UInt>(emWidthPixels), static_cast<FT_UInt>(emPixels));
    tm.tmMaxCharWidth = std::max<LONG>(tm.tmAveCharWidth, static_cast<LONG>(m_face->size->metrics.max_advance >> 6));
    m_lineThickness = std::max(1, Round(m_face->underline_thickness * emPixels / upem));
    // Negated because FreeType counts positions below the baseline as negative.
    m_underlinePosition = std::max(1, Round(-m_face->underline_position * emPixels / upem));
    // Keeps the underline inside the cell: with a descent of 3, position 3 moves up to 2.
    if (m_underlinePosition >= tm.tmDescent)
        m_underlinePosition = std::max<LONG>(1, tm.tmDescent - 1);
}

// The returned reference stays valid as the cache grows, since neither the owned ASCII glyphs nor
// the map's elements move. A glyph that fails to render is kept as it is and not tried again.
const GdiFont::Glyph& GdiFont::GetGlyph(char32_t code) {
    if (code < 128) {
        std::unique_ptr<Glyph>& slot = m_ascii[code];
        if (!slot) {
            slot = std::make_unique<Glyph>();
            Render(code, *slot);
        }
        return *slot;
    }
    auto found = m_others.find(code);
    if (found != m_others.end())
        return found->second;
    Glyph& glyph = m_others[code];
    Render(code, glyph);
    return glyph;
}

void GdiFont::Render(char32_t code, Glyph& glyph) {
    if (m_face == nullptr) {
        glyph.advance = m_metrics.tmAveCharWidth;
        return;
    }
    // Control characters (tab, carriage return) show nothing and take the room of a space,
    // rather than the missing-glyph box.
    if (code < 0x20) {
        // Recurses one level only, because a space is not below 0x20.
        glyph.advance = GetGlyph(U' ').advance;
        return;
    }
    const FT_UInt index = FT_Get_Char_Index(m_face, code);
    // Hinting is chosen to match the render mode used below.
    const FT_Int32 target = m_antialiased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
    // A failed load leaves the glyph empty with an advance of 0.
    if (FT_Load_Glyph(m_face, index, FT_LOAD_DEFAULT | target) != 0)
        return;
    FT_GlyphSlot slot = m_face->glyph;
    FT_Pos extraAdvance = 0;
    if (m_synthesizeBold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // One twenty-fourth of the em, in 1/64 pixels: an 11-pixel em is 704, giving 29, or about
        // 0.45 pixel. Strokes thicken sideways only, and the advance grows equally so letters keep
        // their gaps.
        const FT_Pos strength = FT_MulFix(m_face->units_per_EM, m_face->size->metrics.y_scale) / 24;
        FT_Outline_EmboldenXY(&slot->outline, strength, 0);
        extraAdvance = strength;
    }
    // Adding 32 rounds 1/64 pixels to the nearest whole one: 395 gives 6 and 420 gives 7. Set
    // before rendering, so it survives a failure there.
    glyph.advance = static_cast<int>((slot->advance.x + extraAdvance + 32) >> 6);
    if (FT_Render_Glyph(slot, m_antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
        return;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
    for (int y = 0; y < glyph.height; ++y) {
        // Rows are stepped by pitch, as they may be padded beyond the glyph's width.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        std::uint8_t* out = glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width;
        for (int x = 0; x < glyph.width; ++x) {
            // Mono rows pack eight pixels a byte, leftmost in the high bit: x = 10 tests 0x20 in
            // byte 1. Widening to 0 or 255 gives both modes the same coverage format.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else
                out[x] = row[x];
        }
    }
}

}  // namespace wce
