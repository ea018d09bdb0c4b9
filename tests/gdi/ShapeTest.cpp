// Rectangles, rounded rectangles, ellipses, polygons, lines and single pixels.
#include "tests/gdi/GdiTestSupport.h"

namespace {

using namespace wce;

constexpr COLORREF kBlank = RGB(255, 255, 255);
constexpr COLORREF kPen = RGB(0, 0, 0);
constexpr COLORREF kFill = RGB(255, 0, 0);

class Shapes : public ::testing::Test {
protected:
    Shapes() : canvas_(30, 30, kBlank), brush_(CreateSolidBrush(kFill)) {
        previousBrush_ = SelectObject(canvas_.Dc(), brush_.get());
    }
    ~Shapes() override { SelectObject(canvas_.Dc(), previousBrush_); }
    DibCanvas canvas_;
    UniqueBrush brush_;
    HGDIOBJ previousBrush_;
};

TEST_F(Shapes, RectangleOutlinesWithThePenAndFillsInside) {
    ASSERT_TRUE(Rectangle(canvas_.Dc(), 2, 3, 10, 8));
    const RECT painted = canvas_.BoundsNot(kBlank);
    const RECT expected{2, 3, 10, 8};
    EXPECT_TRUE(EqualRect(&painted, &expected));
    EXPECT_EQ(canvas_.At(2, 3), kPen);
    EXPECT_EQ(canvas_.At(9, 7), kPen);
    EXPECT_EQ(canvas_.At(5, 3), kPen);
    EXPECT_EQ(canvas_.At(3, 4), kFill);
    EXPECT_EQ(canvas_.At(8, 6), kFill);
}

TEST_F(Shapes, WithoutAPenTheFillLosesItsLastColumnAndRow) {
    ScopedSelect pen(canvas_.Dc(), GetStockObject(NULL_PEN));
    Rectangle(canvas_.Dc(), 2, 3, 10, 8);
    const RECT painted = canvas_.BoundsNot(kBlank);
    const RECT expected{2, 3, 9, 7};
    EXPECT_TRUE(EqualRect(&painted, &expected));
    EXPECT_EQ(canvas_.At(2, 3), kFill);
}

TEST_F(Shapes, RoundRectCutsItsCorners) {
    ASSERT_TRUE(RoundRect(canvas_.Dc(), 0, 0, 20, 12, 5, 5));
    EXPECT_EQ(canvas_.At(0, 0), kBlank);
    EXPECT_EQ(canvas_.At(19, 11), kBlank);
    EXPECT_EQ(canvas_.At(19, 0), kBlank);
    EXPECT_EQ(canvas_.At(10, 0), kPen);
    EXPECT_EQ(canvas_.At(0, 6), kPen);
    EXPECT_EQ(canvas_.At(10, 6), kFill);
    const RECT painted = canvas_.BoundsNot(kBlank);
    const RECT expected{0, 0, 20, 12};
    EXPECT_TRUE(EqualRect(&painted, &expected));
}

TEST_F(Shapes, EllipseIsSymmetric) {
    ASSERT_TRUE(Ellipse(canvas_.Dc(), 1, 1, 22, 16));
    for (int y = 1; y < 16; ++y)
        for (int x = 1; x < 22; ++x) {
            ASSERT_EQ(canvas_.At(x, y) == kBlank, canvas_.At(22 - x, y) == kBlank) << x << "," << y;
            ASSERT_EQ(canvas_.At(x, y) == kBlank, canvas_.At(x, 16 - y) == kBlank) << x << "," << y;
        }
    EXPECT_EQ(canvas_.At(1, 1), kBlank);
    EXPECT_EQ(canvas_.At(11, 8), kFill);
}

TEST_F(Shapes, LinesLeaveOutTheirEndPoint) {
    MoveToEx(canvas_.Dc(), 2, 5, nullptr);
    ASSERT_TRUE(LineTo(canvas_.Dc(), 12, 5));
    EXPECT_EQ(canvas_.CountNot(kBlank), 10);
    EXPECT_EQ(canvas_.At(2, 5), kPen);
    EXPECT_EQ(canvas_.At(11, 5), kPen);
    EXPECT_EQ(canvas_.At(12, 5), kBlank);
    POINT position{};
    MoveToEx(canvas_.Dc(), 0, 0, &position);
    EXPECT_EQ(position.x, 12);
}

TEST_F(Shapes, DiagonalLineStepsOnePixelPerRow) {
    MoveToEx(canvas_.Dc(), 0, 0, nullptr);
    LineTo(canvas_.Dc(), 8, 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(canvas_.At(i, i), kPen);
    EXPECT_EQ(canvas_.CountNot(kBlank), 8);
}

TEST_F(Shapes, XorPenTwiceRestores) {
    SetROP2(canvas_.Dc(), R2_XORPEN);
    UniquePen red(CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    ScopedSelect pen(canvas_.Dc(), red.get());
    const POINT points[] = {{1, 1}, {20, 1}, {20, 10}};
    Polyline(canvas_.Dc(), points, 3);
    EXPECT_EQ(canvas_.At(5, 1), RGB(0, 255, 255));
    Polyline(canvas_.Dc(), points, 3);
    EXPECT_EQ(canvas_.CountNot(kBlank), 0);
}

TEST_F(Shapes, WidePenCoversItsWidth) {
    UniquePen wide(CreatePen(PS_SOLID, 3, kPen));
    ScopedSelect pen(canvas_.Dc(), wide.get());
    MoveToEx(canvas_.Dc(), 5, 10, nullptr);
    LineTo(canvas_.Dc(), 15, 10);
    EXPECT_EQ(canvas_.At(8, 9), kPen);
    EXPECT_EQ(canvas_.At(8, 11), kPen);
    EXPECT_EQ(canvas_.At(8, 12), kBlank);
}

TEST_F(Shapes, PolygonFillsItsInside) {
    ScopedSelect pen(canvas_.Dc(), GetStockObject(NULL_PEN));
    const POINT triangle[] = {{0, 0}, {20, 0}, {0, 20}};
    ASSERT_TRUE(Polygon(canvas_.Dc(), triangle, 3));
    EXPECT_EQ(canvas_.At(2, 2), kFill);
    EXPECT_EQ(canvas_.At(15, 15), kBlank);
    EXPECT_EQ(canvas_.At(9, 9), kFill);
    EXPECT_EQ(canvas_.At(11, 11), kBlank);
}

TEST_F(Shapes, PixelsOutsideTheClipAreRefused) {
    EXPECT_EQ(SetPixel(canvas_.Dc(), 3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(canvas_.Dc(), 3, 4), RGB(1, 2, 3));
    EXPECT_EQ(SetPixel(canvas_.Dc(), 30, 4, RGB(1, 2, 3)), CLR_INVALID);
    EXPECT_EQ(GetPixel(canvas_.Dc(), -1, 0), CLR_INVALID);
    IntersectClipRect(canvas_.Dc(), 0, 0, 2, 2);
    EXPECT_EQ(SetPixel(canvas_.Dc(), 3, 4, RGB(9, 9, 9)), CLR_INVALID);
    EXPECT_EQ(canvas_.At(3, 4), RGB(1, 2, 3));
}

TEST_F(Shapes, FrameAndFocusRectangles) {
    const RECT box{2, 2, 8, 6};
    UniqueBrush black(CreateSolidBrush(kPen));
    FrameRect(canvas_.Dc(), &box, black.get());
    EXPECT_EQ(canvas_.CountNot(kBlank), 2 * 6 + 2 * 2);
    EXPECT_EQ(canvas_.At(4, 4), kBlank);
    canvas_.Fill(kBlank);
    DrawFocusRect(canvas_.Dc(), &box);
    const int dots = canvas_.CountNot(kBlank);
    EXPECT_GT(dots, 0);
    EXPECT_LT(dots, 16);
    DrawFocusRect(canvas_.Dc(), &box);
    EXPECT_EQ(canvas_.CountNot(kBlank), 0);
}

}  // namespace

namespace {

using namespace wce;

// Every binary raster operation of pens, on a known pen and destination colour.
struct Rop2Case {
    int mode;
    DWORD (*expected)(DWORD p, DWORD d);
};

const Rop2Case kRop2Cases[] = {
    {R2_BLACK, [](DWORD, DWORD) { return DWORD{0}; }},
    {R2_NOTMERGEPEN, [](DWORD p, DWORD d) { return ~(p | d); }},
    {R2_MASKNOTPEN, [](DWORD p, DWORD d) { return ~p & d; }},
    {R2_NOTCOPYPEN, [](DWORD p, DWORD) { return ~p; }},
    {R2_MASKPENNOT, [](DWORD p, DWORD d) { return p & ~d; }},
    {R2_NOT, [](DWORD, DWORD d) { return ~d; }},
    {R2_XORPEN, [](DWORD p, DWORD d) { return p ^ d; }},
    {R2_NOTMASKPEN, [](DWORD p, DWORD d) { return ~(p & d); }},
    {R2_MASKPEN, [](DWORD p, DWORD d) { return p & d; }},
    {R2_NOTXORPEN, [](DWORD p, DWORD d) { return ~(p ^ d); }},
    {R2_NOP, [](DWORD, DWORD d) { return d; }},
    {R2_MERGENOTPEN, [](DWORD p, DWORD d) { return ~p | d; }},
    {R2_COPYPEN, [](DWORD p, DWORD) { return p; }},
    {R2_MERGEPENNOT, [](DWORD p, DWORD d) { return p | ~d; }},
    {R2_MERGEPEN, [](DWORD p, DWORD d) { return p | d; }},
    {R2_WHITE, [](DWORD, DWORD) { return DWORD{0xFFFFFF}; }},
};

class PenRop : public ::testing::TestWithParam<Rop2Case> {};

TEST_P(PenRop, LineCombinesPenAndDestination) {
    constexpr COLORREF kPenColor = 0x0FF00F, kDestination = 0x55AA55;
    DibCanvas canvas(4, 1, kDestination);
    UniquePen pen(CreatePen(PS_SOLID, 1, kPenColor));
    ScopedSelect select(canvas.Dc(), pen.get());
    SetROP2(canvas.Dc(), GetParam().mode);
    MoveToEx(canvas.Dc(), 0, 0, nullptr);
    LineTo(canvas.Dc(), 2, 0);
    EXPECT_EQ(canvas.At(1, 0), GetParam().expected(kPenColor, kDestination) & 0xFFFFFF) << GetParam().mode;
    EXPECT_EQ(canvas.At(2, 0), kDestination);
}

INSTANTIATE_TEST_SUITE_P(Modes, PenRop, ::testing::ValuesIn(kRop2Cases));

}  // namespace
