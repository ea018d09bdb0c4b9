#include "tools/nerika-mkfont/HBFFontWriter.h"

#include <cstdio>

#include "render/HBFFormat.h"
#include "tools/host/AtomicFileWriter.h"

namespace {

unsigned GlyphNumber(unsigned code) {
    return (code >> 8) * (kJisByte2Last - kJisByte2First + 1) + ((code & 0xFF) - kJisByte2First);
}

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string Box(const char* keyword, int width, const SourceCellBox& box) {
    return std::string(keyword) + " " + std::to_string(width) + " " + std::to_string(box.height) + " " +
           std::to_string(box.xOffset) + " " + std::to_string(box.yOffset) + "\n";
}

}  // namespace

std::filesystem::path HBFFontWriter::BitmapPathFor(const std::filesystem::path& fontPath) {
    std::filesystem::path path = fontPath;
    return path.replace_extension(kBitmapFileExtension);
}

std::vector<HBFFontWriter::CodeRun> HBFFontWriter::CodeRuns(const GlyphMap& glyphs, std::size_t glyphSize) {
    std::vector<CodeRun> runs;
    unsigned long offset = 0;
    for (const auto& entry : glyphs) {
        const unsigned code = entry.first;
        // Glyph numbers run on from one row's last cell to the next row's first.
        if (!runs.empty() && GlyphNumber(code) == GlyphNumber(runs.back().finish) + 1) {
            runs.back().finish = code;
        } else {
            runs.push_back(CodeRun{code, code, offset});
        }
        offset += glyphSize;
    }
    return runs;
}

std::string HBFFontWriter::Header(const HBFFontDescription& description, const std::vector<CodeRun>& runs,
                                  std::size_t glyphCount, const std::string& bitmapName) {
    const SourceCellBox& box = description.box;
    std::string header;
    header += std::string(kHBFStartFont) + " 1.1\n";
    header += std::string(kHBFComment) + " Made by nerika-mkfont from " + description.sourceName + "\n";
    header += std::string(kHBFCodeScheme) + " " + description.codeScheme + "\n";
    header += std::string(kHBFFont) + " " + description.fontName + "\n";
    header += std::string(kHBFSize) + " " + std::to_string(description.pointSize) + " " +
              std::to_string(description.resolutionX) + " " + std::to_string(description.resolutionY) + "\n";
    header += Box(kHBFBitmapBoundingBox, box.width, box);
    header += Box(kHBFFontBoundingBox, box.inkWidth, box);
    header += std::string(kHBFChars) + " " + std::to_string(glyphCount) + "\n";
    header += std::string(kHBFStartByte2Ranges) + " 1\n";
    header += std::string(kHBFByte2Range) + " " + Hex(kJisByte2First, 2) + kHBFRangeSeparator +
              Hex(kJisByte2Last, 2) + "\n";
    header += std::string(kHBFEndByte2Ranges) + "\n";
    header += std::string(kHBFStartCodeRanges) + " " + std::to_string(runs.size()) + "\n";
    for (const CodeRun& run : runs) {
        header += std::string(kHBFCodeRange) + " " + Hex(run.start, 4) + kHBFRangeSeparator + Hex(run.finish, 4) +
                  " " + bitmapName + " " + std::to_string(run.offset) + "\n";
    }
    header += std::string(kHBFEndCodeRanges) + "\n";
    header += std::string(kHBFEndFont) + "\n";
    return header;
}

bool HBFFontWriter::Write(const std::filesystem::path& fontPath, const HBFFontDescription& description,
                          const GlyphMap& glyphs, std::string* error) const {
    const std::size_t glyphSize = static_cast<std::size_t>(description.box.width / 8 * description.box.height);
    std::string bitmaps;
    bitmaps.reserve(glyphs.size() * glyphSize);
    for (const auto& entry : glyphs) {
        if (entry.second.size() != glyphSize) {
            *error = "glyph " + Hex(entry.first, 4) + " does not fit the cell";
            return false;
        }
        bitmaps.append(entry.second.begin(), entry.second.end());
    }
    const std::filesystem::path bitmapPath = BitmapPathFor(fontPath);
    const std::string header =
        Header(description, CodeRuns(glyphs, glyphSize), glyphs.size(), bitmapPath.filename().string());

    host::AtomicFileWriter bitmapFile(bitmapPath);
    host::AtomicFileWriter fontFile(fontPath);
    // Both complete before either is renamed, the bitmap file first: a font file is only ever new
    // when its bitmaps are.
    const bool written = bitmapFile.Write(bitmaps) && fontFile.Write(header) && bitmapFile.Finish() &&
                         fontFile.Finish() && bitmapFile.Commit() && fontFile.Commit();
    if (!written) *error = !bitmapFile.Error().empty() ? bitmapFile.Error() : fontFile.Error();
    return written;
}
