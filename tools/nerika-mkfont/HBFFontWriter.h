#pragma once
// Writes an HBF font file and its one bitmap file (render/format/HBFFormat.h) from glyphs indexed by
// JIS X 0208 code: one byte-2 range 0x21-0x7E and a code range for each run of present codes, so
// that codes the font lacks stay outside every range and read as missing.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "render/format/HBFFontModel.h"
#include "tools/nerika-mkfont/SourceCellBox.h"

inline constexpr std::uint8_t kJisByte2First = 0x21;
inline constexpr std::uint8_t kJisByte2Last = 0x7E;
inline constexpr const char* kBitmapFileExtension = ".bin";

struct HBFFontDescription {
    std::string sourceName;  // for the comment line
    std::string codeScheme;
    std::string fontName;
    int pointSize = 0;
    int resolutionX = 75;
    int resolutionY = 75;
    SourceCellBox box;
};

class HBFFontWriter {
public:
    using GlyphMap = std::map<unsigned, std::vector<unsigned char>>;

    // Writes under temporary names and renames both files when both are complete. Writes nothing
    // for a cell that CheckCellBox refuses or a glyph outside JIS X 0208.
    bool Write(const std::filesystem::path& fontPath, const HBFFontDescription& description, const GlyphMap& glyphs,
               std::string* error) const;

    // The bitmap file beside the font file: same stem, kBitmapFileExtension.
    static std::filesystem::path BitmapPathFor(const std::filesystem::path& fontPath);

private:
    struct CodeRun {
        unsigned start;
        unsigned finish;
        unsigned long offset;
    };

    // The header model of the cell: the bitmap box, the font box of the ink width, the byte-2 range.
    static HBFFontModel Model(const SourceCellBox& box);
    // One run for each stretch of glyphs whose glyph numbers follow one another.
    static bool CodeRuns(const HBFFontModel& model, const GlyphMap& glyphs, std::vector<CodeRun>* runs,
                         std::string* error);
    static std::string Header(const HBFFontDescription& description, const HBFFontModel& model,
                              const std::vector<CodeRun>& runs, std::size_t glyphCount, const std::string& bitmapName);
};
