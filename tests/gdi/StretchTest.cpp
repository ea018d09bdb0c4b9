// Stretching by whole and odd factors picks the nearest source pixel, as the device does.
#include "tests/gdi/GdiTestSupport.h"

namespace {

using namespace wce;

// A source row of distinct colours: pixel i is RGB(i * 10, 0, 0) and rows add a blue level.
void Number(DibCanvas& canvas) {
    // The casts keep only the low byte, so a column or row reads back correctly up to index 25: 25
    // * 10 is 250, but 26 * 10 would wrap to 4. The largest source here is 16 by 16.
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            canvas.Set(x, y, RGB(static_cast<BYTE>(x * 10), 0, static_cast<BYTE>(y * 10)));
}
// Undoes the coding of Number by integer division. The marker colour RGB(1, 1, 1) also reads as
// column 0 and row 0, so untouched pixels must be compared as whole colours.
int ColumnOf(COLORREF c) {
    return GetRValue(c) / 10;
}
int RowOf(COLORREF c) {
    return GetBValue(c) / 10;
}

struct StretchCase {
    int sourceWidth;
    int sourceHeight;
    int width;
    int height;
};

// The fixture holds no state of its own, so each case builds fresh canvases.
class Stretch : public ::testing::TestWithParam<StretchCase> {};

TEST_P(Stretch, EachDestinationPixelTakesFloorOfItsScaledPosition) {
    const StretchCase& c = GetParam();
    DibCanvas source(c.sourceWidth, c.sourceHeight);
    Number(source);
    // The extra two pixels leave a border one pixel wide round the stretched area. Number yields
    // multiples of 10 in every channel, so a border pixel can't be mistaken for a copied one.
    DibCanvas destination(c.width + 2, c.height + 2, RGB(1, 1, 1));
    ASSERT_TRUE(StretchBlt(destination.Dc(), 1, 1, c.width, c.height, source.Dc(), 0, 0, c.sourceWidth, c.sourceHeight,
                           SRCCOPY));
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const COLORREF got = destination.At(x + 1, y + 1);
            // Integer division gives the floor. For 3 columns widened to 5 the expected columns
            // are 0, 0, 1, 1, 2, and for 3 rows stretched to 7 the rows are 0, 0, 0, 1, 1, 2, 2.
            // Halving 16 to 8 takes columns 0, 2, 4 and so on.
            ASSERT_EQ(ColumnOf(got), x * c.sourceWidth / c.width) << x << "," << y;
            ASSERT_EQ(RowOf(got), y * c.sourceHeight / c.height) << x << "," << y;
        }
    // Two opposite corners of the border show whether the stretch ran over its top left or bottom
    // right end.
    EXPECT_EQ(destination.At(0, 0), RGB(1, 1, 1));
    EXPECT_EQ(destination.At(c.width + 1, c.height + 1), RGB(1, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(Factors, Stretch,
                         ::testing::Values(StretchCase{16, 16, 32, 32},  // twice
                                           StretchCase{8, 8, 24, 24},    // three times
                                           StretchCase{16, 16, 20, 16},  // odd widening
                                           StretchCase{3, 3, 5, 7},      // odd in both
                                           StretchCase{16, 16, 8, 8},    // halving
                                           StretchCase{5, 4, 5, 4}));    // one to one

TEST(StretchWhole, TwiceRepeatsEveryPixelExactlyTwice) {
    DibCanvas source(4, 1);
    Number(source);
    DibCanvas destination(8, 2);
    ASSERT_TRUE(StretchBlt(destination.Dc(), 0, 0, 8, 2, source.Dc(), 0, 0, 4, 1, SRCCOPY));
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(ColumnOf(destination.At(x, 0)), x / 2);
        // The single source row must fill both destination rows alike.
        EXPECT_EQ(destination.At(x, 1), destination.At(x, 0));
    }
}

TEST(StretchMirror, NegativeDestinationWidthMirrors) {
    DibCanvas source(4, 1);
    Number(source);
    DibCanvas destination(6, 1, RGB(1, 1, 1));
    // A width of -4 at x = 4 covers x = 1 to 4.
    ASSERT_TRUE(StretchBlt(destination.Dc(), 4, 0, -4, 1, source.Dc(), 0, 0, 4, 1, SRCCOPY));
    // Source column 0 lands on the reference point x = 4 and column 3 on x = 1, hence 4 - x.
    for (int x = 1; x <= 4; ++x)
        EXPECT_EQ(ColumnOf(destination.At(x, 0)), 4 - x);
    EXPECT_EQ(destination.At(0, 0), RGB(1, 1, 1));
    EXPECT_EQ(destination.At(5, 0), RGB(1, 1, 1));
}

TEST(StretchSource, PixelsOutsideTheSourceLeaveTheDestination) {
    DibCanvas source(2, 2, RGB(9, 9, 9));
    DibCanvas destination(4, 4, RGB(1, 1, 1));
    // Destination (x, y) reads source (x - 1, y - 1), so only x and y of 1 and 2 fall inside the 2
    // by 2 source. The call still succeeds though part of the area has no source.
    ASSERT_TRUE(BitBlt(destination.Dc(), 0, 0, 4, 4, source.Dc(), -1, -1, SRCCOPY));
    EXPECT_EQ(destination.At(0, 0), RGB(1, 1, 1));
    EXPECT_EQ(destination.At(1, 1), RGB(9, 9, 9));
    EXPECT_EQ(destination.At(2, 2), RGB(9, 9, 9));
    EXPECT_EQ(destination.At(3, 3), RGB(1, 1, 1));
}

TEST(StretchSource, OverlappingBlitWithinOneBitmapSeesTheOldPixels) {
    DibCanvas canvas(6, 1);
    Number(canvas);
    ASSERT_TRUE(BitBlt(canvas.Dc(), 1, 0, 5, 1, canvas.Dc(), 0, 0, SRCCOPY));
    // The columns must read 0, 0, 1, 2, 3, 4. Copying in place from left to right would spread
    // column 0 over the whole row. Pixel 0 isn't written, so the loop starts at 1.
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(ColumnOf(canvas.At(x, 0)), x - 1);
}

TEST(Transparent, KeyColourLeavesTheDestinationAndStretches) {
    DibCanvas source(2, 2, RGB(255, 128, 128));
    source.Set(0, 0, RGB(0, 0, 200));
    DibCanvas destination(4, 4, RGB(7, 7, 7));
    // At twice the size, source pixel (0, 0) covers destination (0, 0) to (1, 1). The other three
    // source pixels have the key colour and draw nothing.
    ASSERT_TRUE(TransparentImage(destination.Dc(), 0, 0, 4, 4, source.Dc(), 0, 0, 2, 2, RGB(255, 128, 128)));
    EXPECT_EQ(destination.At(0, 0), RGB(0, 0, 200));
    EXPECT_EQ(destination.At(1, 1), RGB(0, 0, 200));
    EXPECT_EQ(destination.At(2, 0), RGB(7, 7, 7));
    EXPECT_EQ(destination.At(3, 3), RGB(7, 7, 7));
}

TEST(Transparent, FromABitmapHandleWithoutSelectingIt) {
    DibCanvas source(2, 1, RGB(255, 255, 255));
    source.Set(1, 0, RGB(0, 0, 0));
    DibCanvas destination(2, 1, RGB(50, 60, 70));
    // The bitmap stays selected in its own DC: TransparentImage reads it without selecting it.
    ASSERT_TRUE(TransparentImage(destination.Dc(), 0, 0, 2, 1, source.Bitmap(), 0, 0, 2, 1, RGB(255, 255, 255)));
    EXPECT_EQ(destination.At(0, 0), RGB(50, 60, 70));
    EXPECT_EQ(destination.At(1, 0), RGB(0, 0, 0));
}

}  // namespace
