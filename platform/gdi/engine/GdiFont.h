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
        int left = 0;    // from the pen position to the first column
        int top = 0;     // rows above the baseline
        int width = 0;
        int height = 0;
        int advance = 0;
        std::vector<std::uint8_t> coverage;  // width x height, 0 (paper) to 255 (ink)
    };

    explicit GdiFont(const LOGFONT& font);
    ~GdiFont() override;

    // The device's system font: DejaVu Sans 11 pixels em, 13 pixels high.
    static LOGFONT SystemLogFont();

    const LOGFONT& LogFont() const { return logFont_; }
    const TEXTMETRIC& Metrics() const { return metrics_; }
    bool HasFace() const { return face_ != nullptr; }
    const std::string& FilePath() const { return path_; }
    int UnderlinePosition() const { return underlinePosition_; }  // rows below the baseline
    int LineThickness() const { return lineThickness_; }

    const Glyph& GetGlyph(char32_t code);
    int Advance(char32_t code) { return GetGlyph(code).advance; }

private:
    void SetUpFace();
    void ComputeMetrics();
    void Render(char32_t code, Glyph& glyph);

    LOGFONT logFont_;
    TEXTMETRIC metrics_{};
    FT_Face face_ = nullptr;
    std::string path_;
    bool synthesizeBold_ = false;
    bool antialiased_ = false;
    int underlinePosition_ = 1;
    int lineThickness_ = 1;
    std::array<std::unique_ptr<Glyph>, 128> ascii_;
    std::unordered_map<char32_t, Glyph> others_;
};

}  // namespace wce
