// The EUC text blitter: words from EUC-JP text, their sizes and places, and drawing them.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/SystemColors.h"
#include "render/CEUCTextBlitter.h"
#include "render/CHBFBitmapFont.h"
#include "tests/support/RenderTestSupport.h"

namespace {

using wce::COLORREF;
using wce::RGB;

// "abc" for platform text, "J:467C" for a Japanese pair.
std::string Describe(const EUCWord& word) {
    // A Japanese word is a run of raw code bytes and is printed as two hex digits each; any other
    // word holds UTF-16 in the same byte buffer.
    if (word.kind == WordKind::Japanese) {
        std::string text = "J:";
        for (int i = 0; i < word.length; ++i) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X", word.text[i]);
            text += hex;
        }
        return text;
    }
    // The length counts bytes for both kinds, so it is halved to get UTF-16 units.
    std::u16string characters(reinterpret_cast<const char16_t*>(word.text), static_cast<std::size_t>(word.length / 2));
    return Utf8(characters.c_str());
}

std::vector<std::string> Words(const CEUCTextBlitter& blitter) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < blitter.GetWordCount(); ++i)
        words.push_back(Describe(blitter.GetWord(i)));
    return words;
}

// Measures with the font a new device context starts with, so the expected sizes follow the
// platform's font instead of being written into the tests.
wce::SIZE Extent(const char16_t* text) {
    wce::UniqueDC dc(wce::CreateCompatibleDC(nullptr));
    wce::SIZE size{};
    wce::GetTextExtentPoint32(dc.get(), text, static_cast<int>(std::char_traits<char16_t>::length(text)), &size);
    return size;
}

class CEUCTextBlitterTest : public ::testing::Test {
protected:
    CEUCTextBlitterTest() : m_font(WriteDrawingFont(m_device)) {
        m_blitter.SetFont(&m_font);
        // The expected layout measures: the margin is half a space, and a line with kanji is as
        // high as the taller of the 16-pixel glyph and the platform's letters.
        m_margin = Extent(u" ").cx / 2;
        m_lineHeight = std::max<int>(16, Extent(u"A").cy);
    }

    // The words stay in m_blitter after the call, so a test can go on to examine them with
    // GetWord.
    std::vector<std::string> Tokens(const std::string& text) {
        wce::RECT rect{0, 0, 240, 268};
        m_blitter.Layout(text.c_str(), &rect, LayoutStorePositions);
        return Words(m_blitter);
    }

    // The order of these members matters: the font is built from a file written to the device, and
    // the blitter keeps using the font by pointer. Each must outlive the ones below it.
    TemporaryDevice m_device;
    CHBFBitmapFont m_font;
    CEUCTextBlitter m_blitter;
    int m_margin = 0;
    int m_lineHeight = 0;
};

TEST_F(CEUCTextBlitterTest, SplitsTextIntoWords) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> words;
    };
    // Japanese pairs appear with the high bits removed, so C6 FC becomes 467C. An incomplete
    // sequence is dropped, but the ASCII byte that cut it short is kept: B0 followed by "A" leaves
    // "A". Dropped bytes still end a word, which is why a, 01, b gives two words and not "ab".
    // Some literals are split because a following letter such as b or c would otherwise be read as
    // part of the hex escape.
    const Case cases[] = {
        {"spaces", "abc def", {"abc", " ", "def"}},
        {"breaks", "see [1]/x", {"see", " ", "[", "1", "]", "/", "x"}},
        {"line ends", "a\r\nb\tc", {"a", "\r", "\n", "b", "\t", "c"}},
        {"control bytes in runs", "a\x0B\x1F-b", {"a\x0B\x1F-b"}},
        {"other bytes dropped",
         "a\x01"
         "b\x7F"
         "c\x90",
         {"a", "b", "c"}},
        {"japanese", EucFromUtf8("x日本y"), {"x", "J:467C", "J:4B5C", "y"}},
        {"half-width katakana",
         "a\x8E\xB1"
         "b\x8E"
         "c",
         {"a", "b", "c"}},
        {"JIS X 0212", "\x8F\xB0\xA1", {"J:3122"}},
        {"JIS X 0212 cut",
         "\x8F\xB0"
         "A\x8F"
         "B",
         {"A", "B"}},
        {"lone first byte",
         "\xB0"
         "A\xB0",
         {"A"}},
        {"empty", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(c.text), c.words) << c.name;
}

TEST_F(CEUCTextBlitterTest, MeasuresWordsInTheSystemFontAndTheKanjiFont) {
    Tokens(EucFromUtf8("Wide 語"));
    ASSERT_EQ(m_blitter.GetWordCount(), 3u);
    const wce::SIZE wide = Extent(u"Wide");
    EXPECT_EQ(m_blitter.GetWord(0).width, wide.cx);
    EXPECT_EQ(m_blitter.GetWord(0).height, wide.cy);
    EXPECT_EQ(m_blitter.GetWord(1).width, Extent(u" ").cx);
    EXPECT_EQ(m_blitter.GetWord(2).width, 16);
    // A kanji is always 16 wide, but its height is that of the line, which leaves room to centre
    // the glyph when drawing.
    EXPECT_EQ(m_blitter.GetWord(2).height, m_lineHeight);
}

TEST_F(CEUCTextBlitterTest, PlacesWordsFromTheMarginAndReportsTheBottom) {
    wce::RECT rect{10, 20, 230, 0};
    m_blitter.Layout("ab cd", &rect, LayoutStorePositions | LayoutReportHeight);
    ASSERT_EQ(m_blitter.GetWordCount(), 3u);
    const int m = m_margin;
    EXPECT_EQ(m_blitter.GetWord(0).x, 10 + m);
    EXPECT_EQ(m_blitter.GetWord(0).y, 20 + m);
    EXPECT_EQ(m_blitter.GetWord(1).x, 10 + m + Extent(u"ab").cx);
    EXPECT_EQ(m_blitter.GetWord(2).x, 10 + m + Extent(u"ab ").cx);
    EXPECT_EQ(m_blitter.GetWord(2).y, 20 + m);
    // The bottom is the last line's top plus its height, with no margin added below. The 0 passed
    // in as bottom does not limit the layout.
    EXPECT_EQ(rect.bottom, 20 + m + Extent(u"cd").cy);
}

TEST_F(CEUCTextBlitterTest, JapaneseWrapsBetweenAnyTwoCharacters) {
    const int m = m_margin;
    // Room for exactly three 16-pixel characters: x + 16 must not pass right - m - 1.
    wce::RECT rect{0, 0, 2 * m + 49, 0};
    // The limit is (2m + 49) - m - 1 = m + 48. The third character starts at m + 32 and ends
    // exactly there, so it fits; the fourth would end at m + 64 and wraps. The new line starts one
    // line height and one more margin down, at 2m + line height.
    m_blitter.Layout(EucFromUtf8("一二三四五").c_str(), &rect, LayoutStorePositions | LayoutReportHeight);
    ASSERT_EQ(m_blitter.GetWordCount(), 5u);
    const int expected[][2] = {
        {m, m}, {m + 16, m}, {m + 32, m}, {m, 2 * m + m_lineHeight}, {m + 16, 2 * m + m_lineHeight}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m_blitter.GetWord(i).x, expected[i][0]) << i;
        EXPECT_EQ(m_blitter.GetWord(i).y, expected[i][1]) << i;
    }
    EXPECT_EQ(rect.bottom, 2 * m + 2 * m_lineHeight);
}

TEST_F(CEUCTextBlitterTest, ALineFeedStartsANewLineBelowItsOwnHeight) {
    wce::RECT rect{0, 5, 240, 0};
    m_blitter.Layout("ab\ncd", &rect, LayoutStorePositions);
    ASSERT_EQ(m_blitter.GetWordCount(), 3u);
    const EUCWord& lineFeed = m_blitter.GetWord(1);
    EXPECT_EQ(lineFeed.x, m_margin);
    // The line feed is itself a word with a size. It is placed at the start of the new line, moved
    // down by its own height plus a margin, and the next word follows after its width instead of
    // at the margin.
    EXPECT_EQ(lineFeed.y, 5 + m_margin + lineFeed.height + m_margin);
    EXPECT_EQ(m_blitter.GetWord(2).x, m_margin + lineFeed.width);
    EXPECT_EQ(m_blitter.GetWord(2).y, lineFeed.y);
}

TEST_F(CEUCTextBlitterTest, AWordWiderThanTheLineStartsANewLine) {
    wce::RECT rect{0, 0, 60, 0};
    // The long word is neither split nor cut, only moved to a fresh line. The line it leaves has
    // no height yet, so the move adds just a margin: m + 0 + m.
    m_blitter.Layout("abcdefghijklmnopqrstuvwxyz ab", &rect, LayoutStorePositions);
    ASSERT_EQ(m_blitter.GetWordCount(), 3u);
    EXPECT_EQ(m_blitter.GetWord(0).x, m_margin);
    EXPECT_EQ(m_blitter.GetWord(0).y, 2 * m_margin);  // the first line stays empty
    // The space follows on the overflowing line's next line, and "ab" after it.
    EXPECT_EQ(m_blitter.GetWord(1).y, 2 * m_margin + m_blitter.GetWord(0).height + m_margin);
    EXPECT_EQ(m_blitter.GetWord(1).x, m_margin);
}

TEST_F(CEUCTextBlitterTest, AnEmptyTextReportsTheTopMargin) {
    wce::RECT rect{0, 30, 240, 300};
    m_blitter.Layout("", &rect, LayoutReportHeight);
    EXPECT_EQ(m_blitter.GetWordCount(), 0u);
    // Even with no words the bottom is overwritten, here from 300 to the top plus one margin.
    EXPECT_EQ(rect.bottom, 30 + m_margin);
}

TEST_F(CEUCTextBlitterTest, PositionsAreStoredOnlyWhenAsked) {
    wce::RECT rect{20, 20, 240, 300};
    m_blitter.Layout("ab cd", &rect, LayoutReportHeight);
    ASSERT_EQ(m_blitter.GetWordCount(), 3u);
    // The words are still split and measured, as the reported bottom shows, but their places are
    // not written. A stored x would be at least the rectangle's left edge, 20.
    EXPECT_EQ(m_blitter.GetWord(2).x, 0);
    EXPECT_EQ(rect.bottom, 20 + m_margin + Extent(u"ab").cy);
}

TEST_F(CEUCTextBlitterTest, TheConversionBufferHoldsAtMost1024Characters) {
    // The first 1024 letters fill the buffer, at two bytes each 2048, and the rest of the text is
    // dropped, including the space and "b". That leaves a single word.
    EXPECT_EQ(Tokens(std::string(1500, 'a') + " b").size(), 1u);
    EXPECT_EQ(m_blitter.GetWord(0).length, 2048);

    std::string kanji;
    for (int i = 0; i < 1100; ++i)
        kanji += "\xB0\xA1";
    std::vector<std::string> words = Tokens(kanji);  // also grows the word list well past 64
    // A kanji pair counts as one character towards the limit, so 1024 of the 1100 pairs survive.
    // The last is still a whole pair: B0 A1 without the high bits is 3021.
    EXPECT_EQ(words.size(), 1024u);
    EXPECT_EQ(words.back(), "J:3021");
}

TEST_F(CEUCTextBlitterTest, WithoutAFontOrATextLayoutKeepsThePreviousWords) {
    Tokens("one two");
    wce::RECT rect{0, 0, 240, 268};
    // A null text leaves the old words alone, unlike an empty one, which gives a count of zero.
    m_blitter.Layout(nullptr, &rect, LayoutStorePositions);
    EXPECT_EQ(m_blitter.GetWordCount(), 3u);
    // Without a font, Layout does nothing, the draw mode reads as 0 and the colours fall back to
    // the system's window colours. Clear still works.
    m_blitter.SetFont(nullptr);
    m_blitter.Layout("three", &rect, LayoutStorePositions);
    EXPECT_EQ(Words(m_blitter), (std::vector<std::string>{"one", " ", "two"}));
    EXPECT_EQ(m_blitter.SetDrawMode(5), 0);
    EXPECT_EQ(m_blitter.GetInkColor(), wce::GetSysColor(wce::COLOR_WINDOWTEXT));
    EXPECT_EQ(m_blitter.GetPaperColor(), wce::GetSysColor(wce::COLOR_WINDOW));
    m_blitter.Clear();
    EXPECT_EQ(m_blitter.GetWordCount(), 0u);
}

TEST_F(CEUCTextBlitterTest, ForwardsColoursAndDrawModeToTheFont) {
    m_blitter.SetColors(RGB(1, 2, 3), RGB(4, 5, 6));
    EXPECT_EQ(m_font.GetInkColor(), RGB(1, 2, 3));
    EXPECT_EQ(m_blitter.GetPaperColor(), RGB(4, 5, 6));
    // SetDrawMode returns the mode it replaces. Asking the font directly on the next line gives
    // back the value set through the blitter, which proves that it was passed on.
    EXPECT_EQ(m_blitter.SetDrawMode(0x8800C6), 0xCC0020);
    EXPECT_EQ(m_font.SetDrawMode(0xCC0020), 0x8800C6);
}

TEST_F(CEUCTextBlitterTest, DrawsKanjiCentredInTheLineOverTheBackground) {
    const COLORREF background = RGB(230, 240, 250);
    const COLORREF ink = RGB(0, 0, 128);
    DibCanvas surface(240, 60, background);
    wce::RECT rect{0, 0, 240, 60};
    m_blitter.Layout("\xA1\xA1\xA1\xA2 Az", &rect, LayoutStorePositions);  // 0x2121 (A), 0x2122 (B), " ", "Az"
    ASSERT_EQ(m_blitter.GetWordCount(), 4u);
    m_blitter.SetColors(ink, RGB(255, 255, 255));
    // In this mode the pixels without ink must keep the surface's background, not turn into the
    // white paper colour. The old mode is kept for the last check.
    const int previousMode = m_blitter.SetDrawMode(0x8800C6);
    // An otherwise unused colour, so that the check at the end can tell whether drawing put the
    // text colour back.
    wce::SetTextColor(surface.Dc(), RGB(7, 7, 7));
    m_blitter.DrawTextLine(surface.Dc());

    for (int i = 0; i < 2; ++i) {
        const EUCWord& word = m_blitter.GetWord(static_cast<std::size_t>(i));
        // The 16-pixel glyph is centred in the word's height, rounding down: in a height of 19 it
        // starts (19 - 16) / 2 = 1 pixel below the top.
        const int top = word.y + (word.height - 16) / 2;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const bool inked = i == 0 ? GlyphA(x, y) : GlyphB(x, y);
                ASSERT_EQ(surface.At(word.x + x, top + y), inked ? ink : background) << i << ": " << x << "," << y;
            }
        }
    }
    // "Az" in the ink colour as the surface's text colour, inside its box; nothing else drawn.
    const EUCWord& text = m_blitter.GetWord(3);
    const int kanjiRight = m_blitter.GetWord(1).x + 16;
    int inked = 0;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = kanjiRight; x < surface.Width(); ++x) {
            if (x >= text.x && x < text.x + text.width && y >= text.y && y < text.y + text.height) {
                // The letter shapes depend on the platform's font, so only the number of ink
                // pixels is checked, while everything outside the box must match the background
                // exactly.
                inked += surface.At(x, y) == ink;
            } else {
                ASSERT_EQ(surface.At(x, y), background) << x << "," << y;
            }
        }
    }
    EXPECT_GT(inked, 10);
    EXPECT_EQ(wce::GetTextColor(surface.Dc()), RGB(7, 7, 7));
    EXPECT_EQ(m_blitter.SetDrawMode(previousMode), 0x8800C6);  // put back after drawing
}

TEST_F(CEUCTextBlitterTest, WritesItsTraceLines) {
    DibCanvas surface(100, 40, RGB(255, 255, 255));
    wce::RECT rect{0, 0, 100, 40};
    // On the heap, so that the destructor can be run while the trace is still being captured.
    auto blitter = std::make_unique<CEUCTextBlitter>();
    blitter->SetFont(&m_font);
    blitter->Layout("a \xA1\xA1", &rect, LayoutStorePositions);
    // Created after Layout, so the expected text covers only drawing and destruction: one line for
    // each of the words "a", the space and the kanji, then the destructor's.
    DebugOutput trace;
    blitter->DrawTextLine(surface.Dc());
    blitter.reset();
    EXPECT_EQ(trace.Get(),
              "CEUCTextBlitter::DrawWord\nCEUCTextBlitter::DrawWord\nCEUCTextBlitter::DrawWord\n~CEUCTextBlitter()\n");
}

}  // namespace
