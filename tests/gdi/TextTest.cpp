// Text through FreeType: the system font's size, created fonts, and extents that agree with
// the pixels drawn.
#include <string>

#include "tests/gdi/GdiTestSupport.h"

namespace {

using namespace wce;

constexpr COLORREF kPaper = RGB(255, 255, 255);
// Black is also the text colour of a DC that was given none, and the count of grey pixels in the
// antialiasing test relies on that.
constexpr COLORREF kInk = RGB(0, 0, 0);

// Measures with the font selected in the DC at the time of the call, so the font must be selected
// first.
SIZE Extent(HDC dc, const std::u16string& text) {
    SIZE size{};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// A negative height asks for the em height and a positive one for the cell height, which includes
// the internal leading. A width of 0 keeps the font's natural proportions. The caller owns the
// font and must keep it alive while it is selected.
UniqueFont MakeFont(LONG height, LONG weight = FW_NORMAL, LONG width = 0, BYTE quality = DEFAULT_QUALITY) {
    LOGFONT font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfWeight = weight;
    font.lfQuality = quality;
    return UniqueFont(CreateFontIndirect(&font));
}

TEST(SystemFont, IsThirteenPixelsHigh) {
    DibCanvas canvas(4, 4);
    TEXTMETRIC metrics{};
    ASSERT_TRUE(GetTextMetrics(canvas.Dc(), &metrics));
    EXPECT_EQ(metrics.tmHeight, 13);
    EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);
    EXPECT_GT(metrics.tmAveCharWidth, 3);
    EXPECT_EQ(Extent(canvas.Dc(), u"Wg").cy, 13);
    // Wrapping the path in a std::string compares the characters rather than two pointers.
    EXPECT_NE(std::string(GetFontFilePath(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)))), "");
}

class ExtentAgreesWithPixels : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(ExtentAgreesWithPixels, InkLiesInsideTheExtentAndFillsIt) {
    const std::u16string text = GetParam();
    DibCanvas canvas(240, 40, kPaper);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    // Measured on the same DC that draws, so that both use the same font.
    const SIZE size = Extent(canvas.Dc(), text);
    ASSERT_TRUE(TextOut(canvas.Dc(), 10, 5, text.c_str(), static_cast<int>(text.size())));
    const RECT ink = canvas.BoundsNot(kPaper);
    // Without ink there are no bounds worth comparing, so the test stops here. Right and bottom of
    // the bounds lie one past the last inked pixel, which lets them be compared directly with
    // origin plus extent.
    ASSERT_FALSE(IsRectEmpty(&ink));
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + size.cx);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.bottom, 5 + size.cy);
    // Only the side bearings of the first and last glyph are left free.
    EXPECT_LE(ink.left - 10, 2);
    EXPECT_LE(10 + size.cx - ink.right, 3);
}

INSTANTIATE_TEST_SUITE_P(Texts, ExtentAgreesWithPixels,
                         ::testing::Values(u"Hello", u"Wg", u"Nerika version 1.0", u"[1]/x", u"MMM", u"Search"));

TEST(TextExtent, IsTheSumOfItsParts) {
    DibCanvas canvas(4, 4);
    // Widths simply add up, with no adjustment between neighbouring characters, so a caller may
    // measure a line in pieces.
    EXPECT_EQ(Extent(canvas.Dc(), u"abc def").cx,
              Extent(canvas.Dc(), u"abc").cx + Extent(canvas.Dc(), u" ").cx + Extent(canvas.Dc(), u"def").cx);
    EXPECT_EQ(Extent(canvas.Dc(), u"").cx, 0);
    int fit = 0;
    int dx[3] = {};
    SIZE size{};
    // The limit is exactly the width of "ab", so a character that ends on the limit still counts
    // as fitting. The third entry of dx is filled although "c" doesn't fit; entries are running
    // totals, so the last one equals the full width.
    ASSERT_TRUE(GetTextExtentExPoint(canvas.Dc(), u"abc", 3, Extent(canvas.Dc(), u"ab").cx, &fit, dx, &size));
    EXPECT_EQ(fit, 2);
    EXPECT_EQ(dx[2], size.cx);
}

TEST(TextOut, ControlCharactersShowNothingAndTakeASpace) {
    DibCanvas canvas(60, 20, kPaper);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    EXPECT_EQ(Extent(canvas.Dc(), u"\t").cx, Extent(canvas.Dc(), u" ").cx);
    EXPECT_EQ(Extent(canvas.Dc(), u"\r").cx, Extent(canvas.Dc(), u" ").cx);
    TextOut(canvas.Dc(), 2, 2, u"\t\r\n", 3);
    // The three characters take up room but must leave every pixel as paper.
    EXPECT_EQ(canvas.CountNot(kPaper), 0);
}

TEST(TextOut, InkIsTheTextColour) {
    DibCanvas canvas(60, 20, kPaper);
    SetTextColor(canvas.Dc(), RGB(0, 0, 255));
    SetBkMode(canvas.Dc(), TRANSPARENT);
    // A length of -1 makes the call take the text up to its terminating null.
    TextOut(canvas.Dc(), 2, 2, u"Hi", -1);
    const RECT ink = canvas.BoundsNot(kPaper);
    ASSERT_FALSE(IsRectEmpty(&ink));
    // With the default quality a pixel is either paper or the full text colour, never a shade
    // between them.
    for (int y = ink.top; y < ink.bottom; ++y)
        for (int x = ink.left; x < ink.right; ++x)
            ASSERT_TRUE(canvas.At(x, y) == kPaper || canvas.At(x, y) == RGB(0, 0, 255));
}

TEST(TextOut, OpaqueModeFillsTheWholeCell) {
    DibCanvas canvas(60, 20, kPaper);
    // No background mode is set here, so this also checks that a new DC starts out opaque.
    SetBkColor(canvas.Dc(), RGB(0, 255, 0));
    const SIZE size = Extent(canvas.Dc(), u"Hi");
    TextOut(canvas.Dc(), 3, 4, u"Hi", 2);
    const RECT painted = canvas.BoundsNot(kPaper);
    const RECT cell{3, 4, 3 + size.cx, 4 + size.cy};
    EXPECT_TRUE(EqualRect(&painted, &cell));
    // Equal bounds could still hide gaps inside the cell, so the painted pixels are counted as
    // well.
    EXPECT_EQ(canvas.CountNot(kPaper), size.cx * size.cy);
}

TEST(TextOut, AlignmentMovesTheReferencePoint) {
    DibCanvas canvas(120, 40, kPaper);
    SetBkMode(canvas.Dc(), OPAQUE);
    SetBkColor(canvas.Dc(), RGB(0, 255, 0));
    const SIZE size = Extent(canvas.Dc(), u"Right");
    TEXTMETRIC metrics{};
    GetTextMetrics(canvas.Dc(), &metrics);
    // The point given to TextOut now stands for the right end of the text on its baseline, so the
    // cell's top lies one ascent above y = 30.
    SetTextAlign(canvas.Dc(), TA_RIGHT | TA_BASELINE);
    TextOut(canvas.Dc(), 100, 30, u"Right", 5);
    const RECT painted = canvas.BoundsNot(kPaper);
    EXPECT_EQ(painted.right, 100);
    EXPECT_EQ(painted.left, 100 - size.cx);
    EXPECT_EQ(painted.top, 30 - metrics.tmAscent);
    // Wipes the first text, which would otherwise be part of the next bounds.
    canvas.Fill(kPaper);
    SetTextAlign(canvas.Dc(), TA_CENTER | TA_TOP);
    TextOut(canvas.Dc(), 60, 0, u"Right", 5);
    // Half the width is rounded down: a text 31 pixels wide would start at 60 - 15 = 45.
    EXPECT_EQ(canvas.BoundsNot(kPaper).left, 60 - size.cx / 2);
}

TEST(ExtTextOut, ClippedAndOpaqueRectangle) {
    DibCanvas canvas(80, 20, kPaper);
    SetBkColor(canvas.Dc(), RGB(0, 255, 0));
    SetBkMode(canvas.Dc(), TRANSPARENT);
    const RECT box{5, 2, 15, 18};
    // ETO_OPAQUE fills the box even in transparent mode, and ETO_CLIPPED cuts the text, which is
    // wider than the 10-pixel box. The painted bounds equal the box only if both work.
    ASSERT_TRUE(ExtTextOut(canvas.Dc(), 5, 3, ETO_CLIPPED | ETO_OPAQUE, &box, u"WWWWWW", 6, nullptr));
    const RECT painted = canvas.BoundsNot(kPaper);
    EXPECT_TRUE(EqualRect(&painted, &box));
    EXPECT_EQ(canvas.At(5, 2), RGB(0, 255, 0));
}

TEST(TextOut, ClipRegionCutsText) {
    DibCanvas canvas(80, 20, kPaper);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    IntersectClipRect(canvas.Dc(), 0, 0, 12, 20);
    TextOut(canvas.Dc(), 2, 2, u"MMMMMM", 6);
    EXPECT_LE(canvas.BoundsNot(kPaper).right, 12);
    // Keeps the check above from passing just because nothing was drawn.
    EXPECT_GT(canvas.CountNot(kPaper), 0);
}

TEST(CreatedFont, HeightsFollowTheLogFont) {
    DibCanvas canvas(4, 4);
    TEXTMETRIC metrics{};
    UniqueFont em24 = MakeFont(-24);
    ASSERT_NE(em24, nullptr);
    ScopedSelect select(canvas.Dc(), em24.get());
    GetTextMetrics(canvas.Dc(), &metrics);
    EXPECT_GE(metrics.tmHeight, 27);
    // For a negative height, the cell height less the internal leading must be exactly the em size
    // asked for.
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 24);
    UniqueFont cell20 = MakeFont(20);
    SelectObject(canvas.Dc(), cell20.get());
    GetTextMetrics(canvas.Dc(), &metrics);
    EXPECT_NEAR(metrics.tmHeight, 20, 1);
    // Locals are destroyed in reverse order, so cell20 goes before select does. Putting em24 back
    // keeps cell20 from being deleted while still selected.
    SelectObject(canvas.Dc(), em24.get());
}

TEST(CreatedFont, WidthWidensTheCharacters) {
    DibCanvas canvas(4, 4);
    UniqueFont natural = MakeFont(-12);
    TEXTMETRIC metrics{};
    ScopedSelect select(canvas.Dc(), natural.get());
    GetTextMetrics(canvas.Dc(), &metrics);
    const LONG naturalWidth = Extent(canvas.Dc(), u"abcdefgh").cx;
    // The width is the average character width wanted, so doubling the natural average should
    // about double the text.
    UniqueFont wide = MakeFont(-12, FW_NORMAL, metrics.tmAveCharWidth * 2);
    SelectObject(canvas.Dc(), wide.get());
    const LONG wideWidth = Extent(canvas.Dc(), u"abcdefgh").cx;
    // Whole-pixel rounding makes the factor inexact, so 1.7 to 2.3 is accepted: a natural width of
    // 50 allows 86 to 114.
    EXPECT_GT(wideWidth, naturalWidth * 17 / 10);
    EXPECT_LT(wideWidth, naturalWidth * 23 / 10);
    SelectObject(canvas.Dc(), natural.get());
}

TEST(CreatedFont, BoldDrawsMoreInk) {
    DibCanvas normal(100, 30, kPaper), bold(100, 30, kPaper);
    UniqueFont regular = MakeFont(-13), heavy = MakeFont(-13, FW_BOLD);
    SetBkMode(normal.Dc(), TRANSPARENT);
    SetBkMode(bold.Dc(), TRANSPARENT);
    {
        ScopedSelect a(normal.Dc(), regular.get());
        ScopedSelect b(bold.Dc(), heavy.get());
        TextOut(normal.Dc(), 0, 0, u"Search", 6);
        TextOut(bold.Dc(), 0, 0, u"Search", 6);
        EXPECT_GE(Extent(bold.Dc(), u"Search").cx, Extent(normal.Dc(), u"Search").cx);
    }
    // Bold must ink over a quarter more pixels: if the regular text has 100, the bold one needs at
    // least 126.
    EXPECT_GT(bold.CountNot(kPaper), normal.CountNot(kPaper) * 5 / 4);
}

TEST(CreatedFont, AntialiasedQualityBlendsEdges) {
    DibCanvas plain(80, 30, kPaper), smooth(80, 30, kPaper);
    UniqueFont crisp = MakeFont(-14), blended = MakeFont(-14, FW_NORMAL, 0, ANTIALIASED_QUALITY);
    SetBkMode(plain.Dc(), TRANSPARENT);
    SetBkMode(smooth.Dc(), TRANSPARENT);
    ScopedSelect a(plain.Dc(), crisp.get());
    ScopedSelect b(smooth.Dc(), blended.get());
    TextOut(plain.Dc(), 0, 0, u"Oslo", 4);
    TextOut(smooth.Dc(), 0, 0, u"Oslo", 4);
    // Counts pixels that are neither paper nor ink. The bracket is the number of black pixels,
    // taken from all that aren't paper. On 80 by 30 = 2400 pixels, 300 not paper and 2150 not ink
    // mean 250 black ones and 50 greys.
    const int plainGreys = plain.CountNot(kPaper) - (plain.Width() * plain.Height() - plain.CountNot(kInk));
    const int smoothGreys = smooth.CountNot(kPaper) - (smooth.Width() * smooth.Height() - smooth.CountNot(kInk));
    EXPECT_EQ(plainGreys, 0);
    EXPECT_GT(smoothGreys, 10);
}

TEST(TextOut, ThirtyTwoBitTargetsGetWhatOtherFormatsGet) {
    // Text on 32-bit pixels is blended in place; on 24-bit pixels through rows of colours.
    constexpr int kWidth = 90, kHeight = 24;
    BITMAPINFO info{};
    // The negative height stores the top row first, so y can index the rows directly below. The
    // memory behind bits belongs to the bitmap and is valid only while threeBytes lives.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    UniqueBitmap threeBytes(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_NE(threeBytes, nullptr);
    gdi_test::SelectedDC other(threeBytes.get());
    DibCanvas canvas(kWidth, kHeight);
    UniqueFont blended = MakeFont(-15, FW_NORMAL, 0, ANTIALIASED_QUALITY);
    for (HDC dc : {canvas.Dc(), other.Dc()}) {
        // Gives nearly every pixel its own background, so blending with the wrong pixel or channel
        // would show. The first two channels stay in range: x * 2 reaches 178 and 255 - y * 9
        // falls to 48.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                SetPixel(dc, x, y, RGB(x * 2, 255 - y * 9, (x * y) % 256));
        SelectObject(dc, blended.get());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(20, 40, 200));
        // The text starts at (2, 1), left of and above this clip, so the glyphs are cut in both
        // formats too.
        IntersectClipRect(dc, 4, 3, 70, 20);
        TextOut(dc, 2, 1, u"Glyphs & ink", 12);
        // Takes the font out of both DCs, since blended is declared after them and so destroyed
        // first.
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
    }
    const auto* rows = static_cast<const BYTE*>(bits);
    int inked = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // DIB rows are padded to a multiple of four bytes: 90 * 3 = 270 becomes 272, so pixel
            // (2, 1) begins at byte 272 + 6 = 278.
            const BYTE* pixel = rows + y * DibRowBytes(kWidth, 24) + x * 3;  // blue, green, red
            ASSERT_EQ(canvas.At(x, y), RGB(pixel[2], pixel[1], pixel[0])) << x << "," << y;
            // Adds one for each pixel that no longer has its background colour. The total proves
            // that text was drawn, as two untouched backgrounds would match as well.
            inked += canvas.At(x, y) != RGB(x * 2, 255 - y * 9, (x * y) % 256);
        }
    EXPECT_GT(inked, 40);
}

TEST(CreatedFont, DescribesItself) {
    UniqueFont font = MakeFont(-17, FW_BOLD);
    LOGFONT back{};
    // GetObject returns the number of bytes it wrote, here the whole structure.
    ASSERT_EQ(GetObject(font.get(), sizeof back, &back), static_cast<int>(sizeof back));
    // The height comes back with its sign, so the description can create the same font again.
    EXPECT_EQ(back.lfHeight, -17);
    EXPECT_EQ(back.lfWeight, FW_BOLD);
}

}  // namespace
