#pragma once
// nerika-mkfont's work: a bitmap font in, an HBF font with its bitmap file out.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tools/nerika-mkfont/SourceFont.h"

struct MakeFontOptions {
    // An outline font that draws the JIS X 0208 kanji the source lacks; empty for none.
    std::string fillFrom;
};

struct MakeFontReport {
    std::vector<unsigned> missingKanji;      // JIS codes of kanji without a glyph
    std::vector<unsigned> filledKanji;       // JIS codes of kanji drawn from the outline font
    std::vector<unsigned> unmappedStandIns;  // stand-in codes whose radical kanji has no glyph
    std::size_t glyphCount = 0;
    int fillPixelSize = 0;  // the size the outline font was drawn at
};

// Gives each radical stand-in code the glyph of the kanji it stands for.
void ApplyRadicalStandIns(SourceFont& font, MakeFontReport* report);
// The JIS X 0208 kanji that the font has no glyph for.
std::vector<unsigned> FindMissingKanji(const SourceFont& font);

// Reads source, writes outFont and its bitmap file; notes and errors go to log. Returns the
// process exit status: 0 when the font was written (missing kanji are reported, not fatal), 1
// when nothing was written.
int MakeFont(const std::string& source, const std::filesystem::path& outFont, std::ostream& log,
             MakeFontReport* report = nullptr, const MakeFontOptions& options = {});
