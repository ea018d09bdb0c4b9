/*
 * Turns a map of glyph bitmaps into a text header and one block of bitmaps laid end to end in code
 * order. Write checks the cell first, because Model narrows its numbers to 16 bits. CodeRuns then
 * works out the code ranges and their offsets, and Write appends the bitmaps in the same map
 * order, so the offsets in the header match the data. All of this happens in memory before the
 * file writers are made.
 */
#include "tools/nerika-mkfont/HBFFontWriter.h"

#include <cstdio>

#include "render/format/HBFFormat.h"
#include "tools/host/AtomicFileWriter.h"
#include "tools/nerika-mkfont/CellLimits.h"

namespace {

// digits is a minimum width, filled with zeros: 0x21 comes out as 0x21 with 2 digits and as 0x0021
// with 4.
std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string Box(const char* keyword, const HBFBox& box) {
    return std::string(keyword) + " " + std::to_string(box.width) + " " + std::to_string(box.height) + " " +
           std::to_string(box.xOffset) + " " + std::to_string(box.yOffset) + "\n";
}

}  // namespace

std::filesystem::path HBFFontWriter::BitmapPathFor(const std::filesystem::path& fontPath) {
    std::filesystem::path path = fontPath;
    // A font path of kanji.hbf gives kanji.bin; a path without an extension gets this one added.
    return path.replace_extension(kBitmapFileExtension);
}

HBFFontModel HBFFontWriter::Model(const SourceCellBox& box) {
    HBFFontModel model;
    // The cell was checked against the 16-bit box.
    model.bitmapBox = HBFBox{static_cast<std::int16_t>(box.width), static_cast<std::int16_t>(box.height),
                             static_cast<std::int16_t>(box.xOffset), static_cast<std::int16_t>(box.yOffset)};
    model.fontBox = model.bitmapBox;
    // The two boxes differ only in width: the bitmap box keeps the full cell, the font box the ink
    // width.
    model.fontBox.width = static_cast<std::int16_t>(box.inkWidth);
    AddHBFByte2Range(model, HBFByte2Range{kJisByte2First, kJisByte2Last});
    return model;
}

bool HBFFontWriter::CodeRuns(const HBFFontModel& model, const GlyphMap& glyphs, std::vector<CodeRun>* runs,
                             std::string* error) {
    const std::size_t glyphSize = GetHBFGlyphSize(model, false);
    unsigned long offset = 0;
    // Means nothing until the first run exists, which is why the test below asks for a run before
    // it compares numbers.
    std::uint32_t previousNumber = 0;
    // The map yields codes in ascending order, which the comparison with the previous number
    // depends on. With glyphs of 72 bytes, the codes 0x2121, 0x2122 and 0x2124 give a run
    // 0x2121-0x2122 at offset 0 and a run 0x2124-0x2124 at offset 144.
    for (const auto& entry : glyphs) {
        const unsigned code = entry.first;
        std::uint32_t number = 0;
        if (!GetHBFGlyphNumber(model, code, &number)) {
            *error = "glyph " + Hex(code, 4) + " is not a JIS X 0208 code";
            return false;
        }
        // Glyph numbers run on from one row's last cell to the next row's first.
        if (!runs->empty() && number == previousNumber + 1) {
            runs->back().finish = code;
        } else {
            runs->push_back(CodeRun{code, code, offset});
        }
        previousNumber = number;
        // Moves on for each glyph and not for absent codes, since the bitmap file leaves no gaps
        // for them.
        offset += glyphSize;
    }
    return true;
}

std::string HBFFontWriter::Header(const HBFFontDescription& description, const HBFFontModel& model,
                                  const std::vector<CodeRun>& runs, std::size_t glyphCount,
                                  const std::string& bitmapName) {
    using namespace hbf;
    std::string header;
    header += std::string(kStartFont) + " 1.1\n";
    header += std::string(kComment) + " Made by nerika-mkfont from " + description.sourceName + "\n";
    header += std::string(kCodeScheme) + " " + description.codeScheme + "\n";
    header += std::string(kFont) + " " + description.fontName + "\n";
    header += std::string(kSize) + " " + std::to_string(description.pointSize) + " " +
              std::to_string(description.resolutionX) + " " + std::to_string(description.resolutionY) + "\n";
    header += Box(kBitmapBoundingBox, model.bitmapBox);
    header += Box(kFontBoundingBox, model.fontBox);
    header += std::string(kChars) + " " + std::to_string(glyphCount) + "\n";
    header += std::string(kStartByte2Ranges) + " " + std::to_string(model.byte2Ranges.size()) + "\n";
    for (const HBFByte2Range& range : model.byte2Ranges) {
        header += std::string(kByte2Range) + " " + Hex(range.first, 2) + kRangeSeparator + Hex(range.last, 2) + "\n";
    }
    header += std::string(kEndByte2Ranges) + "\n";
    header += std::string(kStartCodeRanges) + " " + std::to_string(runs.size()) + "\n";
    for (const CodeRun& run : runs) {
        header += std::string(kCodeRange) + " " + Hex(run.start, 4) + kRangeSeparator + Hex(run.finish, 4) + " " +
                  bitmapName + " " + std::to_string(run.offset) + "\n";
    }
    header += std::string(kEndCodeRanges) + "\n";
    header += std::string(kEndFont) + "\n";
    return header;
}

bool HBFFontWriter::Write(const std::filesystem::path& fontPath, const HBFFontDescription& description,
                          const GlyphMap& glyphs, std::string* error) const {
    if (!CheckCellBox(description.box, error))
        return false;
    const HBFFontModel model = Model(description.box);
    const std::size_t glyphSize = GetHBFGlyphSize(model, false);
    std::vector<CodeRun> runs;
    if (!CodeRuns(model, glyphs, &runs, error))
        return false;
    std::string bitmaps;
    bitmaps.reserve(glyphs.size() * glyphSize);
    for (const auto& entry : glyphs) {
        // CodeRuns counted every glyph as glyphSize bytes, so a single bitmap of another length
        // would shift all the glyphs after it away from their offsets.
        if (entry.second.size() != glyphSize) {
            *error = "glyph " + Hex(entry.first, 4) + " does not fit the cell";
            return false;
        }
        bitmaps.append(entry.second.begin(), entry.second.end());
    }
    const std::filesystem::path bitmapPath = BitmapPathFor(fontPath);
    // Only the file name of the bitmap file goes into the header, so the text does not depend on
    // the output directory.
    const std::string header = Header(description, model, runs, glyphs.size(), bitmapPath.filename().string());

    host::AtomicFileWriter bitmapFile(bitmapPath);
    host::AtomicFileWriter fontFile(fontPath);
    // Both complete before either is renamed, the bitmap file first: a font file is only ever new
    // when its bitmaps are.
    const bool written = bitmapFile.Write(bitmaps) && fontFile.Write(header) && bitmapFile.Finish() &&
                         fontFile.Finish() && bitmapFile.Commit() && fontFile.Commit();
    // The chain stops at the first step that fails, so the font file's error is used only when the
    // bitmap file has none.
    if (!written)
        *error = !bitmapFile.Error().empty() ? bitmapFile.Error() : fontFile.Error();
    return written;
}
