// nerika-mkfont: BDF fonts written here, built into HBF fonts and read back with the reader.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "render/HBFFontFile.h"
#include "tests/render/RenderTestSupport.h"
#include "tools/nerika-mkfont/HBFFontWriter.h"
#include "kanji/format/JisKanji.h"
#include "kanji/format/KanjiDataLayout.h"
#include "tools/nerika-mkfont/MakeFont.h"
#include "tools/radicalmap/RadicalStandIns.h"

namespace {

// The test fonts' glyphs are 12 x 12 with the origin 2 pixels above the bottom; every code has
// a pattern of its own.
bool Ink(unsigned code, int x, int y) {
    // Example: code 0x3021 is 12321, and 12321 % 97 is 2. Pixel (0, 0) gives 2 and is ink, (1, 0)
    // gives 9 and is paper, (3, 0) gives 23 % 11 = 1 and is ink again. Bdf() and ExpectedCell()
    // both draw from this formula, so a change here alters the source and the expectation
    // together.
    return (x * 7 + y * 3 + static_cast<int>(code % 97)) % 11 < 4;
}

// 0x2121 is a small 4 x 4 block standing on the baseline 2 pixels from the left edge.
constexpr unsigned kSmallGlyph = 0x2121;

// Variations of the generated font: omitted codes get no glyph at all, and registry goes into both
// the FONT name and the CHARSET_REGISTRY property.
struct BdfOptions {
    std::set<unsigned> omitted;
    std::string registry = "JISX0208.1983";
};

// A set, because the lists may overlap and a code must be written once; it also puts the glyphs in
// ascending code order.
std::set<unsigned> SourceCodes() {
    std::set<unsigned> codes;
    for (unsigned code : kanjifile::JisKanjiCodes()) codes.insert(code);
    codes.insert(kSmallGlyph);
    codes.insert(0x2129);
    for (const RadicalStandIn& standIn : RadicalStandIns()) codes.insert(standIn.code);
    return codes;
}

std::string Bdf(const BdfOptions& options = {}) {
    std::set<unsigned> codes = SourceCodes();
    for (unsigned code : options.omitted) codes.erase(code);
    std::ostringstream bdf;
    // The CHARS count is taken after the omitted codes are erased, so it matches the number of
    // glyphs that follow.
    bdf << "STARTFONT 2.1\nFONT -Test-Fixed-Medium-R-Normal--12-120-75-75-C-120-" << options.registry << "-0\n"
        << "SIZE 12 75 75\nFONTBOUNDINGBOX 12 12 0 -2\nSTARTPROPERTIES 4\n"
        << "CHARSET_REGISTRY \"" << options.registry << "\"\nCHARSET_ENCODING \"0\"\n"
        << "FONT_ASCENT 10\nFONT_DESCENT 2\nENDPROPERTIES\nCHARS " << codes.size() << "\n";
    char row[8];
    for (unsigned code : codes) {
        // ENCODING must be decimal, and std::hex stays in force on the stream until std::dec
        // switches it back.
        bdf << "STARTCHAR c" << std::hex << code << std::dec << "\nENCODING " << code
            << "\nSWIDTH 1000 0\nDWIDTH 12 0\n";
        if (code == kSmallGlyph) {
            // The box is 4 wide and 4 high, shifted 2 right and 0 up from the origin. F0 is 1111
            // and 90 is 1001, so the block is a hollow square.
            bdf << "BBX 4 4 2 0\nBITMAP\nF0\n90\n90\nF0\nENDCHAR\n";
            continue;
        }
        bdf << "BBX 12 12 0 -2\nBITMAP\n";
        for (int y = 0; y < 12; ++y) {
            unsigned bits = 0;
            for (int x = 0; x < 12; ++x) {
                // Column 0 is the top bit of a 16-bit row. Twelve columns use the upper twelve
                // bits, and the low four stay 0 as the padding BDF needs to fill whole bytes.
                if (Ink(code, x, y)) bits |= 0x8000u >> x;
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
    // Twelve rows of 2 bytes, starting as paper. Columns 12 to 15 are not visited below, so the
    // padding bits stay 1.
    std::vector<wce::BYTE> cell(24, 0xFF);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // With an ascent of 10, the baseline runs under row 9. The 4-pixel block therefore
            // fills rows 6 to 9 and columns 2 to 5, and just its outline is ink.
            const bool ink = code == kSmallGlyph ? (y >= 6 && y < 10 && x >= 2 && x < 6 &&
                                                    (y == 6 || y == 9 || x == 2 || x == 5))
                                                 : Ink(code, x, y);
            // Example: x = 10, y = 3 clears bit 0x20 of byte 3 * 2 + 1 = 7.
            if (ink) cell[static_cast<std::size_t>(y * 2 + x / 8)] &= static_cast<wce::BYTE>(~(0x80 >> (x % 8)));
        }
    }
    return cell;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class MakeFontTest : public ::testing::Test {
protected:
    // Tests that do not call Load() come here with m_font still null. The body runs before the
    // members are destroyed, so the font is closed while m_device still exists.
    ~MakeFontTest() override { CloseHBFFontFile(m_font); }

    // Writes the source into the temporary device and builds Fonts/gen.hbf from it, returning
    // MakeFont's status: 0 for success, 1 for a refusal. The log and report are cleared first, so
    // a second call in the same test is judged on its own output.
    int Make(const std::string& sourceBytes, const char* sourceName = "source.bdf") {
        const std::filesystem::path source = m_device.Write(std::string("src/") + sourceName, sourceBytes);
        std::filesystem::create_directories(m_device.Root() / "Fonts");
        m_log.str("");
        m_report = MakeFontReport{};
        return MakeFont(source.string(), m_device.Root() / "Fonts" / "gen.hbf", m_log, &m_report);
    }
    // Opens by device path the file Make() wrote. Call it once per test, since the destructor
    // closes just the last font stored in m_font.
    HBFFontFile* Load() {
        m_font = OpenHBFFontFile(u"\\Fonts\\gen.hbf");
        return m_font;
    }
    // Needs a loaded font whose cells are 24 bytes. It uses EXPECT because the fatal ASSERT macros
    // cannot be used in a function that returns a value.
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

TEST_F(MakeFontTest, TheKanjiTableHasTheLevelsOfJisX0208) {
    const std::vector<std::uint16_t> codes = kanjifile::JisKanjiCodes();
    EXPECT_EQ(codes.size(), kanjifile::kKanjiCount);
    EXPECT_EQ(codes.front(), 0x3021u);
    // Level 1 fills 31 rows of 94 from 0x30 to 0x4E, then 51 codes of row 0x4F: 2914 + 51 = 2965,
    // hence last index 2964.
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
    EXPECT_EQ(m_font->fontBox.width, 12);
    ASSERT_EQ(m_font->byte2Ranges.size(), 1u);
    EXPECT_EQ(m_font->byte2Ranges[0].first, 0x21);
    EXPECT_EQ(m_font->byte2Ranges[0].last, 0x7E);
    // ASSERT stops at the first wrong glyph instead of reporting thousands of them.
    for (unsigned code : kanjifile::JisKanjiCodes()) ASSERT_EQ(Read(code), ExpectedCell(code)) << std::hex << code;
    EXPECT_EQ(Read(kSmallGlyph), ExpectedCell(kSmallGlyph));
    EXPECT_EQ(Read(0x2129), ExpectedCell(0x2129));
    wce::BYTE buffer[24];
    EXPECT_EQ(ReadHBFGlyph(m_font, 0x2122, buffer), -1);  // absent codes lie outside every range
    EXPECT_EQ(ReadHBFGlyph(m_font, 0x7427, buffer), -1);
    EXPECT_TRUE(m_messages.Get().empty());
    // The temporary names must be gone once a build succeeds.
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
        if (standIn.element == 0) unmapped.push_back(standIn.code);
    }
    // Compared as vectors, so the report must list the unmapped codes in table order.
    EXPECT_EQ(m_report.unmappedStandIns, unmapped);
}

TEST_F(MakeFontTest, ReportsTheKanjiWithoutAGlyph) {
    BdfOptions options;
    // The first kanji, the last of level 1 and the last of level 2. Gaps are reported but do not
    // fail the build.
    options.omitted = {0x3021, 0x4F53, 0x7426};
    ASSERT_EQ(Make(Bdf(options)), 0) << m_log.str();
    EXPECT_EQ(m_report.missingKanji, (std::vector<unsigned>{0x3021, 0x4F53, 0x7426}));
    EXPECT_NE(m_log.str().find("3 of the 6355 JIS X 0208 kanji have no glyph"), std::string::npos) << m_log.str();
    EXPECT_NE(m_log.str().find("0x3021 0x4F53 0x7426"), std::string::npos) << m_log.str();
    ASSERT_NE(Load(), nullptr);
    wce::BYTE buffer[24];
    EXPECT_EQ(ReadHBFGlyph(m_font, 0x3021, buffer), -1);
    // The neighbour of a missing kanji must still find its own bitmap, which shows that the gap
    // has not shifted the offsets after it.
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
    // gzclose writes out the remaining compressed data, so it has to come before MakeFont reads
    // the file.
    gzclose(out);
    // With the first bitmap file removed, the comparison below can succeed only on what the second
    // build writes.
    std::filesystem::remove(m_device.Root() / "Fonts" / "gen.bin");
    ASSERT_EQ(MakeFont(gzipped.string(), m_device.Root() / "Fonts" / "gen.hbf", m_log, &m_report), 0) << m_log.str();
    EXPECT_EQ(ReadFile(m_device.Root() / "Fonts" / "gen.bin"), plain);
}

TEST_F(MakeFontTest, RefusesWhatItCannotBuildAndLeavesNoFiles) {
    BdfOptions latin;
    latin.registry = "ISO8859";
    EXPECT_EQ(Make(Bdf(latin)), 1);
    EXPECT_NE(m_log.str().find("is not a JIS X 0208 font"), std::string::npos) << m_log.str();
    // Make() cleared the log, so the message checked next comes from this source and not from the
    // Latin one.
    EXPECT_EQ(Make("not a font\n"), 1);
    EXPECT_NE(m_log.str().find("as a font"), std::string::npos) << m_log.str();
    EXPECT_FALSE(std::filesystem::exists(m_device.Root() / "Fonts" / "gen.hbf"));
    EXPECT_FALSE(std::filesystem::exists(m_device.Root() / "Fonts" / "gen.bin"));

    // A good source this time, so that the failure comes from the target folder, which does not
    // exist.
    const std::filesystem::path source = m_device.Write("src/ok.bdf", Bdf());
    EXPECT_EQ(MakeFont(source.string(), m_device.Root() / "absent" / "gen.hbf", m_log), 1);
    EXPECT_NE(m_log.str().find("cannot write"), std::string::npos) << m_log.str();
}

TEST_F(MakeFontTest, TheToolTakesASourceAndATarget) {
    const std::string tool = std::string(NERIKA_BIN_DIR) + "/nerika-mkfont";
    const std::filesystem::path source = m_device.Write("src/ok.bdf", Bdf());
    const std::filesystem::path target = m_device.Root() / "out.hbf";
    // std::system returns a wait status, not the exit code, so WEXITSTATUS has to extract it.
    // Without arguments the tool exits with 2.
    EXPECT_EQ(WEXITSTATUS(std::system((tool + " 2>/dev/null").c_str())), 2);
    // The single quotes keep the shell from splitting a path that contains spaces.
    EXPECT_EQ(WEXITSTATUS(std::system((tool + " '" + source.string() + "' '" + target.string() + "' 2>/dev/null").c_str())), 0);
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_TRUE(std::filesystem::exists(HBFFontWriter::BitmapPathFor(target)));
}

}  // namespace
