// One-bit DIB sections with a two-entry colour table as the source of blits onto colour
// surfaces: the path the bitmap fonts draw every glyph through.
#include "tests/gdi/GdiTestSupport.h"

namespace {

using namespace wce;
using gdi_test::MonoDib;
using gdi_test::SelectedDC;

// Blits small one-bit bitmaps onto a colour canvas and reads single pixels back. Most tests build
// a MonoDib whose 0 bits are ink and 1 bits are paper, set its rows from strings, select it into a
// source DC and copy it with BitBlt or TransparentImage. Ink, paper and background are three
// different colours, so a pixel tells which bit painted it or that nothing did. The source DC is
// declared after its bitmap and so is destroyed first, which deselects the bitmap before it is
// deleted. The last two tests use bitmaps without a colour table, where the colours come from the
// DCs.
constexpr COLORREF kInk = RGB(200, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 0);
constexpr COLORREF kBackground = RGB(0, 96, 160);

// A glyph whose 0 bits are ink: a diagonal and a filled corner.
void DrawSample(MonoDib& glyph) {
    // Setting every bit first makes the whole glyph paper. The four rows below need a glyph 8 wide
    // and at least 4 high.
    glyph.SetAll(true);
    glyph.SetRow(0, "00001111");
    glyph.SetRow(1, "01111111");
    glyph.SetRow(2, "10111111");
    glyph.SetRow(3, "11011111");
}

TEST(GlyphImage, CopyPaintsTableEntryZeroAndOne) {
    MonoDib glyph(8, 4, kInk, kPaper);
    DrawSample(glyph);
    DibCanvas canvas(10, 6, kBackground);
    SelectedDC source(glyph.bitmap.get());
    // The glyph lands at (1, 1), so canvas pixel (x, y) shows glyph pixel (x - 1, y - 1). Canvas
    // (4, 1) is the last ink pixel of row 0 and (5, 1) the first paper one.
    ASSERT_TRUE(BitBlt(canvas.Dc(), 1, 1, 8, 4, source.Dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(canvas.At(1, 1), kInk);
    EXPECT_EQ(canvas.At(4, 1), kInk);
    EXPECT_EQ(canvas.At(5, 1), kPaper);
    EXPECT_EQ(canvas.At(1, 2), kInk);
    EXPECT_EQ(canvas.At(2, 2), kPaper);
    EXPECT_EQ(canvas.At(2, 3), kInk);
    EXPECT_EQ(canvas.At(3, 4), kInk);
    EXPECT_EQ(canvas.At(4, 4), kPaper);
    EXPECT_EQ(canvas.At(8, 4), kPaper);
    // The glyph covers columns 1 to 8 and rows 1 to 4, so these two corners must keep the
    // background.
    EXPECT_EQ(canvas.At(0, 0), kBackground);
    EXPECT_EQ(canvas.At(9, 5), kBackground);
}

TEST(GlyphImage, BottomUpRowsAreReadInScreenOrder) {
    MonoDib glyph(8, 4, kInk, kPaper, true);
    DrawSample(glyph);
    DibCanvas canvas(8, 4, kBackground);
    SelectedDC source(glyph.bitmap.get());
    ASSERT_TRUE(BitBlt(canvas.Dc(), 0, 0, 8, 4, source.Dc(), 0, 0, SRCCOPY));
    // SetRow stores row 0 last in a bottom-up bitmap. Read in memory order, the top line would be
    // "11011111" and this pixel would be paper.
    EXPECT_EQ(canvas.At(0, 0), kInk);
    EXPECT_EQ(canvas.At(4, 0), kPaper);
    EXPECT_EQ(canvas.At(3, 3), kPaper);
    EXPECT_EQ(canvas.At(2, 3), kInk);
}

// The draw modes of the fonts, over a coloured background.
struct ModeCase {
    const char* name;
    DWORD rop;
    // Expected colours where the bit is 0 (ink) and where it is 1 (paper), after the raster
    // operation has met the background.
    COLORREF inkResult;
    COLORREF paperResult;
};

class GlyphDrawMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(GlyphDrawMode, CombinesInkAndPaperWithTheBackground) {
    const ModeCase& c = GetParam();
    MonoDib glyph(8, 1, kInk, kPaper);
    // Alternating bits put ink at pixel 0 and paper at pixel 1, so two reads cover both table
    // entries.
    glyph.SetRow(0, "01010101");
    DibCanvas canvas(8, 1, kBackground);
    SelectedDC source(glyph.bitmap.get());
    ASSERT_TRUE(BitBlt(canvas.Dc(), 0, 0, 8, 1, source.Dc(), 0, 0, c.rop));
    EXPECT_EQ(canvas.At(0, 0), c.inkResult) << c.name;
    EXPECT_EQ(canvas.At(1, 0), c.paperResult) << c.name;
}

// The expected values apply each operation to whole COLORREFs. MERGEPAINT ORs the inverted source
// with the destination, so ink (200, 0, 0) over (0, 96, 160) gives (55, 255, 255). Inverting also
// sets the unused high byte, which the mask clears again.
INSTANTIATE_TEST_SUITE_P(Modes, GlyphDrawMode,
                         ::testing::Values(ModeCase{"Copy", SRCCOPY, kInk, kPaper},
                                           ModeCase{"And", SRCAND, kInk& kBackground, kPaper& kBackground},
                                           ModeCase{"MergePaint", MERGEPAINT, (~kInk | kBackground) & 0xFFFFFF,
                                                    (~kPaper | kBackground) & 0xFFFFFF},
                                           ModeCase{"Paint", SRCPAINT, kInk | kBackground, kPaper | kBackground}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST(GlyphImage, TransparentPaperDrawsOnlyInk) {
    MonoDib glyph(8, 1, kInk, kPaper);
    glyph.SetRow(0, "00110011");
    DibCanvas canvas(16, 2, kBackground);
    SelectedDC source(glyph.bitmap.get());
    // Stretched to twice the size, as a glyph in a larger cell.
    ASSERT_TRUE(TransparentImage(canvas.Dc(), 0, 0, 16, 2, source.Dc(), 0, 0, 8, 1, kPaper));
    for (int x = 0; x < 16; ++x) {
        // Each source pixel covers two columns and the pattern repeats every four source pixels.
        // Column 5 comes from source pixel 2, a 1 bit, and stays background; column 9 comes from
        // pixel 4 and is ink.
        const bool ink = ((x / 2) % 4) < 2;
        EXPECT_EQ(canvas.At(x, 0), ink ? kInk : kBackground) << x;
        // The single source row is stretched over both canvas rows, so the second must match the
        // first.
        EXPECT_EQ(canvas.At(x, 1), ink ? kInk : kBackground) << x;
    }
}

TEST(GlyphImage, TransparentInkDrawsOnlyPaper) {
    MonoDib glyph(8, 1, kInk, kPaper);
    glyph.SetRow(0, "00110011");
    DibCanvas canvas(8, 1, kBackground);
    // The source here is the bitmap handle itself, with no DC around it. Keying on the ink colour
    // leaves out the 0 bits.
    ASSERT_TRUE(TransparentImage(canvas.Dc(), 0, 0, 8, 1, glyph.bitmap.get(), 0, 0, 8, 1, kInk));
    EXPECT_EQ(canvas.At(0, 0), kBackground);
    EXPECT_EQ(canvas.At(2, 0), kPaper);
}

TEST(GlyphImage, ColorTableChangeShowsAtTheNextBlit) {
    MonoDib glyph(8, 1, kInk, kPaper);
    glyph.SetRow(0, "01111111");
    DibCanvas canvas(8, 1, kBackground);
    SelectedDC source(glyph.bitmap.get());
    const RGBQUAD green[2] = {MonoDib::Quad(RGB(0, 255, 0)), MonoDib::Quad(RGB(0, 0, 0))};
    // The colour table is changed through the DC, so the bitmap has to be selected there first.
    // The return value is the number of entries written.
    EXPECT_EQ(SetDIBColorTable(source.Dc(), 0, 2, green), 2u);
    ASSERT_TRUE(BitBlt(canvas.Dc(), 0, 0, 8, 1, source.Dc(), 0, 0, SRCCOPY));
    // The bits are the same as before; only the colours they stand for have changed.
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(1, 0), RGB(0, 0, 0));
    RGBQUAD readBack[2]{};
    EXPECT_EQ(GetDIBColorTable(source.Dc(), 0, 2, readBack), 2u);
    EXPECT_EQ(readBack[0].rgbGreen, 255);
}

TEST(GlyphImage, WideGlyphRowsArePaddedToFourBytes) {
    // 24 pixels = 3 bytes of bits, 4 bytes of stride.
    MonoDib glyph(24, 2, kInk, kPaper);
    ASSERT_EQ(glyph.stride, 4);
    glyph.SetAll(true);
    // Clears just the last pixel of the second row. With rows taken as 3 bytes apart, that row
    // would be read one byte too early and the pixel would come out as paper.
    glyph.SetRow(1, "111111111111111111111110");
    DibCanvas canvas(24, 2, kBackground);
    SelectedDC source(glyph.bitmap.get());
    ASSERT_TRUE(BitBlt(canvas.Dc(), 0, 0, 24, 2, source.Dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(canvas.At(23, 0), kPaper);
    EXPECT_EQ(canvas.At(23, 1), kInk);
    EXPECT_EQ(canvas.At(22, 1), kPaper);
}

TEST(MonochromeBitmap, DeviceDependentBitsTakeTheDestinationColours) {
    // Without a colour table, 0 bits paint the text colour and 1 bits the background colour.
    const BYTE rows[2] = {0x0F, 0x00};  // one row of 8 pixels, padded to 2 bytes
    // The highest bit is the leftmost pixel, so 0x0F gives four 0 bits followed by four 1 bits.
    UniqueBitmap mono(CreateBitmap(8, 1, 1, 1, rows));
    ASSERT_NE(mono, nullptr);
    DibCanvas canvas(8, 1, kBackground);
    // Both colours belong to the destination DC and must be set before the blit, which is when the
    // bits are turned into colours.
    SetTextColor(canvas.Dc(), RGB(1, 2, 3));
    SetBkColor(canvas.Dc(), RGB(4, 5, 6));
    SelectedDC source(mono.get());
    ASSERT_TRUE(BitBlt(canvas.Dc(), 0, 0, 8, 1, source.Dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(canvas.At(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(canvas.At(7, 0), RGB(4, 5, 6));
}

TEST(MonochromeBitmap, ColourSourceBecomesWhereItEqualsTheSourceBackground) {
    DibCanvas colour(4, 1, RGB(10, 20, 30));
    colour.Set(1, 0, RGB(0, 255, 0));
    // In this direction the background colour of the source DC decides: pixels equal to it become
    // 1 bits and the rest 0 bits.
    SetBkColor(colour.Dc(), RGB(0, 255, 0));
    UniqueBitmap mono(CreateBitmap(4, 1, 1, 1, nullptr));
    SelectedDC target(mono.get());
    ASSERT_TRUE(BitBlt(target.Dc(), 0, 0, 4, 1, colour.Dc(), 0, 0, SRCCOPY));
    // Read back from the one-bit bitmap, a 1 bit is white and a 0 bit is black.
    EXPECT_EQ(GetPixel(target.Dc(), 1, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(target.Dc(), 0, 0), RGB(0, 0, 0));
}

}  // namespace
