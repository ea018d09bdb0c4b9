// Integration: the fonts that scripts/build-data installs, read and drawn. Needs
// NERIKA_REAL_DEVICE; writes PNG files under the build folder for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "kanji/format/JisKanji.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/internal/Png.h"
#include "platform/system/System.h"
#include "render/CEUCTextBlitter.h"
#include "render/CHBFBitmapFont.h"
#include "tests/support/RenderTestSupport.h"
#include "tools/nerika-mkfont/MakeFont.h"
#include "tools/nerika-mkfont/OutlineFont.h"
#include "tools/nerika-mkfont/SourceFont.h"
#include "tools/radicalmap/RadicalStandIns.h"

namespace {

const char* const kSourceFontFolder = "/usr/share/fonts/X11/misc";
// scripts/data/30-fonts.sh draws the kanji the jiskan fonts lack from it.
const char* const kFillFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
// 凜 and 熙, added to JIS X 0208 in 1990, after the jiskan fonts were drawn.
const std::vector<unsigned> kFilledKanji = {0x7425, 0x7426};

// The screen's 240 x 268 dialog area.
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 268;

// An entry as the entry screen shows it.
const char kEntryText[] =
    "漢字\n[READINGS]\nかんじ\n[MEANINGS]\n(n) kanji; Chinese characters/(P)/\n"
    "「漢字を書く」 to write kanji. 日本語の文字：ひらがな、カタカナ、漢字。\n"
    "Words with 化 and 汁: see [1]/x and ［２］. Numbers ０１２ ＡＢＣ, and 凜 熙, kanji the source font lacks.";

class RealFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("NERIKA_REAL_DEVICE");
        if (root == nullptr || *root == 0)
            GTEST_SKIP() << "NERIKA_REAL_DEVICE is not set (scripts/test sets it)";
        m_root = root;
        if (!std::filesystem::exists(m_root / "Program Files/Nerika/newknj16.hbf") ||
            !std::filesystem::exists(m_root / "Program Files/Nerika/newknj24.hbf")) {
            GTEST_SKIP() << "no fonts in " << m_root << "; run scripts/build-data --device " << m_root;
        }
        wce::device::SetRoot(m_root);
        m_output = std::filesystem::path(NERIKA_BINARY_DIR) / "tests" / "render";
        std::filesystem::create_directories(m_output);
    }

    std::filesystem::path m_root;
    std::filesystem::path m_output;
    HBFMessages m_messages;
};

struct InstalledFont {
    const char* source;
    const char16_t* installed;
    int size;
};
const InstalledFont kInstalledFonts[] = {
    {"jiskan16.pcf.gz", u"\\Program Files\\Nerika\\newknj16.hbf", 16},
    {"jiskan24.pcf.gz", u"\\Program Files\\Nerika\\newknj24.hbf", 24},
};

// Every glyph of the installed font equals the source font's, stand-ins included, and every
// JIS X 0208 kanji has one: the two the source lacks drawn from the fill font.
TEST_F(RealFontTest, InstalledFontsHoldTheGlyphsOfTheirSources) {
    for (const InstalledFont& font : kInstalledFonts) {
        const std::string sourcePath = std::string(kSourceFontFolder) + "/" + font.source;
        if (!std::filesystem::exists(sourcePath))
            GTEST_SKIP() << sourcePath << " is missing (xfonts-base)";
        SourceFont source;
        std::string error;
        ASSERT_TRUE(source.Load(sourcePath, &error)) << error;
        MakeFontReport report;
        ApplyRadicalStandIns(source, &report);
        EXPECT_EQ(FindMissingKanji(source), kFilledKanji) << font.source;

        std::unique_ptr<HBFFontFile, int (*)(HBFFontFile*)> hbf(OpenHBFFontFile(font.installed), CloseHBFFontFile);
        ASSERT_NE(hbf, nullptr) << font.source;
        ASSERT_EQ(hbf->bitmapBox.width, font.size);
        ASSERT_EQ(hbf->bitmapBox.height, font.size);
        std::vector<wce::BYTE> buffer(static_cast<std::size_t>(font.size * font.size / 8));
        for (const auto& [code, cell] : source.GetGlyphs()) {
            ASSERT_EQ(ReadHBFGlyph(hbf.get(), code, buffer.data()), 0) << std::hex << code;
            for (std::size_t i = 0; i < buffer.size(); ++i) {
                ASSERT_EQ(buffer[i], static_cast<wce::BYTE>(~cell[i])) << std::hex << code << " byte " << i;
            }
        }
        int withGlyph = 0;
        for (unsigned code : kanjifile::JisKanjiCodes())
            withGlyph += ReadHBFGlyph(hbf.get(), code, buffer.data()) == 0;
        EXPECT_EQ(withGlyph, 6355) << font.source;
        for (unsigned code : kFilledKanji) {
            ASSERT_EQ(ReadHBFGlyph(hbf.get(), code, buffer.data()), 0) << std::hex << code;
            EXPECT_GT(InkPixels(buffer), font.size * 4) << std::hex << code;
        }
    }
    EXPECT_TRUE(m_messages.Get().empty());
}

// Drawn from the fill font as the tool draws the missing ones, the kanji the source has lie where
// the source's own lie: edge by edge, their ink boxes differ by at most a pixel for most kanji,
// and hardly any loses ink beyond the cell.
TEST_F(RealFontTest, FilledKanjiLieWhereTheSourceKanjiLie) {
    if (!std::filesystem::exists(kFillFont))
        GTEST_SKIP() << kFillFont << " is missing (fonts-ipafont-gothic)";
    for (const InstalledFont& font : kInstalledFonts) {
        const std::string sourcePath = std::string(kSourceFontFolder) + "/" + font.source;
        if (!std::filesystem::exists(sourcePath))
            GTEST_SKIP() << sourcePath << " is missing (xfonts-base)";
        SourceFont source;
        OutlineFont outline;
        std::string error;
        ASSERT_TRUE(source.Load(sourcePath, &error)) << error;
        ASSERT_TRUE(outline.Load(kFillFont, &error)) << error;
        ASSERT_TRUE(outline.FitTo(source.GetBox(), source.GetGlyphs(), &error)) << error;
        const int rowBytes = font.size / 8;
        auto inkBox = [&](const std::vector<unsigned char>& cell) {
            std::vector<int> box = {font.size, font.size, -1, -1};  // left, top, right, bottom
            for (int y = 0; y < font.size; ++y) {
                for (int x = 0; x < font.size; ++x) {
                    if ((cell[static_cast<std::size_t>(y * rowBytes + x / 8)] & (0x80 >> (x % 8))) == 0)
                        continue;
                    box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
                }
            }
            return box;
        };
        std::vector<std::vector<int>> differences(4);
        int compared = 0;
        int clippedGlyphs = 0;
        std::vector<unsigned char> drawn;
        for (unsigned code : kanjifile::JisKanjiCodes()) {
            auto own = source.GetGlyphs().find(code);
            int clipped = 0;
            if (own == source.GetGlyphs().end() || !outline.DrawKanji(code, &drawn, &clipped))
                continue;
            ++compared;
            clippedGlyphs += clipped > 0;
            const std::vector<int> a = inkBox(own->second);
            const std::vector<int> b = inkBox(drawn);
            for (std::size_t edge = 0; edge < 4; ++edge)
                differences[edge].push_back(std::abs(a[edge] - b[edge]));
        }
        EXPECT_EQ(compared, 6353) << font.source;
        for (std::vector<int>& edge : differences) {
            std::sort(edge.begin(), edge.end());
            EXPECT_LE(edge[edge.size() / 2], 1) << font.source;       // the median kanji
            EXPECT_LE(edge[edge.size() * 9 / 10], 2) << font.source;  // nine in ten
        }
        EXPECT_LE(clippedGlyphs * 30, compared) << font.source << " " << clippedGlyphs;
        std::cout << font.source << ": drawn at " << outline.GetPixelSize() << " pixels, " << clippedGlyphs << " of "
                  << compared << " kanji would lose ink beyond the cell\n";
    }
}

// The filled kanji beside their neighbours of the source, at both sizes, once as they are and
// once enlarged four times, for a person to look at.
TEST_F(RealFontTest, DrawsTheFilledKanjiBesideTheirNeighbours) {
    // 遙 瑤 凜 熙, then the source's 凛 and 熈 (variants of the two) and 漢 字.
    const std::vector<unsigned> codes = {0x7423, 0x7424, 0x7425, 0x7426, 0x515B, 0x5F67, 0x3441, 0x3B7A};
    const wce::COLORREF paper = wce::RGB(255, 255, 255);
    DibCanvas surface(8 * (4 * 24 + 2) + 8, 4 + 20 + 28 + 68 + 100, paper);
    int y = 4;
    for (const InstalledFont& installed : kInstalledFonts) {
        CHBFBitmapFont font(installed.installed);
        ASSERT_TRUE(font.IsOpen());
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const char character[2] = {static_cast<char>(codes[i] >> 8), static_cast<char>(codes[i] & 0xFF)};
            font.DrawChar(surface.Dc(), 4 + static_cast<int>(i) * (installed.size + 4), y, installed.size,
                          installed.size, character, FontNaturalSize);
        }
        y += installed.size + 4;
    }
    for (const InstalledFont& installed : kInstalledFonts) {
        CHBFBitmapFont font(installed.installed);
        const int cell = 4 * installed.size;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const char character[2] = {static_cast<char>(codes[i] >> 8), static_cast<char>(codes[i] & 0xFF)};
            const int x = 4 + static_cast<int>(i) * (cell + 2);
            font.DrawChar(surface.Dc(), x, y, cell, cell, character, FontAlignCenter);
        }
        y += cell + 4;
    }
    const std::filesystem::path png = m_output / "filled-kanji.png";
    ASSERT_TRUE(wce::SaveBitmapAsPng(surface.Bitmap(), png));
    std::cout << "filled kanji drawn to " << png.string() << "\n";
    EXPECT_GT(surface.CountNot(paper), 8 * 2 * 16 * 16);
    EXPECT_TRUE(m_messages.Get().empty());
}

TEST_F(RealFontTest, DrawsAnEntryTextInTheSmallFont) {
    CHBFBitmapFont font(u"\\Program Files\\Nerika\\newknj16.hbf");
    ASSERT_TRUE(font.IsOpen());
    const wce::COLORREF window = wce::GetSysColor(wce::COLOR_WINDOW);
    DibCanvas surface(kScreenWidth, kScreenHeight, window);
    CEUCTextBlitter blitter;
    blitter.SetFont(&font);
    const std::string text = EucFromUtf8(kEntryText);
    wce::RECT rect{0, 0, kScreenWidth - 13, kScreenHeight};  // a text window beside its scroll bar
    blitter.Layout(text.c_str(), &rect, LayoutStorePositions | LayoutReportHeight);

    const wce::COLORREF ink = blitter.GetInkColor();
    const wce::COLORREF paper = blitter.GetPaperColor();
    blitter.SetColors(wce::GetSysColor(wce::COLOR_WINDOWTEXT), window);
    const int mode = blitter.SetDrawMode(0x8800C6);
    blitter.DrawTextLine(surface.Dc());
    blitter.SetDrawMode(mode);
    blitter.SetColors(ink, paper);

    const std::filesystem::path png = m_output / "entry16.png";
    ASSERT_TRUE(wce::SaveBitmapAsPng(surface.Bitmap(), png));
    std::cout << "entry text drawn to " << png.string() << "\n";

    // The first word is the kanji 漢 at the margin; its glyph is inked, the paper kept.
    ASSERT_GT(blitter.GetWordCount(), 40u);
    const EUCWord& first = blitter.GetWord(0);
    EXPECT_EQ(first.kind, WordKind::Japanese);
    int inked = 0;
    for (int y = first.y; y < first.y + first.height; ++y) {
        for (int x = first.x; x < first.x + 16; ++x)
            inked += surface.At(x, y) != window;
    }
    EXPECT_GT(inked, 30);
    EXPECT_GT(rect.bottom, 100);
    EXPECT_LT(rect.bottom, kScreenHeight);
    EXPECT_TRUE(m_messages.Get().empty());
}

// The radical stand-in cells in the large font, as the radical grid shows them.
TEST_F(RealFontTest, DrawsTheRadicalStandInsInTheLargeFont) {
    CHBFBitmapFont font(u"\\Program Files\\Nerika\\newknj24.hbf");
    ASSERT_TRUE(font.IsOpen());
    DibCanvas surface(kScreenWidth, 120, wce::RGB(255, 255, 255));
    int cell = 0;
    for (const RadicalStandIn& standIn : RadicalStandIns()) {
        const char character[2] = {static_cast<char>(standIn.code >> 8), static_cast<char>(standIn.code & 0xFF)};
        font.DrawChar(surface.Dc(), (cell % 8) * 30 + 3, (cell / 8) * 30 + 3, 24, 24, character, FontAlignCenter);
        ++cell;
    }
    const std::filesystem::path png = m_output / "radicals24.png";
    ASSERT_TRUE(wce::SaveBitmapAsPng(surface.Bitmap(), png));
    std::cout << "radical cells drawn to " << png.string() << "\n";
    EXPECT_GT(surface.CountNot(wce::RGB(255, 255, 255)), 25 * 20);
}

}  // namespace
