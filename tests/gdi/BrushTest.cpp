// Solid and pattern brushes; patterns tile from the DC's brush origin.
#include "tests/gdi/GdiTestSupport.h"

namespace {

using namespace wce;

constexpr COLORREF kMark = RGB(255, 0, 0);
constexpr COLORREF kPlain = RGB(0, 0, 255);

// A pattern of width x height whose only mark is its (0, 0) pixel.
UniqueBrush MarkedPattern(int width, int height) {
    // This canvas is gone once the function returns, so callers rely on the brush keeping its own
    // copy of the pixels.
    DibCanvas pattern(width, height, kPlain);
    pattern.Set(0, 0, kMark);
    return UniqueBrush(CreatePatternBrush(pattern.Bitmap()));
}

// The size of the pattern and the brush origin it is laid out from. The origin may be negative or
// lie outside the canvas.
struct OriginCase {
    int patternWidth;
    int patternHeight;
    POINT origin;
};

class PatternOrigin : public ::testing::TestWithParam<OriginCase> {};

TEST_P(PatternOrigin, MarkRepeatsFromTheOrigin) {
    const OriginCase& c = GetParam();
    UniqueBrush brush = MarkedPattern(c.patternWidth, c.patternHeight);
    ASSERT_NE(brush, nullptr);
    DibCanvas canvas(24, 20, RGB(0, 0, 0));
    SetBrushOrgEx(canvas.Dc(), c.origin.x, c.origin.y, nullptr);
    const RECT all{0, 0, 24, 20};
    ASSERT_TRUE(FillRect(canvas.Dc(), &all, brush.get()));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x) {
            // In C++ the remainder of a negative number is negative, so the width is added and the
            // remainder taken again. With origin 3 and width 8, x = 0 gives -3, then 5, and the
            // mark falls on x = 3, 11 and 19.
            const int px = ((x - c.origin.x) % c.patternWidth + c.patternWidth) % c.patternWidth;
            const int py = ((y - c.origin.y) % c.patternHeight + c.patternHeight) % c.patternHeight;
            // An ASSERT, so a wrong origin reports its first bad pixel and not up to 480 of them.
            ASSERT_EQ(canvas.At(x, y), (px == 0 && py == 0) ? kMark : kPlain) << x << "," << y;
        }
}

// The cases cover no shift, a shift within one tile, a negative one, and one far below the canvas.
// The 5 by 3 pattern has sides that are no power of two, and 24 columns cut its last tile short.
INSTANTIATE_TEST_SUITE_P(Origins, PatternOrigin,
                         ::testing::Values(OriginCase{8, 8, {0, 0}}, OriginCase{8, 8, {3, 2}},
                                           OriginCase{8, 8, {-5, 11}}, OriginCase{5, 3, {0, 0}},
                                           OriginCase{5, 3, {2, 60}}));

TEST(PatternBrush, CopiesTheBitmapSoItMayBeDeleted) {
    // The brush is declared outside the block so that it outlives the bitmap it was made from.
    HBRUSH brush;
    {
        DibCanvas pattern(2, 2, kPlain);
        pattern.Set(1, 1, kMark);
        brush = CreatePatternBrush(pattern.Bitmap());
    }
    UniqueBrush owned(brush);
    DibCanvas canvas(4, 4);
    const RECT all{0, 0, 4, 4};
    FillRect(canvas.Dc(), &all, brush);
    EXPECT_EQ(canvas.At(1, 1), kMark);
    // With a 2 by 2 tile, (3, 3) falls on the marked (1, 1) again and (2, 2) on the plain (0, 0).
    EXPECT_EQ(canvas.At(3, 3), kMark);
    EXPECT_EQ(canvas.At(2, 2), kPlain);
}

TEST(PatternBrush, MonochromePatternUsesTextAndBackgroundColours) {
    // The highest bit is the leftmost pixel, and a bitmap row is padded to 16 bits, hence two
    // bytes for two pixels.
    const BYTE rows[2] = {0x80, 0x00};  // 2 x 1: first pixel 1, second 0
    UniqueBitmap mono(CreateBitmap(2, 1, 1, 1, rows));
    UniqueBrush brush(CreatePatternBrush(mono.get()));
    DibCanvas canvas(4, 1);
    SetTextColor(canvas.Dc(), RGB(10, 0, 0));
    SetBkColor(canvas.Dc(), RGB(0, 20, 0));
    const RECT all{0, 0, 4, 1};
    FillRect(canvas.Dc(), &all, brush.get());
    // A 1 bit takes the background colour and a 0 bit the text colour, which is easy to get the
    // wrong way round.
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 20, 0));
    EXPECT_EQ(canvas.At(1, 0), RGB(10, 0, 0));
}

TEST(PatternBrush, BrushOriginIsRestoredWithTheState) {
    DibCanvas canvas(2, 2);
    const int level = SaveDC(canvas.Dc());
    POINT previous{};
    // The old origin comes back through the last argument, which shows that a new DC starts at 0.
    SetBrushOrgEx(canvas.Dc(), 4, 5, &previous);
    EXPECT_EQ(previous.x, 0);
    RestoreDC(canvas.Dc(), level);
    POINT origin{};
    GetBrushOrgEx(canvas.Dc(), &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
}

TEST(FillRect, SystemColourIndexPlusOneStandsForItsBrush) {
    DibCanvas canvas(2, 2, RGB(9, 9, 9));
    const RECT all{0, 0, 2, 2};
    // The added 1 keeps system colour 0 apart from a null brush handle. The number goes through
    // intptr_t to match the width of a pointer.
    FillRect(canvas.Dc(), &all, reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_HIGHLIGHT + 1)));
    EXPECT_EQ(canvas.At(0, 0), GetSysColor(COLOR_HIGHLIGHT));
}

TEST(FillRect, PaintsRightAndBottomExclusive) {
    DibCanvas canvas(5, 5, RGB(0, 0, 0));
    UniqueBrush brush(CreateSolidBrush(kMark));
    const RECT box{1, 1, 3, 4};
    FillRect(canvas.Dc(), &box, brush.get());
    EXPECT_EQ(canvas.BoundsNot(RGB(0, 0, 0)).right, 3);
    EXPECT_EQ(canvas.BoundsNot(RGB(0, 0, 0)).bottom, 4);
    // The box covers columns 1 and 2 and rows 1 to 3, so 2 * 3 = 6 pixels. The bounds are
    // exclusive as well, so they equal the right and bottom of the box.
    EXPECT_EQ(canvas.CountNot(RGB(0, 0, 0)), 6);
}

}  // namespace
