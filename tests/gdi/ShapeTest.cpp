// Rectangles, rounded rectangles, ellipses, polygons, lines and single pixels.
#include "tests/gdi/GdiTestSupport.h"

namespace {

using namespace wce;

// Draws shapes on a small white canvas and checks which pixels the outline, the fill and the
// background end up with. The fixture keeps a red brush selected and relies on the DC's initial
// black pen, so the three colours tell these parts apart. Many checks turn on the rule that right
// and bottom edges, and the end points of lines, are exclusive. A second, parameterised suite
// below tries the pen mixing modes on a one-row canvas.
constexpr COLORREF kBlank = RGB(255, 255, 255);
constexpr COLORREF kPen = RGB(0, 0, 0);
constexpr COLORREF kFill = RGB(255, 0, 0);

class Shapes : public ::testing::Test {
protected:
    Shapes() : m_canvas(30, 30, kBlank), m_brush(CreateSolidBrush(kFill)) {
        m_previousBrush = SelectObject(m_canvas.Dc(), m_brush.get());
    }
    // Must run before the members are destroyed: m_brush goes before m_canvas, and a brush still
    // selected into a DC cannot be deleted.
    ~Shapes() override { SelectObject(m_canvas.Dc(), m_previousBrush); }
    DibCanvas m_canvas;
    UniqueBrush m_brush;
    HGDIOBJ m_previousBrush;
};

TEST_F(Shapes, RectangleOutlinesWithThePenAndFillsInside) {
    ASSERT_TRUE(Rectangle(m_canvas.Dc(), 2, 3, 10, 8));
    // BoundsNot gives the smallest rectangle holding every pixel of another colour, with exclusive
    // right and bottom edges, so it compares directly with the rectangle that was drawn.
    const RECT painted = m_canvas.BoundsNot(kBlank);
    const RECT expected{2, 3, 10, 8};
    EXPECT_TRUE(EqualRect(&painted, &expected));
    EXPECT_EQ(m_canvas.At(2, 3), kPen);
    // With exclusive edges 10 and 8 the last painted pixel is (9, 7). The one-pixel outline leaves
    // (3, 4) to (8, 6) for the fill.
    EXPECT_EQ(m_canvas.At(9, 7), kPen);
    EXPECT_EQ(m_canvas.At(5, 3), kPen);
    EXPECT_EQ(m_canvas.At(3, 4), kFill);
    EXPECT_EQ(m_canvas.At(8, 6), kFill);
}

TEST_F(Shapes, WithoutAPenTheFillLosesItsLastColumnAndRow) {
    ScopedSelect pen(m_canvas.Dc(), GetStockObject(NULL_PEN));
    Rectangle(m_canvas.Dc(), 2, 3, 10, 8);
    const RECT painted = m_canvas.BoundsNot(kBlank);
    // The fill ends one pixel earlier on the right and at the bottom than the outlined shape,
    // covering x 2 to 8 and y 3 to 6.
    const RECT expected{2, 3, 9, 7};
    EXPECT_TRUE(EqualRect(&painted, &expected));
    EXPECT_EQ(m_canvas.At(2, 3), kFill);
}

TEST_F(Shapes, RoundRectCutsItsCorners) {
    ASSERT_TRUE(RoundRect(m_canvas.Dc(), 0, 0, 20, 12, 5, 5));
    EXPECT_EQ(m_canvas.At(0, 0), kBlank);
    EXPECT_EQ(m_canvas.At(19, 11), kBlank);
    EXPECT_EQ(m_canvas.At(19, 0), kBlank);
    EXPECT_EQ(m_canvas.At(10, 0), kPen);
    EXPECT_EQ(m_canvas.At(0, 6), kPen);
    EXPECT_EQ(m_canvas.At(10, 6), kFill);
    const RECT painted = m_canvas.BoundsNot(kBlank);
    // Only the corners are cut. The straight parts of the edges still reach the full box, so the
    // bounds do not shrink.
    const RECT expected{0, 0, 20, 12};
    EXPECT_TRUE(EqualRect(&painted, &expected));
}

TEST_F(Shapes, EllipseIsSymmetric) {
    ASSERT_TRUE(Ellipse(m_canvas.Dc(), 1, 1, 22, 16));
    for (int y = 1; y < 16; ++y)
        for (int x = 1; x < 22; ++x) {
            // The box spans x 1 to 21 and y 1 to 15, so x mirrors to 22 - x and y to 16 - y, with
            // the centre at (11, 8). Only painted against blank is compared, not pen against fill.
            ASSERT_EQ(m_canvas.At(x, y) == kBlank, m_canvas.At(22 - x, y) == kBlank) << x << "," << y;
            ASSERT_EQ(m_canvas.At(x, y) == kBlank, m_canvas.At(x, 16 - y) == kBlank) << x << "," << y;
        }
    EXPECT_EQ(m_canvas.At(1, 1), kBlank);
    EXPECT_EQ(m_canvas.At(11, 8), kFill);
}

TEST_F(Shapes, LinesLeaveOutTheirEndPoint) {
    MoveToEx(m_canvas.Dc(), 2, 5, nullptr);
    ASSERT_TRUE(LineTo(m_canvas.Dc(), 12, 5));
    // From x = 2 up to but not including 12 makes ten pixels.
    EXPECT_EQ(m_canvas.CountNot(kBlank), 10);
    EXPECT_EQ(m_canvas.At(2, 5), kPen);
    EXPECT_EQ(m_canvas.At(11, 5), kPen);
    EXPECT_EQ(m_canvas.At(12, 5), kBlank);
    POINT position{};
    // MoveToEx hands back the position it replaces. It is 12, the end point that was not painted,
    // so a following line would start there without drawing a pixel twice.
    MoveToEx(m_canvas.Dc(), 0, 0, &position);
    EXPECT_EQ(position.x, 12);
}

TEST_F(Shapes, DiagonalLineStepsOnePixelPerRow) {
    MoveToEx(m_canvas.Dc(), 0, 0, nullptr);
    LineTo(m_canvas.Dc(), 8, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(m_canvas.At(i, i), kPen);
    // With the eight diagonal pixels already confirmed, a total of eight means nothing else was
    // painted.
    EXPECT_EQ(m_canvas.CountNot(kBlank), 8);
}

TEST_F(Shapes, XorPenTwiceRestores) {
    SetROP2(m_canvas.Dc(), R2_XORPEN);
    UniquePen red(CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    ScopedSelect pen(m_canvas.Dc(), red.get());
    const POINT points[] = {{1, 1}, {20, 1}, {20, 10}};
    Polyline(m_canvas.Dc(), points, 3);
    // White XOR red clears the red channel and leaves RGB(0, 255, 255). The same polyline drawn
    // again XORs the same bits back to white.
    EXPECT_EQ(m_canvas.At(5, 1), RGB(0, 255, 255));
    Polyline(m_canvas.Dc(), points, 3);
    EXPECT_EQ(m_canvas.CountNot(kBlank), 0);
}

TEST_F(Shapes, WidePenCoversItsWidth) {
    UniquePen wide(CreatePen(PS_SOLID, 3, kPen));
    ScopedSelect pen(m_canvas.Dc(), wide.get());
    MoveToEx(m_canvas.Dc(), 5, 10, nullptr);
    LineTo(m_canvas.Dc(), 15, 10);
    // A width of 3 centred on row 10 covers rows 9 to 11, so row 12 stays blank.
    EXPECT_EQ(m_canvas.At(8, 9), kPen);
    EXPECT_EQ(m_canvas.At(8, 11), kPen);
    EXPECT_EQ(m_canvas.At(8, 12), kBlank);
}

TEST_F(Shapes, PolygonFillsItsInside) {
    ScopedSelect pen(m_canvas.Dc(), GetStockObject(NULL_PEN));
    const POINT triangle[] = {{0, 0}, {20, 0}, {0, 20}};
    ASSERT_TRUE(Polygon(m_canvas.Dc(), triangle, 3));
    // The slanted edge is x + y = 20, and the shape closes itself from the last point to the
    // first. (9, 9) sums to 18 and is inside; (11, 11) sums to 22 and is outside.
    EXPECT_EQ(m_canvas.At(2, 2), kFill);
    EXPECT_EQ(m_canvas.At(15, 15), kBlank);
    EXPECT_EQ(m_canvas.At(9, 9), kFill);
    EXPECT_EQ(m_canvas.At(11, 11), kBlank);
}

TEST_F(Shapes, PixelsOutsideTheClipAreRefused) {
    EXPECT_EQ(SetPixel(m_canvas.Dc(), 3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(m_canvas.Dc(), 3, 4), RGB(1, 2, 3));
    // Valid columns run from 0 to 29, so 30 is the first one past the canvas.
    EXPECT_EQ(SetPixel(m_canvas.Dc(), 30, 4, RGB(1, 2, 3)), CLR_INVALID);
    EXPECT_EQ(GetPixel(m_canvas.Dc(), -1, 0), CLR_INVALID);
    IntersectClipRect(m_canvas.Dc(), 0, 0, 2, 2);
    EXPECT_EQ(SetPixel(m_canvas.Dc(), 3, 4, RGB(9, 9, 9)), CLR_INVALID);
    // The refused write must leave the earlier colour in place, although the pixel now lies
    // outside the clip.
    EXPECT_EQ(m_canvas.At(3, 4), RGB(1, 2, 3));
}

TEST_F(Shapes, FrameAndFocusRectangles) {
    const RECT box{2, 2, 8, 6};
    UniqueBrush black(CreateSolidBrush(kPen));
    FrameRect(m_canvas.Dc(), &box, black.get());
    // The box is 6 wide and 4 high: two full rows of 6, plus 2 more pixels on each side between
    // them, 16 in all.
    EXPECT_EQ(m_canvas.CountNot(kBlank), 2 * 6 + 2 * 2);
    EXPECT_EQ(m_canvas.At(4, 4), kBlank);
    m_canvas.Fill(kBlank);
    DrawFocusRect(m_canvas.Dc(), &box);
    const int dots = m_canvas.CountNot(kBlank);
    EXPECT_GT(dots, 0);
    // The full frame would be 16 pixels, so fewer means the outline is dotted.
    EXPECT_LT(dots, 16);
    // Drawing the same focus rectangle a second time takes it away, as callers do when focus moves
    // on.
    DrawFocusRect(m_canvas.Dc(), &box);
    EXPECT_EQ(m_canvas.CountNot(kBlank), 0);
}

}  // namespace

namespace {

using namespace wce;

// Every binary raster operation of pens, on a known pen and destination colour.
struct Rop2Case {
    int mode;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    DWORD (*expected)(DWORD p, DWORD d);
};

// The test colours contain all four (pen, destination) bit pairs, so no two modes give the same
// result. For R2_MASKPENNOT the low byte is 0x0F & ~0x55 = 0x0A.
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
    // Paints x = 0 and 1 only. Pixel 2 is the excluded end point and must keep the destination
    // colour in every mode.
    LineTo(canvas.Dc(), 2, 0);
    EXPECT_EQ(canvas.At(1, 0), GetParam().expected(kPenColor, kDestination) & 0xFFFFFF) << GetParam().mode;
    EXPECT_EQ(canvas.At(2, 0), kDestination);
}

INSTANTIATE_TEST_SUITE_P(Modes, PenRop, ::testing::ValuesIn(kRop2Cases));

}  // namespace
