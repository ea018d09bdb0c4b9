// Integration: the fonts that scripts/build-data installs, read and drawn. Needs
// NERIKA_REAL_DEVICE; writes PNG files under the build folder for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "platform/gdi/SystemColors.h"
#include "platform/gdi/internal/Png.h"
#include "platform/system/System.h"
#include "render/CEUCTextBlitter.h"
#include "render/CHBFBitmapFont.h"
#include "tests/render/RenderTestSupport.h"
#include "tools/nerika-mkfont/MakeFont.h"
#include "tools/nerika-mkfont/SourceFont.h"
#include "tools/radicalmap/RadicalStandIns.h"

namespace {

const char* const kSourceFontFolder = "/usr/share/fonts/X11/misc";

// The screen's 240 x 268 dialog area.
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 268;

// An entry as the entry screen shows it.
const char kEntryText[] =
    "漢字\n[READINGS]\nかんじ\n[MEANINGS]\n(n) kanji; Chinese characters/(P)/\n"
    "「漢字を書く」 to write kanji. 日本語の文字：ひらがな、カタカナ、漢字。\n"
    "Words with 化 and 汁: see [1]/x and ［２］. Numbers ０１２ ＡＢＣ, and 熙, a kanji the font lacks.";

class RealFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("NERIKA_REAL_DEVICE");
        if (root == nullptr || *root == 0) GTEST_SKIP() << "NERIKA_REAL_DEVICE is not set (scripts/test sets it)";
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

// Every glyph of the installed font equals the source font's, stand-ins included.
TEST_F(RealFontTest, InstalledFontsHoldTheGlyphsOfTheirSources) {
    struct Font {
        const char* source;
        const char16_t* installed;
        int size;
    };
    for (const Font& font : {Font{"jiskan16.pcf.gz", u"\\Program Files\\Nerika\\newknj16.hbf", 16},
                             Font{"jiskan24.pcf.gz", u"\\Program Files\\Nerika\\newknj24.hbf", 24}}) {
        const std::string sourcePath = std::string(kSourceFontFolder) + "/" + font.source;
        if (!std::filesystem::exists(sourcePath)) GTEST_SKIP() << sourcePath << " is missing (xfonts-base)";
        SourceFont source;
        std::string error;
        ASSERT_TRUE(source.Load(sourcePath, &error)) << error;
        MakeFontReport report;
        ApplyRadicalStandIns(source, &report);
        EXPECT_EQ(FindMissingKanji(source), (std::vector<unsigned>{0x7425, 0x7426})) << font.source;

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
        EXPECT_EQ(ReadHBFGlyph(hbf.get(), 0x7425, buffer.data()), -1);
    }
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
        for (int x = first.x; x < first.x + 16; ++x) inked += surface.At(x, y) != window;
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
