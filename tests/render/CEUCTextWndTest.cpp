// The EUC-JP text window as the screen shows it: its text wrapped in its width, Japanese
// characters drawn with the bitmap font in the window text colour on the window colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi/internal/Png.h"
#include "render/CEUCTextWnd.h"
#include "render/CHBFBitmapFont.h"
#include "tests/support/RenderTestSupport.h"
#include "tests/support/WindowTestSupport.h"

namespace {

using namespace wce;

constexpr int kGlyph = 16;  // the drawing font's glyphs
// Japanese A and B of the drawing font (JIS 0x2121, 0x2122) in EUC-JP.
const char kA[] = "\xA1\xA1";
const char kB[] = "\xA1\xA2";

SIZE Extent(const WCHAR* text) {
    UniqueDC dc(CreateCompatibleDC(nullptr));
    SIZE size{};
    GetTextExtentPoint32(dc.get(), text, static_cast<int>(std::char_traits<WCHAR>::length(text)), &size);
    return size;
}

class CEUCTextWndTest : public WindowTest {
protected:
    CEUCTextWndTest() : m_font(WriteDrawingFont(Device())) {
        m_margin = Extent(u" ").cx / 2;
        m_lineHeight = std::max<int>(kGlyph, Extent(u"A").cy);
    }

    // The window's ink (pixels that are not the window colour) as rows of '#' and '.'.
    std::vector<std::string> Ink(HWND window, int top, int height) {
        RECT client{};
        GetClientRect(window, &client);
        std::vector<std::string> rows;
        for (int y = top; y < top + height; ++y) {
            std::string row;
            for (int x = 0; x < client.right; ++x)
                row += ClientPixel(window, x, y) == GetSysColor(COLOR_WINDOW) ? '.' : '#';
            rows.push_back(row);
        }
        return rows;
    }

    CHBFBitmapFont m_font;
    int m_margin = 0;
    int m_lineHeight = 0;
};

TEST_F(CEUCTextWndTest, WrapsJapaneseBetweenCharactersAndDrawsEachGlyph) {
    ASSERT_TRUE(m_font.IsOpen());
    // Room for three glyphs a line: the fourth would cross the right margin.
    const int width = 2 * m_margin + 3 * kGlyph + 1;
    const int height = 2 * (m_lineHeight + m_margin) + m_margin + 4;
    CEUCTextWnd window;
    ASSERT_TRUE(window.Create(0, 0, width, height, Parent(), Instance(), &m_font, kEUCTextWindowClass));
    const std::string text = std::string(kA) + kB + kA + kB + kA;
    RECT reported{};
    window.SetText(text.c_str(), &reported, LayoutStorePositions | LayoutReportHeight);
    window.Redraw();
    RunUntilIdle();

    EXPECT_EQ(reported.bottom, m_margin + m_lineHeight + m_margin + m_lineHeight);
    EXPECT_EQ(reported.right, width);
    bool (*const glyphs[])(int, int) = {GlyphA, GlyphB, GlyphA, GlyphB, GlyphA};
    std::vector<std::string> expected(static_cast<std::size_t>(height), std::string(width, '.'));
    for (int k = 0; k < 5; ++k) {
        const int left = m_margin + kGlyph * (k % 3);
        const int top = m_margin + (k / 3) * (m_lineHeight + m_margin) + (m_lineHeight - kGlyph) / 2;
        for (int y = 0; y < kGlyph; ++y) {
            for (int x = 0; x < kGlyph; ++x) {
                if (glyphs[k](x, y))
                    expected[static_cast<std::size_t>(top + y)][static_cast<std::size_t>(left + x)] = '#';
            }
        }
    }
    EXPECT_EQ(Ink(window.GetHandle(), 0, height), expected);
    EXPECT_EQ(ClientPixel(window.GetHandle(), m_margin + 8, m_margin + (m_lineHeight - kGlyph) / 2 + 8) ==
                  GetSysColor(COLOR_WINDOWTEXT),
              GlyphA(8, 8));
}

TEST_F(CEUCTextWndTest, AWordThatDoesNotFitStartsTheNextLine) {
    const int width = 2 * m_margin + Extent(u"abc ").cx + Extent(u"de").cx;
    const int height = 3 * (m_lineHeight + m_margin);
    CEUCTextWnd wrapped;
    CEUCTextWnd alone;
    ASSERT_TRUE(wrapped.Create(0, 0, width, height, Parent(), Instance(), &m_font, kEUCTextWindowClass));
    ASSERT_TRUE(alone.Create(0, height, width, height, Parent(), Instance(), &m_font, kEUCTextWindowClass));
    wrapped.SetText("abc def", nullptr, LayoutStorePositions);
    alone.SetText("def", nullptr, LayoutStorePositions);
    RunUntilIdle();

    // The second line of "abc def" is "def" as it stands on a first line by itself. A line of
    // platform text is as high as its text.
    const int textHeight = Extent(u"abc").cy;
    const int secondLine = m_margin + textHeight + m_margin;
    const std::vector<std::string> defLine = Ink(alone.GetHandle(), m_margin, textHeight);
    ASSERT_NE(std::count(defLine.begin(), defLine.end(), std::string(width, '.')),
              static_cast<std::ptrdiff_t>(defLine.size()));
    EXPECT_EQ(Ink(wrapped.GetHandle(), secondLine, textHeight), defLine);
    EXPECT_NE(Ink(wrapped.GetHandle(), m_margin, textHeight), defLine);
    EXPECT_EQ(Ink(wrapped.GetHandle(), secondLine + textHeight, height - secondLine - textHeight),
              Ink(alone.GetHandle(), m_margin + textHeight, height - secondLine - textHeight));
}

TEST_F(CEUCTextWndTest, KeepsAtMost2047BytesAndIgnoresNoText) {
    CEUCTextWnd window;
    ASSERT_TRUE(window.Create(0, 0, 100, 100, Parent(), Instance(), &m_font, kEUCTextWindowClass));
    const std::string longText(3000, 'a');
    window.SetText(longText.c_str(), nullptr, LayoutStorePositions);
    ASSERT_NE(window.GetText(), nullptr);
    EXPECT_EQ(std::string(window.GetText()), std::string(2047, 'a'));
    window.SetText("kept", nullptr, LayoutStorePositions);
    window.SetText(nullptr, nullptr, LayoutStorePositions);
    EXPECT_STREQ(window.GetText(), "kept");
}

TEST_F(CEUCTextWndTest, OutRectangleOnlyWithReportHeight) {
    CEUCTextWnd window;
    ASSERT_TRUE(window.Create(0, 0, 100, 100, Parent(), Instance(), &m_font, kEUCTextWindowClass));
    RECT untouched{1, 2, 3, 4};
    window.SetText(kA, &untouched, LayoutStorePositions);
    EXPECT_EQ(untouched.bottom, 4);
    RECT reported{};
    window.SetText(kA, &reported, LayoutStorePositions | LayoutReportHeight);
    EXPECT_EQ(reported.left, 0);
    EXPECT_EQ(reported.top, 0);
    EXPECT_EQ(reported.right, 100);
    EXPECT_EQ(reported.bottom, m_margin + m_lineHeight);
}

// The installed 16-pixel font, when scripts/build-data has made it: an entry wraps inside the
// window, and its first kanji is drawn as the font draws it by itself.
TEST_F(CEUCTextWndTest, DrawsAnEntryWithTheRealFont) {
    const char* root = std::getenv("NERIKA_REAL_DEVICE");
    if (root == nullptr || *root == 0)
        GTEST_SKIP() << "NERIKA_REAL_DEVICE is not set (scripts/test sets it)";
    const std::filesystem::path fonts = std::filesystem::path(root) / "Program Files/Nerika";
    if (!std::filesystem::exists(fonts / "newknj16.hbf"))
        GTEST_SKIP() << "no fonts in " << root << "; run scripts/build-data --device " << root;
    Device().Write("Fonts/newknj16.hbf", TemporaryDevice::ReadHostFile(fonts / "newknj16.hbf"));
    Device().Write("Fonts/newknj16.bin", TemporaryDevice::ReadHostFile(fonts / "newknj16.bin"));
    CHBFBitmapFont font(u"\\Fonts\\newknj16.hbf");
    ASSERT_TRUE(font.IsOpen());

    const int width = 227;  // the viewer's text window on the 240-pixel screen
    const int height = 200;
    CEUCTextWnd window;
    ASSERT_TRUE(window.Create(0, 0, width, height, Parent(), Instance(), &font, kEUCTextWindowClass));
    const std::string text = EucFromUtf8(
        "漢字\n[READINGS]\nかんじ\n[MEANINGS]\n(n) kanji; Chinese characters/(P)/ "
        "日本語の文字：ひらがな、カタカナ、漢字。漢字を書く練習をしましょう。");
    RECT reported{};
    window.SetText(text.c_str(), &reported, LayoutStorePositions | LayoutReportHeight);
    RunUntilIdle();

    const int glyph = font.GetHeight();
    EXPECT_GT(reported.bottom, 5 * glyph);  // five lines at least: the last one wrapped
    EXPECT_LT(reported.bottom, height);
    // Ink only inside the margins.
    for (const std::string& row : Ink(window.GetHandle(), 0, height)) {
        EXPECT_EQ(row.substr(0, static_cast<std::size_t>(m_margin)), std::string(m_margin, '.'));
        EXPECT_EQ(row.substr(static_cast<std::size_t>(width - m_margin)), std::string(m_margin, '.'));
    }
    // 漢 at the first place, as the font draws it onto a white canvas.
    DibCanvas alone(glyph, glyph);
    font.SetColors(RGB(0, 0, 0), RGB(255, 255, 255));
    const std::string kan = EucFromUtf8("漢");
    const char jis[2] = {static_cast<char>(kan[0] - 0x80), static_cast<char>(kan[1] - 0x80)};
    font.DrawChar(alone.Dc(), 0, 0, glyph, glyph, jis, FontNaturalSize);
    const int lineHeight = std::max<int>(glyph, Extent(u"A").cy);
    const int top = m_margin + (lineHeight - glyph) / 2;
    int ink = 0;
    for (int y = 0; y < glyph; ++y) {
        for (int x = 0; x < glyph; ++x) {
            const bool drawn = alone.At(x, y) == RGB(0, 0, 0);
            ink += drawn;
            EXPECT_EQ(ClientPixel(window.GetHandle(), m_margin + x, top + y) == GetSysColor(COLOR_WINDOWTEXT), drawn)
                << x << ", " << y;
        }
    }
    EXPECT_GT(ink, 40);
    SaveScreen("text-window-entry");
}

}  // namespace
