// nerika-mkfont: BDF fonts written here, built into HBF fonts and read back with the reader.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kanji/format/JisKanji.h"
#include "kanji/format/KanjiDataLayout.h"
#include "render/CHBFBitmapFont.h"
#include "render/HBFFontFile.h"
#include "tests/support/RenderTestSupport.h"
#include "tools/host/RunTool.h"
#include "tools/nerika-mkfont/CellLimits.h"
#include "tools/nerika-mkfont/HBFFontWriter.h"
#include "tools/nerika-mkfont/MakeFont.h"
#include "tools/radicalmap/RadicalStandIns.h"

namespace {

// The test fonts' glyphs are 12 x 12 with the origin 2 pixels above the bottom; every code has
// a pattern of its own.
bool Ink(unsigned code, int x, int y) {
    // Bdf draws with this and ExpectedCell checks with it, so both must use the same x, y and
    // code. For 0x3021 (12321, remainder 2 by 97) the top row starts with 2, 9, 5 and 1, so pixels
    // 0 and 3 are ink. Consecutive code numbers never share a pattern, so a glyph read from the
    // place next to its own is noticed.
    return (x * 7 + y * 3 + static_cast<int>(code % 97)) % 11 < 4;
}

// 0x2121 is a small 4 x 4 block standing on the baseline 2 pixels from the left edge.
constexpr unsigned kSmallGlyph = 0x2121;

// What a test changes in the full source font. The codes in omitted get no glyph at all, and
// registry goes into both the font name and the CHARSET_REGISTRY property. omitted has to stay the
// first member, as BdfOptions{{0x7425}} fills it by position.
struct BdfOptions {
    std::set<unsigned> omitted;
    std::string registry = "JISX0208.1983";
};

std::set<unsigned> SourceCodes() {
    std::set<unsigned> codes;
    for (unsigned code : kanjifile::JisKanjiCodes())
        codes.insert(code);
    codes.insert(kSmallGlyph);
    codes.insert(0x2129);
    for (const RadicalStandIn& standIn : RadicalStandIns())
        codes.insert(standIn.code);
    return codes;
}

// Writes a complete BDF font as text. The codes are settled before the header, because its CHARS
// line must give the number of glyphs that follow.
std::string Bdf(const BdfOptions& options = {}) {
    std::set<unsigned> codes = SourceCodes();
    for (unsigned code : options.omitted)
        codes.erase(code);
    std::ostringstream bdf;
    bdf << "STARTFONT 2.1\nFONT -Test-Fixed-Medium-R-Normal--12-120-75-75-C-120-" << options.registry << "-0\n"
        << "SIZE 12 75 75\nFONTBOUNDINGBOX 12 12 0 -2\nSTARTPROPERTIES 4\n"
        << "CHARSET_REGISTRY \"" << options.registry << "\"\nCHARSET_ENCODING \"0\"\n"
        << "FONT_ASCENT 10\nFONT_DESCENT 2\nENDPROPERTIES\nCHARS " << codes.size() << "\n";
    // Four hex digits, the newline and the terminating zero need six bytes. bits never goes above
    // 0xFFF0, so %04X does not grow past four digits.
    char row[8];
    for (unsigned code : codes) {
        // The glyph name is in hex but ENCODING must be decimal, hence the switch back to std::dec
        // before it.
        bdf << "STARTCHAR c" << std::hex << code << std::dec << "\nENCODING " << code
            << "\nSWIDTH 1000 0\nDWIDTH 12 0\n";
        if (code == kSmallGlyph) {
            // A hollow square: full rows at the top and bottom, and only the two outer pixels in
            // the rows between. Its own small box tests that the tool moves a glyph to its place
            // in the common cell.
            bdf << "BBX 4 4 2 0\nBITMAP\nF0\n90\n90\nF0\nENDCHAR\n";
            continue;
        }
        bdf << "BBX 12 12 0 -2\nBITMAP\n";
        for (int y = 0; y < 12; ++y) {
            unsigned bits = 0;
            // The leftmost pixel is the highest bit. Twelve pixels use bits 15 to 4, and the low
            // four bits pad the row to two bytes.
            for (int x = 0; x < 12; ++x) {
                if (Ink(code, x, y))
                    bits |= 0x8000u >> x;
            }
            std::snprintf(row, sizeof row, "%04X\n", bits);
            bdf << row;
        }
        bdf << "ENDCHAR\n";
    }
    bdf << "ENDFONT\n";
    return bdf.str();
}

// The glyph of code as the reader returns it from the built font: 16 x 12 cells, 0 = ink.
std::vector<wce::BYTE> ExpectedCell(unsigned code) {
    // Two bytes for each of 12 rows. The cell starts as all paper and ink clears bits, the reverse
    // of the BDF rows, where a set bit is ink.
    std::vector<wce::BYTE> cell(24, 0xFF);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // The cell has 10 rows above the baseline and 2 below. The small glyph stands on the
            // baseline and is 4 high, so it takes rows 6 to 9, and its x offset of 2 puts it in
            // columns 2 to 5. Only the outline of that square is ink.
            const bool ink = code == kSmallGlyph
                                 ? (y >= 6 && y < 10 && x >= 2 && x < 6 && (y == 6 || y == 9 || x == 2 || x == 5))
                                 : Ink(code, x, y);
            if (ink)
                cell[static_cast<std::size_t>(y * 2 + x / 8)] &= static_cast<wce::BYTE>(~(0x80 >> (x % 8)));
        }
    }
    return cell;
}

// A font of a few glyphs with their own BBX lines (width, height, x and y offset), each inked in
// its top left pixel only, so that even a huge box is a small file.
struct TinyGlyph {
    unsigned code;
    // long, so that sizes and offsets beyond 16 bits reach the source text unchanged.
    long width;
    long height;
    long xOffset;
    long yOffset;
};

// Writes a BDF font with only the given glyphs. The header stays at 16 x 16 whatever the glyphs
// say, so a size that gets refused comes from the BBX lines alone.
std::string TinyBdf(const std::vector<TinyGlyph>& glyphs) {
    std::ostringstream bdf;
    bdf << "STARTFONT 2.1\nFONT -Test-Tiny-Medium-R-Normal--16-160-75-75-C-160-JISX0208.1983-0\n"
        << "SIZE 16 75 75\nFONTBOUNDINGBOX 16 16 0 -2\nSTARTPROPERTIES 4\nCHARSET_REGISTRY \"JISX0208.1983\"\n"
        << "CHARSET_ENCODING \"0\"\nFONT_ASCENT 14\nFONT_DESCENT 2\nENDPROPERTIES\nCHARS " << glyphs.size() << "\n";
    for (const TinyGlyph& glyph : glyphs) {
        bdf << "STARTCHAR c" << std::hex << glyph.code << std::dec << "\nENCODING " << glyph.code
            << "\nSWIDTH 1000 0\nDWIDTH 16 0\nBBX " << glyph.width << " " << glyph.height << " " << glyph.xOffset << " "
            << glyph.yOffset << "\nBITMAP\n";
        // A row has (width + 7) / 8 bytes of two hex digits each, and "80" is the first byte. A
        // width of 257 needs 33 bytes, so 64 zeros follow. The width must be at least 1, as the
        // count of zeros would be negative for 0.
        const std::string row = "80" + std::string(static_cast<std::size_t>((glyph.width + 7) / 8 * 2 - 2), '0');
        for (long y = 0; y < glyph.height; ++y)
            bdf << (y == 0 ? row : std::string(row.size(), '0')) << "\n";
        bdf << "ENDCHAR\n";
    }
    bdf << "ENDFONT\n";
    return bdf.str();
}

// Used in place from the system. FillFromOutlineTest skips its tests when it is absent, and one of
// them looks for the file name ipag.ttf in the log, so the two must change together.
const char* const kOutlineFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds a font in a temporary device folder and reads it back. A test calls Make, then Load, then
// Read. Make writes to Fonts/gen.hbf below the device root, which is the file Load opens as
// \Fonts\gen.hbf.
class MakeFontTest : public ::testing::Test {
protected:
    // The destructor's body runs before the members are destroyed, so the font is closed while the
    // device folder still exists.
    ~MakeFontTest() override { CloseHBFFontFile(m_font); }

    // Returns the status of MakeFont: 0 when the font was built, 1 when it was refused. The source
    // is written to the same file each time, so a test may call this repeatedly.
    int Make(const std::string& sourceBytes, const MakeFontOptions& options = {}) {
        const std::filesystem::path source = m_device.Write("src/source.bdf", sourceBytes);
        std::filesystem::create_directories(m_device.Root() / "Fonts");
        // The log and the report start empty on each call, so a message found afterwards belongs
        // to this run. Tests that call MakeFont directly add to the log they have.
        m_log.str("");
        m_report = MakeFontReport{};
        return MakeFont(source.string(), m_device.Root() / "Fonts" / "gen.hbf", m_log, &m_report, options);
    }
    // Nothing of the built font, not even a temporary file, is in the folder.
    void ExpectNothingWritten() {
        for (const char* name : {"gen.hbf", "gen.bin", "gen.hbf.tmp", "gen.bin.tmp"}) {
            EXPECT_FALSE(std::filesystem::exists(m_device.Root() / "Fonts" / name)) << name;
        }
    }
    // The fixture owns the font and closes it at the end. A second call would replace m_font
    // without closing the first, so a test loads once.
    HBFFontFile* Load() {
        m_font = OpenHBFFontFile(u"\\Fonts\\gen.hbf");
        return m_font;
    }
    // The buffer holds 12 rows of two bytes, so this is only for fonts with 16 x 12 cells. It
    // starts as zeros, which is all ink, so a read that writes nothing cannot pass for blank
    // paper.
    std::vector<wce::BYTE> Read(unsigned code) {
        std::vector<wce::BYTE> buffer(24, 0);
        EXPECT_EQ(ReadHBFGlyph(m_font, code, buffer.data()), 0) << std::hex << code;
        return buffer;
    }

    TemporaryDevice m_device;
    HBFMessages m_messages;
    std::ostringstream m_log;
    MakeFontReport m_report;
    HBFFontFile* m_font = nullptr;
};

// Level 1 fills rows 0x30 to 0x4E with 94 kanji each and has 51 more in row 0x4F: 31 * 94 + 51 =
// 2965, so its last index is 2964. Level 2 has 36 full rows and 6 more, 3390, which makes 6355 in
// all.
TEST_F(MakeFontTest, TheKanjiTableHasTheLevelsOfJisX0208) {
    const std::vector<std::uint16_t> codes = kanjifile::JisKanjiCodes();
    EXPECT_EQ(codes.size(), kanjifile::kKanjiCount);
    EXPECT_EQ(codes.front(), 0x3021u);
    EXPECT_EQ(codes[2964], 0x4F53u);  // the last of level 1
    EXPECT_EQ(codes[2965], 0x5021u);
    EXPECT_EQ(codes.back(), 0x7426u);
}

TEST_F(MakeFontTest, BuildsAFontTheReaderLoads) {
    ASSERT_EQ(Make(Bdf()), 0) << m_log.str();
    EXPECT_TRUE(m_report.missingKanji.empty());
    ASSERT_NE(Load(), nullptr) << testing::PrintToString(m_messages.Get());
    EXPECT_EQ(m_font->bitmapBox.width, 16);  // 12 rounded up to whole bytes
    EXPECT_EQ(m_font->bitmapBox.height, 12);
    EXPECT_EQ(m_font->bitmapBox.xOffset, 0);
    EXPECT_EQ(m_font->bitmapBox.yOffset, -2);
    // The font box keeps the real width of 12, while the bitmap box has the padded one.
    EXPECT_EQ(m_font->fontBox.width, 12);
    ASSERT_EQ(m_font->byte2Ranges.size(), 1u);
    EXPECT_EQ(m_font->byte2Ranges[0].first, 0x21);
    EXPECT_EQ(m_font->byte2Ranges[0].last, 0x7E);
    // ASSERT stops at the first wrong glyph; thousands of kanji could fail alike.
    for (unsigned code : kanjifile::JisKanjiCodes())
        ASSERT_EQ(Read(code), ExpectedCell(code)) << std::hex << code;
    EXPECT_EQ(Read(kSmallGlyph), ExpectedCell(kSmallGlyph));
    EXPECT_EQ(Read(0x2129), ExpectedCell(0x2129));
    wce::BYTE buffer[24];
    EXPECT_EQ(ReadHBFGlyph(m_font, 0x2122, buffer), -1);  // absent codes lie outside every range
    EXPECT_EQ(ReadHBFGlyph(m_font, 0x7427, buffer), -1);
    // Asking for an absent code is an ordinary answer of -1 and gives no message.
    EXPECT_TRUE(m_messages.Get().empty());
    EXPECT_FALSE(std::filesystem::exists(m_device.Root() / "Fonts" / "gen.hbf.tmp"));
    EXPECT_FALSE(std::filesystem::exists(m_device.Root() / "Fonts" / "gen.bin.tmp"));
}

TEST_F(MakeFontTest, RadicalStandInsShowTheKanjiRadkfileUses) {
    ASSERT_EQ(Make(Bdf()), 0) << m_log.str();
    ASSERT_NE(Load(), nullptr);
    std::vector<unsigned> unmapped;
    for (const RadicalStandIn& standIn : RadicalStandIns()) {
        const unsigned shown = standIn.element != 0 ? standIn.element : standIn.code;
        EXPECT_EQ(Read(standIn.code), ExpectedCell(shown)) << std::hex << standIn.code;
        if (standIn.element == 0)
            unmapped.push_back(standIn.code);
    }
    // Compared as vectors, so the report must list the codes in the order of the table.
    EXPECT_EQ(m_report.unmappedStandIns, unmapped);
}

TEST_F(MakeFontTest, ReportsTheKanjiWithoutAGlyph) {
    BdfOptions options;
    // The first kanji, the last of level 1 and the last of all, where ranges begin and end.
    // Missing kanji do not fail the build: the status is still 0, and the codes are reported in
    // ascending order.
    options.omitted = {0x3021, 0x4F53, 0x7426};
    ASSERT_EQ(Make(Bdf(options)), 0) << m_log.str();
    EXPECT_EQ(m_report.missingKanji, (std::vector<unsigned>{0x3021, 0x4F53, 0x7426}));
    EXPECT_NE(m_log.str().find("3 of the 6355 JIS X 0208 kanji have no glyph"), std::string::npos) << m_log.str();
    EXPECT_NE(m_log.str().find("0x3021 0x4F53 0x7426"), std::string::npos) << m_log.str();
    ASSERT_NE(Load(), nullptr);
    wce::BYTE buffer[24];
    EXPECT_EQ(ReadHBFGlyph(m_font, 0x3021, buffer), -1);
    // The kanji after a gap must still find its own bitmap, so a missing glyph may not shift those
    // behind it.
    EXPECT_EQ(Read(0x3022), ExpectedCell(0x3022));
}

TEST_F(MakeFontTest, ReadsGzippedFonts) {
    const std::string bdf = Bdf();
    ASSERT_EQ(Make(bdf), 0) << m_log.str();
    const std::string plain = ReadFile(m_device.Root() / "Fonts" / "gen.bin");

    const std::filesystem::path gzipped = m_device.Root() / "src" / "source.bdf.gz";
    gzFile out = gzopen(gzipped.string().c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(gzwrite(out, bdf.data(), static_cast<unsigned>(bdf.size())), static_cast<int>(bdf.size()));
    gzclose(out);
    // Without this the comparison below could pass on the file left by the first run.
    std::filesystem::remove(m_device.Root() / "Fonts" / "gen.bin");
    // Called directly, because Make would write the source as plain text. The bitmap file has to
    // be the same byte for byte.
    ASSERT_EQ(MakeFont(gzipped.string(), m_device.Root() / "Fonts" / "gen.hbf", m_log, &m_report), 0) << m_log.str();
    EXPECT_EQ(ReadFile(m_device.Root() / "Fonts" / "gen.bin"), plain);
}

TEST_F(MakeFontTest, RefusesWhatItCannotBuildAndLeavesNoFiles) {
    BdfOptions latin;
    // The glyphs and their codes are the same as ever; the registry alone makes the tool refuse
    // the font.
    latin.registry = "ISO8859";
    EXPECT_EQ(Make(Bdf(latin)), 1);
    EXPECT_NE(m_log.str().find("is not a JIS X 0208 font"), std::string::npos) << m_log.str();
    EXPECT_EQ(Make("not a font\n"), 1);
    EXPECT_NE(m_log.str().find("as a font"), std::string::npos) << m_log.str();
    ExpectNothingWritten();

    const std::filesystem::path source = m_device.Write("src/ok.bdf", Bdf());
    // The target's folder does not exist and is not created, so here it is the writing that fails,
    // after a source that can be read.
    EXPECT_EQ(MakeFont(source.string(), m_device.Root() / "absent" / "gen.hbf", m_log), 1);
    EXPECT_NE(m_log.str().find("cannot write"), std::string::npos) << m_log.str();
}

TEST_F(MakeFontTest, TheToolTakesASourceAndATarget) {
    const std::string tool = std::string(NERIKA_BIN_DIR) + "/nerika-mkfont";
    const std::filesystem::path source = m_device.Write("src/ok.bdf", Bdf());
    const std::filesystem::path target = m_device.Root() / "out.hbf";
    // Status 2 is for wrong arguments and 1 for a font that cannot be built. In the second call
    // the only path belongs to --fill-from, which leaves no source or target.
    EXPECT_EQ(host::RunTool({{tool}}).exitStatus, 2);
    EXPECT_EQ(host::RunTool({{tool, "--fill-from", source.string()}}).exitStatus, 2);
    const host::ToolResult run = host::RunTool({{tool, source.string(), target.string()}});
    EXPECT_EQ(run.exitStatus, 0) << run.error << run.err;
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_TRUE(std::filesystem::exists(HBFFontWriter::BitmapPathFor(target)));

    // A cell the header cannot hold: refused with a non-zero status before anything is written.
    const std::filesystem::path wide = m_device.Write("src/wide.bdf", TinyBdf({{0x3021, 85536, 1, 0, 0}}));
    const std::filesystem::path refused = m_device.Root() / "refused.hbf";
    EXPECT_EQ(host::RunTool({{tool, wide.string(), refused.string()}}).exitStatus, 1);
    EXPECT_FALSE(std::filesystem::exists(refused));
    EXPECT_FALSE(std::filesystem::exists(HBFFontWriter::BitmapPathFor(refused)));
}

TEST(CellLimitsTest, CellsMustFitTheHeaderBoxAndTheDrawingLimit) {
    struct Case {
        SourceCellBox box;    // width, height, x offset, y offset, ink width
        const char* problem;  // empty when the cell can be built
    };
    // Widths are rounded up to whole bytes, so an ink width of 257 comes with a width of 264. The
    // header box is signed: 64008 is below 65536 and still refused, as is an offset of 32768. Cut
    // to 16 bits, 85536 would become 20000 and look possible. It is also above 256, but the
    // message is the header's, so that check decides first. An empty box is refused with the same
    // message.
    const Case cases[] = {
        {{16, 16, 0, -2, 16}, ""},
        {{256, 256, -128, -128, 256}, ""},
        {{8, 1, 0, 0, 1}, ""},
        {{264, 16, 0, -2, 257}, "is larger than the 256 x 256 pixels the fonts draw"},
        {{16, 257, 0, -2, 16}, "is larger than the 256 x 256 pixels the fonts draw"},
        {{85536, 16, 0, -2, 85536}, "does not fit the 16-bit box of an HBF header"},
        {{64008, 16, -32000, 0, 64001}, "does not fit the 16-bit box of an HBF header"},
        {{16, 16, 0, -40000, 16}, "does not fit the 16-bit box of an HBF header"},
        {{16, 16, 32768, 0, 16}, "does not fit the 16-bit box of an HBF header"},
        {{16, 0, 0, 0, 16}, "does not fit the 16-bit box of an HBF header"},
    };
    for (const Case& c : cases) {
        std::string problem;
        const bool fits = CheckCellBox(c.box, &problem);
        const std::string box = std::to_string(c.box.width) + "x" + std::to_string(c.box.height) + " at " +
                                std::to_string(c.box.xOffset) + "," + std::to_string(c.box.yOffset);
        // An empty problem text marks a case that must fit, so the same line checks both kinds.
        EXPECT_EQ(fits, *c.problem == 0) << box << ": " << problem;
        if (*c.problem != 0) {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << box << ": " << problem;
        }
    }
}

// Sources whose glyph boxes make a cell too large, refused before a cell is made or a file written
// (the offsets case once made a 3.1 GB bitmap file from a 533-byte source).
TEST_F(MakeFontTest, RefusesCellsTooLargeBeforeWritingAnything) {
    struct Case {
        const char* name;
        std::vector<TinyGlyph> glyphs;
        const char* message;
    };
    // The cell has to hold all glyphs at their offsets, so small glyphs can still make a huge one.
    // Two single pixels at 32000 and -32000 span 64001 pixels each way, although neither glyph is
    // large by itself.
    const Case cases[] = {
        {"huge width", {{0x3021, 85536, 1, 0, 0}}, "does not fit the 16-bit box of an HBF header"},
        {"huge offsets",
         {{0x3021, 1, 1, 32000, 32000}, {0x3022, 1, 1, -32000, -32000}},
         "does not fit the 16-bit box of an HBF header"},
        {"wider than drawn", {{0x3021, 257, 16, 0, -2}}, "is larger than the 256 x 256 pixels the fonts draw"},
        {"taller than drawn", {{0x3021, 16, 300, 0, -2}}, "is larger than the 256 x 256 pixels the fonts draw"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Make(TinyBdf(c.glyphs)), 1) << c.name;
        EXPECT_NE(m_log.str().find(c.message), std::string::npos) << c.name << ": " << m_log.str();
        // Checked after each case, so a file left by one source is not blamed on the next.
        ExpectNothingWritten();
    }
}

// The largest cell the tool builds is one the bitmap font opens and draws.
TEST_F(MakeFontTest, BuildsTheLargestCellTheFontsDraw) {
    ASSERT_EQ(Make(TinyBdf({{0x3021, 256, 256, 0, -2}})), 0) << m_log.str();
    ASSERT_NE(Load(), nullptr) << testing::PrintToString(m_messages.Get());
    EXPECT_EQ(m_font->bitmapBox.width, 256);
    EXPECT_EQ(m_font->bitmapBox.height, 256);
    // 256 pixels are 32 bytes a row, for 256 rows. Read's buffer of 24 bytes is too small for this
    // cell.
    std::vector<wce::BYTE> glyph(32 * 256);
    ASSERT_EQ(ReadHBFGlyph(m_font, 0x3021, glyph.data()), 0);
    // TinyBdf inks one pixel in each glyph, so any other count means that padding or paper was
    // turned into ink.
    EXPECT_EQ(InkPixels(glyph), 1);
    CHBFBitmapFont font(u"\\Fonts\\gen.hbf");
    EXPECT_TRUE(font.IsOpen());
}

// Adds an outline font from which MakeFont draws the kanji the bitmap source lacks. Tests pass
// m_fill as the options of Make.
class FillFromOutlineTest : public MakeFontTest {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test's body from running, so no test sees m_fill without its
        // font.
        if (!std::filesystem::exists(kOutlineFont)) {
            GTEST_SKIP() << kOutlineFont << " is missing (fonts-ipafont-gothic)";
        }
        m_fill.fillFrom = kOutlineFont;
    }
    MakeFontOptions m_fill;
};

TEST_F(FillFromOutlineTest, DrawsTheKanjiTheSourceLacksAndSaysWhich) {
    BdfOptions options;
    options.omitted = {0x3021, 0x7425};
    ASSERT_EQ(Make(Bdf(options), m_fill), 0) << m_log.str();
    EXPECT_EQ(m_report.filledKanji, (std::vector<unsigned>{0x3021, 0x7425}));
    EXPECT_TRUE(m_report.missingKanji.empty());
    EXPECT_NE(m_log.str().find("filled 2 kanji from ipag.ttf, drawn at "), std::string::npos) << m_log.str();
    EXPECT_NE(m_log.str().find("0x3021 0x7425"), std::string::npos) << m_log.str();
    // A kanji that was filled is not also logged as lacking a glyph.
    EXPECT_EQ(m_log.str().find("no glyph"), std::string::npos) << m_log.str();
    ASSERT_NE(Load(), nullptr);
    for (unsigned code : {0x3021u, 0x7425u}) {
        const std::vector<wce::BYTE> glyph = Read(code);
        // Out of 144 pixels; enough to tell a drawn kanji from an empty cell or a stray dot.
        EXPECT_GT(InkPixels(glyph), 20) << std::hex << code;
        // The 12-pixel ink width of the cell; the four padding columns stay paper.
        for (int row = 0; row < 12; ++row)
            EXPECT_EQ(glyph[static_cast<std::size_t>(row * 2 + 1)] & 0x0F, 0x0F);
    }
    // The source's own glyphs are kept as they are.
    EXPECT_EQ(Read(0x3022), ExpectedCell(0x3022));
    EXPECT_EQ(Read(0x7426), ExpectedCell(0x7426));
}

// The fixture's kanji fill their 12 x 12 cell, so the outline kanji are sized and placed to fill
// it too: 一 (0x306C) lies across the middle, 凜 (0x7425) reaches near every edge.
TEST_F(FillFromOutlineTest, PlacesTheOutlineKanjiWhereTheBitmapKanjiLie) {
    BdfOptions options;
    options.omitted = {0x306C, 0x7425};
    ASSERT_EQ(Make(Bdf(options), m_fill), 0) << m_log.str();
    ASSERT_NE(Load(), nullptr);
    // Finds the outermost rows and columns with ink. The starting values lie outside the cell on
    // the wrong side, so a blank glyph leaves top and left at 99 and bottom and right at -1, and
    // the checks below fail.
    auto inkRows = [&](unsigned code, int* top, int* bottom, int* left, int* right) {
        const std::vector<wce::BYTE> glyph = Read(code);
        *top = *left = 99;
        *bottom = *right = -1;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 16; ++x) {
                // A set bit is paper, so it moves no edge.
                if (glyph[static_cast<std::size_t>(y * 2 + x / 8)] & (0x80 >> (x % 8)))
                    continue;
                *top = std::min(*top, y);
                *bottom = std::max(*bottom, y);
                *left = std::min(*left, x);
                *right = std::max(*right, x);
            }
        }
    };
    int top, bottom, left, right;
    inkRows(0x7425, &top, &bottom, &left, &right);
    // One pixel of room on each side: ink must reach row 0 or 1 and row 10 or 11, and the same for
    // columns.
    EXPECT_LE(top, 1);
    EXPECT_GE(bottom, 10);
    EXPECT_LE(left, 1);
    EXPECT_GE(right, 10);
    inkRows(0x306C, &top, &bottom, &left, &right);
    EXPECT_LE(left, 1);
    EXPECT_GE(right, 10);
    // The stroke must lie in rows 4 to 7, the middle four of 12, so a glyph set too high or too
    // low is caught.
    EXPECT_GE(top, 4);
    EXPECT_LE(bottom, 7);
}

// A stand-in whose kanji the source lacks shows the kanji drawn from the outline font.
TEST_F(FillFromOutlineTest, StandInsTakeFilledKanji) {
    const RadicalStandIn* standIn = nullptr;
    for (const RadicalStandIn& s : RadicalStandIns()) {
        if (standIn == nullptr && s.element != 0 && s.element != s.code)
            standIn = &s;
    }
    ASSERT_NE(standIn, nullptr);
    BdfOptions options;
    options.omitted = {standIn->element};
    ASSERT_EQ(Make(Bdf(options), m_fill), 0) << m_log.str();
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(Read(standIn->code), Read(standIn->element)) << std::hex << standIn->code;
    // Two blank glyphs would also be equal, so this makes sure that something was drawn.
    EXPECT_GT(InkPixels(Read(standIn->code)), 10);
    EXPECT_TRUE(std::find(m_report.unmappedStandIns.begin(), m_report.unmappedStandIns.end(), standIn->code) ==
                m_report.unmappedStandIns.end());
}

TEST_F(FillFromOutlineTest, RefusesAFillFontItCannotUse) {
    // The source lacks one kanji, so there is something to fill and the fill font is needed.
    const std::string bdf = Bdf(BdfOptions{{0x7425}});
    m_fill.fillFrom = (m_device.Root() / "absent.ttf").string();
    EXPECT_EQ(Make(bdf, m_fill), 1);
    EXPECT_NE(m_log.str().find("cannot read"), std::string::npos) << m_log.str();
    ExpectNothingWritten();
    // A bitmap font has no outlines to draw at the cell size.
    m_fill.fillFrom = m_device.Write("src/bitmap.bdf", bdf).string();
    // The file exists and is a valid font, the very one used as source, so the refusal is about
    // its kind and not about reading it.
    EXPECT_EQ(Make(bdf, m_fill), 1);
    EXPECT_NE(m_log.str().find("is not an outline font"), std::string::npos) << m_log.str();
    ExpectNothingWritten();
}

}  // namespace
