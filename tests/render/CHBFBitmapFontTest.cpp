// The HBF bitmap font: placement, stretching, draw modes, colours and DrawString's scale rule,
// checked pixel by pixel on a coloured surface.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/RasterOperation.h"
#include "render/CHBFBitmapFont.h"
#include "tests/support/RenderTestSupport.h"

namespace {

using wce::COLORREF;
using wce::RGB;

// Background, ink and paper are three different colours, so one pixel tells whether it was left
// alone, drawn as ink or drawn as paper.
constexpr COLORREF kBackground = RGB(200, 30, 40);
constexpr COLORREF kInk = RGB(0, 0, 255);
constexpr COLORREF kPaper = RGB(255, 255, 0);

// Source pixel of destination pixel i when n source pixels are stretched over size, as the
// platform's StretchBlt picks it.
int Stretched(int i, int n, int size) {
    // Integer division rounds down. For 16 pixels over 20, destination pixels 0 and 1 both take
    // source 0, pixel 5 takes 4 and pixel 19 takes 15. The result stays below n as long as i is
    // below size.
    return i * n / size;
}

// What each pixel of a glyph cell becomes: given whether the glyph has ink there and what the
// surface held.
using PixelRule = std::function<COLORREF(bool ink, COLORREF below)>;

COLORREF Copy(bool ink, COLORREF) {
    return ink ? kInk : kPaper;
}

// A glyph function, which tells whether a source pixel is ink, and the cell on the surface that
// the glyph is stretched to fill.
struct GlyphPlacement {
    bool (*glyph)(int, int);
    int x;
    int y;
    int width;
    int height;
};

// Compares every pixel of the surface with glyphs placed as given over the background; returns
// a description of the first few differences, empty when there are none.
std::string Differences(const DibCanvas& surface, const std::vector<GlyphPlacement>& glyphs,
                        const PixelRule& rule = Copy) {
    std::ostringstream out;
    int differences = 0;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            // Pixels outside every placement must still be background, so drawing beyond the cell
            // is reported too.
            COLORREF expected = kBackground;
            for (const GlyphPlacement& g : glyphs) {
                if (x < g.x || y < g.y || x >= g.x + g.width || y >= g.y + g.height)
                    continue;
                const int gx = Stretched(x - g.x, 16, g.width);
                const int gy = Stretched(y - g.y, 16, g.height);
                // The rule is given the plain background, not an earlier glyph's result, so the
                // surface must be filled with kBackground before drawing. Where placements
                // overlap, the last one decides.
                expected = rule(g.glyph(gx, gy), kBackground);
            }
            const COLORREF actual = surface.At(x, y);
            // The counter goes up only on a mismatch, because && stops early otherwise. Five
            // pixels are described; beyond that only the total is added.
            if (actual != expected && differences++ < 5) {
                out << "(" << x << "," << y << ") is 0x" << std::hex << actual << " not 0x" << expected << std::dec
                    << "; ";
            }
        }
    }
    if (differences > 5)
        out << differences << " pixels differ";
    return out.str();
}

// The device comes first among the members because the constructor writes the font files into it
// before opening the font. The font is held by pointer so that a test can destroy it early and
// watch its destructors.
class CHBFBitmapFontTest : public ::testing::Test {
protected:
    CHBFBitmapFontTest() : m_font(std::make_unique<CHBFBitmapFont>(WriteDrawingFont(m_device))) {
        m_font->SetColors(kInk, kPaper);
    }

    TemporaryDevice m_device;
    HBFMessages m_messages;
    std::unique_ptr<CHBFBitmapFont> m_font;
    DibCanvas m_surface{120, 60, kBackground};
};

// The font takes JIS byte pairs with the high bit clear, unlike the EUC-JP text given to the
// windows, where the same character is 0xA1 0xA1.
const char kA[] = "\x21\x21";
const char kB[] = "\x21\x22";

TEST_F(CHBFBitmapFontTest, OpensWithTheGlyphSizeOfTheFile) {
    EXPECT_TRUE(m_font->IsOpen());
    EXPECT_EQ(m_font->GetWidth(), 16);
    EXPECT_EQ(m_font->GetHeight(), 16);
    EXPECT_EQ(m_font->GetInkColor(), kInk);
    // SetDrawMode returns the mode that was in force before, so this reads the default.
    EXPECT_EQ(m_font->SetDrawMode(0), static_cast<int>(wce::SRCCOPY));

    CHBFBitmapFont missing(u"\\Fonts\\absent.hbf");
    EXPECT_FALSE(missing.IsOpen());
    // A font that failed to open can still be asked to draw: it leaves the surface alone and shows
    // no message.
    missing.DrawChar(m_surface.Dc(), 0, 0, 16, 16, kA, FontAlignCenter);
    EXPECT_EQ(m_surface.CountNot(kBackground), 0);
    EXPECT_TRUE(m_messages.Get().empty());
}

TEST_F(CHBFBitmapFontTest, NaturalSizeCentresVerticallyAtTheLeftEdge) {
    m_font->DrawChar(m_surface.Dc(), 10, 5, 40, 20, kA, FontNaturalSize | FontAlignCenter);
    // The 4 spare rows of the 20-pixel cell are split, so the glyph starts at 5 + 2 = 7. The 24
    // spare columns are not: x stays 10 in spite of FontAlignCenter.
    EXPECT_EQ(Differences(m_surface, {{GlyphA, 10, 7, 16, 16}}), "");
}

TEST_F(CHBFBitmapFontTest, NaturalSizeInALowCellMovesTheGlyphUp) {
    m_font->DrawChar(m_surface.Dc(), 10, 20, 16, 13, kB, FontNaturalSize);
    // The top is 20 - 2 = 18; C++ division alone would round -3 / 2 to -1 and give 19. The glyph
    // covers rows 18 to 33 while the cell covers 20 to 32, so it is not clipped to the cell.
    EXPECT_EQ(Differences(m_surface, {{GlyphB, 10, 18, 16, 16}}), "");  // (13 - 16) / 2 rounded down
}

TEST_F(CHBFBitmapFontTest, StretchesTheGlyphToTheCell) {
    struct Cell {
        int width;
        int height;
    };
    for (const Cell cell : {Cell{32, 32}, Cell{20, 16}, Cell{16, 16}, Cell{40, 50}}) {
        // A smaller cell follows a larger one, so without the refill the earlier glyph would show
        // around it.
        m_surface.Fill(kBackground);
        m_font->DrawChar(m_surface.Dc(), 3, 4, cell.width, cell.height, kA, FontAlignCenter);
        EXPECT_EQ(Differences(m_surface, {{GlyphA, 3, 4, cell.width, cell.height}}), "")
            << cell.width << " x " << cell.height;
    }
}

TEST_F(CHBFBitmapFontTest, DrawsAQuestionMarkForACharacterOutsideTheFont) {
    // This pair differs from the font's characters in its first byte and the next one in its
    // second byte, so both kinds of miss must end in the question mark.
    m_font->DrawChar(m_surface.Dc(), 0, 0, 16, 16, "\x30\x21", FontAlignCenter);
    m_font->DrawChar(m_surface.Dc(), 20, 0, 16, 16, "\x21\x7F", FontAlignCenter);
    EXPECT_EQ(Differences(m_surface, {{GlyphQuestion, 0, 0, 16, 16}, {GlyphQuestion, 20, 0, 16, 16}}), "");
    EXPECT_TRUE(m_messages.Get().empty());
}

TEST_F(CHBFBitmapFontTest, DrawCharAtGlyphSizeUsesTheGlyphAsTheCell) {
    m_font->DrawCharAtGlyphSize(m_surface.Dc(), 7, 9, kB);
    EXPECT_EQ(Differences(m_surface, {{GlyphB, 7, 9, 16, 16}}), "");
}

COLORREF RopResult(wce::DWORD rop, COLORREF source, COLORREF destination) {
    // The pattern operand is fixed at 0, so this helper suits only codes that combine source and
    // destination. For the "and" code, blue ink over (200, 30, 40) gives (0, 0, 40) and yellow
    // paper gives (200, 30, 0).
    const std::uint32_t result =
        wce::ApplyRop(wce::RopIndex(rop), 0, wce::PixelFromColor(source), wce::PixelFromColor(destination));
    return wce::ColorFromPixel(result & 0xFFFFFF);
}

TEST_F(CHBFBitmapFontTest, DrawModesCombineTheGlyphWithTheSurface) {
    struct Mode {
        const char* name;
        int mode;
        PixelRule rule;
    };
    auto rop = [](wce::DWORD code) {
        // The code is captured by value because the returned rule outlives the call that made it.
        return [code](bool ink, COLORREF below) { return RopResult(code, ink ? kInk : kPaper, below); };
    };
    // The negative modes are not raster operations: each draws one of the two colours and lets the
    // surface show through in place of the other.
    const Mode modes[] = {
        {"copy", static_cast<int>(wce::SRCCOPY), Copy},
        {"and", 0x8800C6, rop(0x8800C6)},
        {"not source or", 0xBB0226, rop(0xBB0226)},
        {"or", 0xEE0086, rop(0xEE0086)},
        {"transparent paper", -52, [](bool ink, COLORREF below) { return ink ? kInk : below; }},
        {"transparent ink", -51, [](bool ink, COLORREF below) { return ink ? below : kPaper; }},
    };
    for (const Mode& mode : modes) {
        m_surface.Fill(kBackground);
        m_font->SetDrawMode(mode.mode);
        m_font->DrawChar(m_surface.Dc(), 5, 5, 32, 32, kA, FontAlignCenter);
        EXPECT_EQ(Differences(m_surface, {{GlyphA, 5, 5, 32, 32}}, mode.rule), "") << mode.name;
    }
}

TEST_F(CHBFBitmapFontTest, DrawingRestoresTheSurfaceBackgroundColour) {
    // A colour the font does not use, so a background colour left behind by the drawing would be
    // noticed.
    wce::SetBkColor(m_surface.Dc(), RGB(1, 2, 3));
    m_font->DrawChar(m_surface.Dc(), 0, 0, 16, 16, kA, 0);
    EXPECT_EQ(wce::GetBkColor(m_surface.Dc()), RGB(1, 2, 3));
}

TEST_F(CHBFBitmapFontTest, OnlySetColorsChangesTheGlyphColours) {
    const COLORREF green = RGB(0, 160, 0);
    const COLORREF white = RGB(255, 255, 255);
    m_font->SetColors(green, white);
    m_font->DrawChar(m_surface.Dc(), 0, 0, 16, 16, kA, 0);
    EXPECT_EQ(m_surface.At(0, 0), green);  // (0, 0) is ink in glyph A
    EXPECT_EQ(m_surface.At(1, 0), white);

    // The single setters return the previous colour and change what GetInkColor reports, but the
    // glyph drawn below still comes out green on white. Glyphs keep the pair given to the last
    // SetColors.
    EXPECT_EQ(m_font->SetInkColor(kInk), green);
    EXPECT_EQ(m_font->SetPaperColor(kPaper), white);
    EXPECT_EQ(m_font->GetInkColor(), kInk);
    m_font->DrawChar(m_surface.Dc(), 20, 0, 16, 16, kA, 0);
    EXPECT_EQ(m_surface.At(20, 0), green);
    EXPECT_EQ(m_surface.At(21, 0), white);
}

TEST_F(CHBFBitmapFontTest, AnAsciiCharacterIsDrawnInThePaperColour) {
    wce::SetTextColor(m_surface.Dc(), RGB(9, 9, 9));
    // The text colour and background mode are set to known values first, so that the checks at the
    // end can tell that drawing put them back.
    wce::SetBkMode(m_surface.Dc(), wce::OPAQUE);
    // A zero first byte marks an ASCII character. The explicit length of 2 is needed because the
    // string constructor would otherwise stop at that zero and lose the W.
    m_font->DrawChar(m_surface.Dc(), 10, 10, 40, 40, std::string("\0W", 2).c_str(), FontAlignCenter);
    int paper = 0;
    int other = 0;
    for (int y = 0; y < m_surface.Height(); ++y) {
        for (int x = 0; x < m_surface.Width(); ++x) {
            const COLORREF c = m_surface.At(x, y);
            if (c == kBackground)
                continue;
            EXPECT_TRUE(x >= 10 && x < 50 && y >= 10 && y < 50) << x << "," << y;
            (c == kPaper ? paper : other)++;
        }
    }
    EXPECT_GT(paper, 10);  // a W in full paper colour, perhaps with blended edges
    EXPECT_EQ(wce::GetTextColor(m_surface.Dc()), RGB(9, 9, 9));
    EXPECT_EQ(wce::GetBkMode(m_surface.Dc()), wce::OPAQUE);
}

// Three characters in a 100-pixel box 40 high: 33 pixels each, so scale 2 and cells 32 wide,
// 4 pixels of slack.
TEST_F(CHBFBitmapFontTest, DrawStringScalesByWholeFactorsAndPlacesTheSlack) {
    const char text[] = "\x21\x21\x21\x22\x21\x21";
    struct Case {
        const char* name;
        unsigned flags;
        int pad;
        std::vector<GlyphPlacement> expected;
    };
    // For the padded case, 5 pixels come off each side: 90 / 3 = 30 per character. In the natural
    // case the cells are 16 wide, so the slack is 100 - 48 = 52 with 26 on the left, and the glyph
    // is centred vertically at (40 - 16) / 2 = 12. In the other cases the glyph is stretched to
    // the full height of the box.
    const Case cases[] = {
        {"centred", FontAlignCenter, 0, {{GlyphA, 2, 0, 32, 40}, {GlyphB, 34, 0, 32, 40}, {GlyphA, 66, 0, 32, 40}}},
        {"left", FontAlignLeft, 0, {{GlyphA, 0, 0, 32, 40}, {GlyphB, 32, 0, 32, 40}, {GlyphA, 64, 0, 32, 40}}},
        {"right", FontAlignRight, 0, {{GlyphA, 4, 0, 32, 40}, {GlyphB, 36, 0, 32, 40}, {GlyphA, 68, 0, 32, 40}}},
        // 30 pixels each: scale 1, slack 42, centred at 21 plus the pad.
        {"padded", FontAlignCenter, 5, {{GlyphA, 26, 0, 16, 40}, {GlyphB, 42, 0, 16, 40}, {GlyphA, 58, 0, 16, 40}}},
        {"natural",
         FontAlignCenter | FontNaturalSize,
         0,
         {{GlyphA, 26, 12, 16, 16}, {GlyphB, 42, 12, 16, 16}, {GlyphA, 58, 12, 16, 16}}},
    };
    for (const Case& c : cases) {
        m_surface.Fill(kBackground);
        m_font->DrawString(m_surface.Dc(), 0, 0, 100, 40, text, c.flags, c.pad);
        EXPECT_EQ(Differences(m_surface, c.expected), "") << c.name;
    }
}

TEST_F(CHBFBitmapFontTest, DrawStringDrawsNothingInABoxLowerThanTheGlyph) {
    // A box of 15 is one row too low for the 16-pixel glyph. Unlike DrawChar, which moves a
    // natural-size glyph up in a low cell, DrawString then draws nothing, with or without
    // FontNaturalSize. The third call has room but no characters.
    m_font->DrawString(m_surface.Dc(), 0, 0, 100, 15, "\x21\x21", FontAlignCenter, 0);
    m_font->DrawString(m_surface.Dc(), 0, 0, 100, 15, "\x21\x21", FontNaturalSize, 0);
    m_font->DrawString(m_surface.Dc(), 0, 0, 100, 40, "", FontAlignCenter, 0);
    EXPECT_EQ(m_surface.CountNot(kBackground), 0);
}

TEST_F(CHBFBitmapFontTest, DrawStringStopsAtAZeroByte) {
    // The second pair would be 0x21 and the terminating zero, so drawing has to stop when either
    // byte of a pair is zero.
    m_font->DrawString(m_surface.Dc(), 0, 0, 48, 16, "\x21\x22\x21", FontAlignLeft, 0);  // one pair and a half
    EXPECT_EQ(Differences(m_surface, {{GlyphB, 0, 0, 16, 16}}), "");
}

// Rows of a 12-pixel-wide font are still whole bytes in the glyph buffer.
TEST_F(CHBFBitmapFontTest, DrawsAFontWhoseWidthIsNoMultipleOfEight) {
    std::vector<std::string> header = DefaultHBFHeader();
    for (std::string& line : header) {
        if (line.rfind("HBF_BITMAP_BOUNDING_BOX", 0) == 0)
            line = "HBF_BITMAP_BOUNDING_BOX 12 12 0 0";
        // The trailing space in the prefix keeps longer keywords that begin the same way from
        // matching.
        if (line.rfind("HBF_CODE_RANGE ", 0) == 0)
            line = "HBF_CODE_RANGE 0x2121-0x2121 narrow.bin 0";
    }
    std::string glyph;
    for (int y = 0; y < 12; ++y) {
        // The leftmost pixel goes into bit 15, so 12 pixels fill the upper bits and the low 4 stay
        // zero as padding. Each row is written as two bytes, high byte first, which makes 24 bytes
        // for the glyph.
        unsigned bits = 0;
        for (int x = 0; x < 12; ++x)
            bits |= GlyphA(x, y) ? 0x8000u >> x : 0;
        glyph.push_back(static_cast<char>(bits >> 8));
        glyph.push_back(static_cast<char>(bits & 0xFF));
    }
    m_device.Write("Fonts/narrow.hbf", JoinLines(header));
    m_device.Write("Fonts/narrow.bin", glyph);
    CHBFBitmapFont narrow(u"\\Fonts\\narrow.hbf");
    ASSERT_TRUE(narrow.IsOpen());
    EXPECT_EQ(narrow.GetWidth(), 12);
    narrow.SetColors(kInk, kPaper);
    narrow.DrawChar(m_surface.Dc(), 4, 4, 20, 12, kA, FontNaturalSize);
    // Compared directly, because Differences assumes 16 by 16 glyphs.
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(m_surface.At(4 + x, 4 + y), GlyphA(x, y) ? kInk : kPaper) << x << "," << y;
    }
    // x = 4 + 12 is the first column past the glyph. It lies inside the 20-pixel cell, and
    // background here shows that the row's padding bits are not drawn as paper.
    EXPECT_EQ(m_surface.At(16, 4), kBackground);
}

// The reader takes any box the header can hold; the font opens only glyphs it can draw
// (render/GlyphLimits.h).
TEST_F(CHBFBitmapFontTest, OpensOnlyGlyphsUpTo256By256) {
    struct Case {
        int width;
        int height;
        bool opens;
    };
    // The exact limit, then width alone too large, height alone too large, and both.
    for (const Case& c : {Case{256, 256, true}, Case{264, 16, false}, Case{16, 257, false}, Case{1024, 1024, false}}) {
        std::vector<std::string> header = DefaultHBFHeader();
        const std::string box = std::to_string(c.width) + " " + std::to_string(c.height) + " 0 0";
        for (std::string& line : header) {
            if (line.rfind("HBF_BITMAP_BOUNDING_BOX", 0) == 0)
                line = "HBF_BITMAP_BOUNDING_BOX " + box;
            if (line.rfind("HBF_CODE_RANGE ", 0) == 0)
                line = "HBF_CODE_RANGE 0x2121-0x2121 big.bin 0";
        }
        m_device.Write("Fonts/big.hbf", JoinLines(header));
        // The bitmap has its full size, for example 33 * 16 = 528 bytes for 264 by 16, so a
        // refusal cannot come from a short file.
        m_device.Write("Fonts/big.bin", std::string(static_cast<std::size_t>((c.width + 7) / 8 * c.height), '\xFF'));
        HBFFontFile* file = OpenHBFFontFile(u"\\Fonts\\big.hbf");
        EXPECT_NE(file, nullptr) << box;
        CloseHBFFontFile(file);
        // Made anew for each case, so the trace searched below holds only what this font wrote.
        DebugOutput trace;
        CHBFBitmapFont big(u"\\Fonts\\big.hbf");
        EXPECT_EQ(big.IsOpen(), c.opens) << box;
        if (c.opens) {
            EXPECT_EQ(big.GetWidth(), c.width);
            continue;
        }
        // A refused font reports no size, names its reason in the debug trace and draws nothing
        // when asked.
        EXPECT_EQ(big.GetWidth(), 0) << box;
        EXPECT_NE(trace.Get().find("glyphs larger than the fonts draw"), std::string::npos) << trace.Get();
        big.DrawChar(m_surface.Dc(), 0, 0, 16, 16, kA, FontNaturalSize);
        EXPECT_EQ(m_surface.CountNot(kBackground), 0) << box;
    }
    EXPECT_TRUE(m_messages.Get().empty());
}

TEST_F(CHBFBitmapFontTest, DestructorsWriteTheirTraceLines) {
    DebugOutput trace;
    // Destroying the font runs the destructors from the most derived class to the base, and the
    // expected lines follow that order. The capture has to exist before the reset.
    m_font.reset();
    EXPECT_EQ(trace.Get(), "~CHBFBitmapFont()\n~CBitmapFont()\n~CFont()\n");
}

}  // namespace
