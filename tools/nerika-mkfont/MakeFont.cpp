#include "tools/nerika-mkfont/MakeFont.h"

#include <cstdio>

#include "kanji/format/JisKanji.h"
#include "kanji/format/KanjiDataLayout.h"
#include "tools/nerika-mkfont/HBFFontWriter.h"
#include "tools/nerika-mkfont/OutlineFont.h"
#include "tools/radicalmap/RadicalStandIns.h"

namespace {

std::string Hex(unsigned code) {
    char text[12];
    std::snprintf(text, sizeof text, "0x%04X", code);
    return text;
}

// Puts twelve codes on a line. The first code also starts a new line, because the callers end
// their heading with a colon and no line break.
void ListCodes(std::ostream& log, const std::vector<unsigned>& codes) {
    for (std::size_t i = 0; i < codes.size(); ++i)
        log << (i % 12 == 0 ? "\n  " : " ") << Hex(codes[i]);
    log << "\n";
}

// Draws the kanji the font lacks from the outline font, before the stand-ins take their glyphs.
bool FillMissingKanji(SourceFont& font, const std::string& outlinePath, std::ostream& log, MakeFontReport* report) {
    OutlineFont outline;
    std::string error;
    // FitTo runs only when Load succeeded. It measures the glyphs the source font came with, as
    // nothing has been added to them yet.
    if (!outline.Load(outlinePath, &error) || !outline.FitTo(font.GetBox(), font.GetGlyphs(), &error)) {
        log << "nerika-mkfont: " << error << "\n";
        return false;
    }
    report->fillPixelSize = outline.GetPixelSize();
    std::vector<unsigned char> cell;
    // The list of missing codes is a separate vector, so adding glyphs to the font inside the loop
    // does not disturb it.
    for (unsigned code : FindMissingKanji(font)) {
        int clipped = 0;
        // A kanji the outline font cannot draw is passed over here and turns up again in the final
        // list of missing kanji.
        if (!outline.DrawKanji(code, &cell, &clipped))
            continue;
        font.GetGlyphs()[code] = cell;
        report->filledKanji.push_back(code);
        if (clipped > 0)
            log << "nerika-mkfont: " << Hex(code) << ": " << clipped << " pixels fell outside the cell\n";
    }
    return true;
}

}  // namespace

void ApplyRadicalStandIns(SourceFont& font, MakeFontReport* report) {
    auto& glyphs = font.GetGlyphs();
    for (const RadicalStandIn& standIn : RadicalStandIns()) {
        // An element equal to its code is a symbol or katakana that RADKFILE uses itself.
        if (standIn.element == standIn.code)
            continue;
        // An element of 0 counts as having no kanji and is handled like a kanji without a glyph:
        // the code is reported and keeps whatever glyph it had.
        auto kanji = standIn.element != 0 ? glyphs.find(standIn.element) : glyphs.end();
        if (kanji == glyphs.end()) {
            report->unmappedStandIns.push_back(standIn.code);
            continue;
        }
        // Inserting into a std::map leaves the iterator valid, so this may add a new code as well
        // as replace the glyph of an existing one.
        glyphs[standIn.code] = kanji->second;
    }
}

std::vector<unsigned> FindMissingKanji(const SourceFont& font) {
    std::vector<unsigned> missing;
    const auto& glyphs = font.GetGlyphs();
    for (unsigned code : kanjifile::JisKanjiCodes()) {
        if (glyphs.find(code) == glyphs.end())
            missing.push_back(code);
    }
    return missing;
}

int MakeFont(const std::string& source, const std::filesystem::path& outFont, std::ostream& log, MakeFontReport* report,
             const MakeFontOptions& options) {
    MakeFontReport localReport;
    // With a local report in place, the steps below can write to it without testing for null.
    if (report == nullptr)
        report = &localReport;
    SourceFont font;
    std::string error;
    if (!font.Load(source, &error)) {
        log << "nerika-mkfont: " << error << "\n";
        return 1;
    }
    if (!options.fillFrom.empty() && !FillMissingKanji(font, options.fillFrom, log, report))
        return 1;
    ApplyRadicalStandIns(font, report);
    report->missingKanji = FindMissingKanji(font);
    report->glyphCount = font.GetGlyphs().size();

    HBFFontDescription description;
    description.sourceName = std::filesystem::path(source).filename().string();
    description.codeScheme = font.GetCharset();
    description.fontName = font.GetName();
    description.pointSize = font.GetPointSize();
    description.resolutionX = font.GetResolutionX();
    description.resolutionY = font.GetResolutionY();
    description.box = font.GetBox();
    if (!HBFFontWriter().Write(outFont, description, font.GetGlyphs(), &error)) {
        log << "nerika-mkfont: " << error << "\n";
        return 1;
    }
    const SourceCellBox& box = font.GetBox();
    log << "nerika-mkfont: " << outFont.filename().string() << ": " << report->glyphCount << " glyphs of " << box.width
        << " x " << box.height << " from " << description.sourceName << " (" << description.codeScheme << ")\n";
    if (!report->filledKanji.empty()) {
        log << "nerika-mkfont: filled " << report->filledKanji.size() << " kanji from "
            << std::filesystem::path(options.fillFrom).filename().string() << ", drawn at " << report->fillPixelSize
            << " pixels:";
        ListCodes(log, report->filledKanji);
    }
    if (!report->unmappedStandIns.empty()) {
        log << "nerika-mkfont: radical stand-ins keeping their own glyph, no RADKFILE kanji to show:";
        ListCodes(log, report->unmappedStandIns);
    }
    if (!report->missingKanji.empty()) {
        log << "nerika-mkfont: " << report->missingKanji.size() << " of the " << kanjifile::kKanjiCount
            << " JIS X 0208 kanji have no glyph and will show as the substitute:";
        ListCodes(log, report->missingKanji);
    }
    return 0;
}
