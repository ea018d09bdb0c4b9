#pragma once
// Internal to the drawing layer.
// A font made from a LOGFONT: a FreeType face at the font's size, its metrics, and the glyphs
// rendered so far (each character is rendered once).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/gdi/Font.h"
#include "platform/gdi/engine/GdiObject.h"

namespace wce {

class GdiFont final : public GdiObject {
public:
    static constexpr HandleKind kKind = HandleKind::Font;

    struct Glyph {
        int left = 0;  // from the pen position to the first column
        int top = 0;   // rows above the baseline
        int width = 0;
        int height = 0;
        int advance = 0;
        std::vector<std::uint8_t> coverage;  // width x height, 0 (paper) to 255 (ink)
    };

    explicit GdiFont(const LOGFONT& font);
    ~GdiFont() override;

    // The device's system font: DejaVu Sans 11 pixels em, 13 pixels high.
    static LOGFONT SystemLogFont();

    const LOGFONT& LogFont() const { return m_logFont; }
    const TEXTMETRIC& Metrics() const { return m_metrics; }
    bool HasFace() const { return m_face != nullptr; }
    const std::string& FilePath() const { return m_path; }
    int UnderlinePosition() const { return m_underlinePosition; }  // rows below the baseline
    int LineThickness() const { return m_lineThickness; }

    const Glyph& GetGlyph(char32_t code);
    int Advance(char32_t code) { return GetGlyph(code).advance; }

private:
    void SetUpFace();
    void ComputeMetrics();
    void Render(char32_t code, Glyph& glyph);

    LOGFONT m_logFont;
    TEXTMETRIC m_metrics{};
    FT_Face m_face = nullptr;
    std::string m_path;
    bool m_synthesizeBold = false;
    bool m_antialiased = false;
    int m_underlinePosition = 1;
    int m_lineThickness = 1;
    std::array<std::unique_ptr<Glyph>, 128> m_ascii;
    std::unordered_map<char32_t, Glyph> m_others;
};

}  // namespace wce
