// Clipping narrows what a DC may draw; the clip box reports it; DCs over a surface draw only
// inside their visible area.
#include "platform/gdi/internal/Surface.h"
#include "tests/gdi/GdiTestSupport.h"

namespace {

using namespace wce;

constexpr COLORREF kPaint = RGB(255, 0, 0);
constexpr COLORREF kBlank = RGB(255, 255, 255);

// Fills far beyond the given size on all sides, so that only the clip of the DC decides where
// paint ends up.
void PaintAll(HDC dc, int width, int height) {
    UniqueBrush brush(CreateSolidBrush(kPaint));
    const RECT all{-100, -100, width + 100, height + 100};
    FillRect(dc, &all, brush.get());
}

// Takes references, so a test can compare with a RECT written in place, which EqualRect's pointers
// would not allow.
bool Same(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != 0;
}

TEST(Clip, ClipBoxOfAFreshMemoryDCIsItsBitmap) {
    DibCanvas canvas(30, 20);
    RECT box{};
    EXPECT_EQ(GetClipBox(canvas.Dc(), &box), SIMPLEREGION);
    EXPECT_TRUE(Same(box, RECT{0, 0, 30, 20}));
}

TEST(Clip, IntersectionsOnlyNarrow) {
    DibCanvas canvas(30, 20);
    IntersectClipRect(canvas.Dc(), 5, 5, 25, 15);
    IntersectClipRect(canvas.Dc(), 0, 0, 100, 100);  // wider: no change
    IntersectClipRect(canvas.Dc(), 10, 0, 40, 12);
    RECT box{};
    GetClipBox(canvas.Dc(), &box);
    // The largest left and top and the smallest right and bottom win: left 10 from the third call,
    // top 5 and right 25 from the first, bottom 12 from the third. That leaves 15 by 7 pixels.
    EXPECT_TRUE(Same(box, RECT{10, 5, 25, 12}));
    PaintAll(canvas.Dc(), 30, 20);
    EXPECT_TRUE(Same(canvas.BoundsNot(kBlank), RECT{10, 5, 25, 12}));
    EXPECT_EQ(canvas.CountNot(kBlank), 15 * 7);
}

TEST(Clip, DisjointIntersectionLeavesNothing) {
    DibCanvas canvas(10, 10);
    IntersectClipRect(canvas.Dc(), 0, 0, 3, 3);
    // NULLREGION reports an empty clip and is not an error. Drawing afterwards is allowed and
    // paints nothing.
    EXPECT_EQ(IntersectClipRect(canvas.Dc(), 5, 5, 8, 8), NULLREGION);
    RECT box{1, 1, 1, 1};
    EXPECT_EQ(GetClipBox(canvas.Dc(), &box), NULLREGION);
    EXPECT_TRUE(IsRectEmpty(&box));
    PaintAll(canvas.Dc(), 10, 10);
    EXPECT_EQ(canvas.CountNot(kBlank), 0);
}

TEST(Clip, ExcludedRectangleStaysUnpainted) {
    DibCanvas canvas(10, 10);
    // What is left around the 3 by 3 hole is no single rectangle, hence COMPLEXREGION. The hole
    // ends before 5, so (5, 5) is painted.
    EXPECT_EQ(ExcludeClipRect(canvas.Dc(), 2, 2, 5, 5), COMPLEXREGION);
    PaintAll(canvas.Dc(), 10, 10);
    EXPECT_EQ(canvas.At(3, 3), kBlank);
    EXPECT_EQ(canvas.At(5, 5), kPaint);
    EXPECT_EQ(canvas.CountNot(kBlank), 100 - 9);
}

TEST(Clip, ClipOfAMemoryDCHoldsForALargerBitmapSelectedLater) {
    DibCanvas small(4, 4);
    // Only the excluded corner is remembered. After the 10 by 10 bitmap is selected, the clip
    // reaches to its edges and not just to the old 4 by 4, so (8, 8) can be drawn while (1, 1) is
    // still refused.
    ExcludeClipRect(small.Dc(), 0, 0, 2, 2);
    UniqueBitmap large(CreateBitmap(10, 10, 1, 32, nullptr));
    const HGDIOBJ previous = SelectObject(small.Dc(), large.get());
    RECT box{};
    EXPECT_EQ(GetClipBox(small.Dc(), &box), COMPLEXREGION);
    EXPECT_TRUE(Same(box, RECT{0, 0, 10, 10}));
    EXPECT_EQ(SetPixel(small.Dc(), 1, 1, kPaint), CLR_INVALID);
    EXPECT_EQ(SetPixel(small.Dc(), 8, 8, kPaint), kPaint);
    // The large bitmap is destroyed before the canvas, and a bitmap should not be deleted while a
    // DC still has it selected.
    SelectObject(small.Dc(), previous);
}

TEST(Clip, SavedStateBringsTheWiderClipBack) {
    DibCanvas canvas(10, 10);
    const int level = SaveDC(canvas.Dc());
    IntersectClipRect(canvas.Dc(), 0, 0, 2, 2);
    // Intersecting can only narrow a clip, so going back to the saved state is what makes it wide
    // again here.
    RestoreDC(canvas.Dc(), level);
    RECT box{};
    GetClipBox(canvas.Dc(), &box);
    EXPECT_TRUE(Same(box, RECT{0, 0, 10, 10}));
}

TEST(Clip, SelectedRegionIsCopiedAndNeverReachesOutsideTheBitmap) {
    DibCanvas canvas(10, 10);
    UniqueRegion region(CreateRectRgn(-5, 4, 50, 6));
    // The region runs from -5 to 50, but the clip box below ends at the bitmap's own 0 and 10.
    EXPECT_EQ(SelectClipRgn(canvas.Dc(), region.get()), SIMPLEREGION);
    SetRectRgn(region.get(), 0, 0, 1, 1);  // changing the region later does not matter
    RECT box{};
    GetClipBox(canvas.Dc(), &box);
    EXPECT_TRUE(Same(box, RECT{0, 4, 10, 6}));
    // A null region removes the clip, and the whole bitmap can be drawn on again.
    SelectClipRgn(canvas.Dc(), nullptr);
    GetClipBox(canvas.Dc(), &box);
    EXPECT_TRUE(Same(box, RECT{0, 0, 10, 10}));
}

TEST(Clip, ViewportOriginMovesDrawingAndTheLogicalClipBox) {
    DibCanvas canvas(10, 10);
    SetViewportOrgEx(canvas.Dc(), 3, 2, nullptr);
    RECT box{};
    GetClipBox(canvas.Dc(), &box);
    // The clip box is given in logical coordinates: the device range 0 to 10 less the origin of 3
    // and 2 gives -3 to 7 and -2 to 8.
    EXPECT_TRUE(Same(box, RECT{-3, -2, 7, 8}));
    SetPixel(canvas.Dc(), 0, 0, kPaint);
    EXPECT_EQ(canvas.At(3, 2), kPaint);
}

TEST(SurfaceDC, DrawsInsideItsVisibleAreaAtItsOrigin) {
    Surface surface(40, 30);
    surface.Fill(0xFFFFFF);
    // The visible area is given relative to the DC's origin, not to the surface.
    UniqueRegion visible(CreateRectRgn(0, 0, 10, 10));
    UniqueRegion child(CreateRectRgn(2, 2, 4, 4));
    CombineRgn(visible.get(), visible.get(), child.get(), RGN_DIFF);  // a child window clipped out
    UniqueDC dc(CreateDCForSurface(&surface, POINT{20, 5}, visible.get()));
    ASSERT_NE(dc, nullptr);
    PaintAll(dc.get(), 10, 10);
    // The origin (20, 5) is added to the DC's coordinates: the area ends at (29, 14), and the
    // child's (2, 2) lies at (22, 7) on the surface.
    EXPECT_EQ(surface.Pixel(20, 5), PixelFromColor(kPaint));
    EXPECT_EQ(surface.Pixel(29, 14), PixelFromColor(kPaint));
    EXPECT_EQ(surface.Pixel(30, 14), 0xFFFFFFu);
    EXPECT_EQ(surface.Pixel(19, 5), 0xFFFFFFu);
    EXPECT_EQ(surface.Pixel(22, 7), 0xFFFFFFu);  // the child's area
    RECT box{};
    GetClipBox(dc.get(), &box);
    // The hole lies inside, so it does not shrink the box around the area.
    EXPECT_TRUE(Same(box, RECT{0, 0, 10, 10}));
}

TEST(SurfaceDC, VisibleAreaIsCutToTheSurfaceAndCanMove) {
    Surface surface(16, 16);
    UniqueDC dc(CreateDCForSurface(&surface, POINT{10, 10}, nullptr));
    RECT box{};
    GetClipBox(dc.get(), &box);
    // Without a region the whole surface is visible. Seen from the origin (10, 10), its 16 by 16
    // pixels run from -10 to 6.
    EXPECT_TRUE(Same(box, RECT{-10, -10, 6, 6}));
    UniqueRegion area(CreateRectRgn(0, 0, 2, 2));
    // Replaces origin and area together, so the same DC now draws in another place.
    ASSERT_TRUE(SetDCVisibleRegion(dc.get(), POINT{0, 0}, area.get()));
    GetClipBox(dc.get(), &box);
    EXPECT_TRUE(Same(box, RECT{0, 0, 2, 2}));
    PaintAll(dc.get(), 16, 16);
    EXPECT_EQ(surface.Pixel(1, 1), PixelFromColor(kPaint));
    EXPECT_EQ(surface.Pixel(2, 2), 0u);
}

TEST(Region, CombinationsAreCanonical) {
    UniqueRegion a(CreateRectRgn(0, 0, 10, 5));
    UniqueRegion b(CreateRectRgn(0, 5, 10, 10));
    UniqueRegion joined(CreateRectRgn(0, 0, 0, 0));
    // The two halves share the edge at y = 5 and merge into one rectangle, so the result equals a
    // region made in one piece.
    EXPECT_EQ(CombineRgn(joined.get(), a.get(), b.get(), RGN_OR), SIMPLEREGION);
    UniqueRegion whole(CreateRectRgn(0, 0, 10, 10));
    EXPECT_TRUE(EqualRgn(joined.get(), whole.get()));
    EXPECT_EQ(CombineRgn(joined.get(), whole.get(), a.get(), RGN_XOR), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(joined.get(), b.get()));
    // The bottom edge is exclusive, so regions that only touch at y = 5 have no pixel in common.
    EXPECT_EQ(CombineRgn(joined.get(), a.get(), b.get(), RGN_AND), NULLREGION);
    UniqueRegion hole(CreateRectRgn(4, 4, 6, 6));
    EXPECT_EQ(CombineRgn(joined.get(), whole.get(), hole.get(), RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(PtInRegion(joined.get(), 5, 5));
    EXPECT_TRUE(PtInRegion(joined.get(), 3, 5));
    RECT box{};
    GetRgnBox(joined.get(), &box);
    EXPECT_TRUE(Same(box, RECT{0, 0, 10, 10}));
    OffsetRgn(joined.get(), 1, 1);
    // The region moved by one, so (10, 10) is the former corner pixel (9, 9).
    EXPECT_TRUE(PtInRegion(joined.get(), 10, 10));
}

TEST(Geometry, RectangleHelpers) {
    RECT r{};
    SetRect(&r, 1, 2, 5, 6);
    OffsetRect(&r, 1, 1);
    EXPECT_TRUE(Same(r, RECT{2, 3, 6, 7}));
    InflateRect(&r, 1, 2);
    // Inflating moves all four sides outwards, x by 1 and y by 2: 2 - 1, 3 - 2, 6 + 1 and 7 + 2.
    EXPECT_TRUE(Same(r, RECT{1, 1, 7, 9}));
    RECT other{5, 5, 20, 20}, both{};
    EXPECT_TRUE(IntersectRect(&both, &r, &other));
    EXPECT_TRUE(Same(both, RECT{5, 5, 7, 9}));
    const RECT far{30, 30, 40, 40};
    EXPECT_FALSE(IntersectRect(&both, &r, &far));
    // Without an overlap the result is emptied, so the earlier intersection does not linger in it.
    EXPECT_TRUE(IsRectEmpty(&both));
    EXPECT_TRUE(PtInRect(&r, POINT{1, 1}));
    EXPECT_FALSE(PtInRect(&r, POINT{7, 1}));
    RECT all{};
    UnionRect(&all, &r, &other);
    EXPECT_TRUE(Same(all, RECT{1, 1, 20, 20}));
    RECT cut{};
    const RECT whole{0, 0, 10, 10}, top{0, 0, 10, 4};
    SubtractRect(&cut, &whole, &top);
    // The result must be a single rectangle. That works here because the part taken away spans the
    // full width, leaving rows 4 to 9.
    EXPECT_TRUE(Same(cut, RECT{0, 4, 10, 10}));
}

}  // namespace
