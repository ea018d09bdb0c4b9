// Grid cells as they are drawn: plain rounded cells with caption and number, cells over
// background bitmaps whose transparent colour leaves the surface alone, and Japanese cells whose
// glyph is enlarged by a whole factor and centred.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "gridmenu/CGridMenuItem.h"
#include "gridmenu/CJpnGridMenuItem.h"
#include "render/CHBFBitmapFont.h"
#include "tests/gridmenu/TestBitmaps.h"
#include "tests/support/RenderTestSupport.h"

namespace {

using wce::COLORREF;
using wce::RGB;

constexpr COLORREF kSurface = RGB(10, 200, 10);
constexpr COLORREF kFace = RGB(0, 0, 0);
constexpr COLORREF kLabel = RGB(255, 255, 255);

int CountIn(const DibCanvas& canvas, const wce::RECT& box, COLORREF color) {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x)
            count += canvas.At(x, y) == color;
    }
    return count;
}

wce::RECT BoundsOf(const DibCanvas& canvas, const wce::RECT& box, COLORREF color) {
    wce::RECT bounds{box.right, box.bottom, box.left, box.top};
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            if (canvas.At(x, y) != color)
                continue;
            bounds.left = std::min<wce::LONG>(bounds.left, x);
            bounds.top = std::min<wce::LONG>(bounds.top, y);
            bounds.right = std::max<wce::LONG>(bounds.right, x + 1);
            bounds.bottom = std::max<wce::LONG>(bounds.bottom, y + 1);
        }
    }
    return bounds;
}

TEST(GridMenuItemTest, PlainCellFillsWithFaceAndSelectedCellWithLabel) {
    for (bool selected : {false, true}) {
        DibCanvas canvas(100, 100, kSurface);
        CGridMenuItem item;
        item.Init(u"Kanji\nRadicals", 0, nullptr, 1);
        item.SetItemColors(kFace, kLabel);
        item.SetRect(10, 10, 80, 80);
        item.SetSelected(selected);
        item.Paint(canvas.Dc());
        const COLORREF fill = selected ? kLabel : kFace;
        const COLORREF text = selected ? kFace : kLabel;
        SCOPED_TRACE(selected ? "selected" : "unselected");
        // Inside the cell, away from the caption: the fill; outside: the surface untouched.
        EXPECT_EQ(canvas.At(12, 80), fill);
        EXPECT_EQ(canvas.At(5, 5), kSurface);
        EXPECT_EQ(canvas.At(95, 95), kSurface);
        // The caption is drawn in the text colour over the top of the cell, on two lines (inside
        // the outline the black pen draws).
        const wce::RECT ink = BoundsOf(canvas, {30, 11, 70, 89}, text);
        EXPECT_GT(CountIn(canvas, {30, 11, 70, 89}, text), 20);
        EXPECT_GE(ink.top, 10 + 3);  // caption inset: 80 x 0.04
        EXPECT_GT(ink.bottom - ink.top, 2 * 8) << "two lines of text";
    }
}

TEST(GridMenuItemTest, NumberIsCentredAlongTheBottomEdge) {
    DibCanvas canvas(100, 100, kSurface);
    CGridMenuItem item;
    item.Init(u"", 0, nullptr, 1);
    item.SetItemColors(kFace, kLabel);
    item.SetShowNumber(true);
    item.SetNumberFormat(kNumberAlignCenter);
    item.SetNumber(7);
    item.SetRect(0, 0, 100, 100);
    item.Paint(canvas.Dc());
    const wce::RECT ink = BoundsOf(canvas, {0, 0, 100, 100}, kLabel);
    ASSERT_LT(ink.left, ink.right) << "the number is drawn";
    EXPECT_GE(ink.top, 100 - item.GetDigitHeight());
    EXPECT_LE(ink.bottom, 100);
    const int centre = (ink.left + ink.right) / 2;
    EXPECT_NEAR(centre, 50, 2);
}

TEST(GridMenuItemTest, NumberFormatsAlignLeftAndRightInsideTheInset) {
    for (int format : {kNumberAlignLeft, kNumberAlignRight}) {
        DibCanvas canvas(100, 60, kSurface);
        CGridMenuItem item;
        item.Init(nullptr, 0, nullptr, 1);
        item.SetItemColors(kFace, kLabel);
        item.SetShowNumber(true);
        item.SetNumberFormat(format);
        item.SetNumber(3);
        item.SetRect(0, 0, 100, 60);
        item.Paint(canvas.Dc());
        const wce::RECT ink = BoundsOf(canvas, {0, 0, 100, 60}, kLabel);
        ASSERT_LT(ink.left, ink.right);
        // Number inset: 100 x 0.06 = 6 pixels.
        if (format == kNumberAlignLeft)
            EXPECT_NEAR(ink.left, 6, 2);
        else
            EXPECT_NEAR(ink.right, 94, 2);
    }
}

TEST(GridMenuItemTest, HiddenNumberDrawsNothing) {
    DibCanvas canvas(60, 60, kSurface);
    CGridMenuItem item;
    item.Init(nullptr, 0, nullptr, 1);
    item.SetItemColors(kFace, kLabel);
    item.SetNumber(5);
    item.SetRect(0, 0, 60, 60);
    item.Paint(canvas.Dc());
    EXPECT_EQ(CountIn(canvas, {0, 0, 60, 60}, kLabel), 0);
}

// The bitmap is stretched to the cell; its 0x8080FF frame is not drawn, so the surface shows
// there, and the selected cell shows the selected picture.
TEST(GridMenuItemTest, BitmapCellLeavesTheTransparentColourUndrawn) {
    CellBitmaps bitmaps;
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "unselected");
        DibCanvas canvas(60, 60, kSurface);
        CGridMenuItem item;
        item.Init(nullptr, 0, nullptr, 1);
        item.SetBitmaps(bitmaps.normal.get(), bitmaps.selected.get());
        item.SetRect(10, 10, 40, 40);
        item.SetSelected(selected);
        item.Paint(canvas.Dc());
        const COLORREF fill = selected ? kSelectedFill : kNormalFill;
        // 20 pixels stretched to 40: the 2-pixel frame covers 4 pixels at each side.
        EXPECT_EQ(CountIn(canvas, {14, 14, 46, 46}, fill), 32 * 32);
        EXPECT_EQ(CountIn(canvas, {0, 0, 60, 60}, fill), 32 * 32);
        EXPECT_EQ(canvas.At(11, 11), kSurface);
        EXPECT_EQ(canvas.At(48, 30), kSurface);
        EXPECT_EQ(CountIn(canvas, {0, 0, 60, 60}, kCellBitmapTransparent), 0);
    }
}

class JpnGridMenuItemTest : public ::testing::Test {
protected:
    JpnGridMenuItemTest() : m_font(std::make_unique<CHBFBitmapFont>(WriteDrawingFont(m_device))) {}

    TemporaryDevice m_device;
    std::unique_ptr<CHBFBitmapFont> m_font;
    wce::WORD m_character = 0x2121;
};

// (cell width, cell height, font or the 24-pixel default, x margin, y margin)
using MarginCase = std::tuple<int, int, bool, int, int>;

TEST_F(JpnGridMenuItemTest, MarginsCentreTheGlyphEnlargedByAWholeFactor) {
    const MarginCase cases[] = {
        {70, 70, false, 11, 11},  // 24-pixel glyph: scale 2
        {70, 70, true, 3, 3},     // 16-pixel glyph: scale 4
        {40, 30, true, 12, 7},    // scale 1: the height allows no more
        {17, 17, true, 0, 0},     // scale 1, glyph fills the cell
        {10, 10, true, -3, -3},   // a cell smaller than the glyph: scale stays 1
    };
    for (const auto& [width, height, withFont, xMargin, yMargin] : cases) {
        CJpnGridMenuItem item;
        item.Init(nullptr, 0, &m_character, withFont ? m_font.get() : nullptr, 1);
        item.SetRect(0, 0, width, height);
        EXPECT_EQ(item.GetXMargin(), xMargin) << width << " x " << height;
        EXPECT_EQ(item.GetYMargin(), yMargin) << width << " x " << height;
    }
}

TEST_F(JpnGridMenuItemTest, CharacterInkFollowsTheSelectionOverBitmaps) {
    CellBitmaps bitmaps;
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "unselected");
        DibCanvas canvas(70, 70, kSurface);
        CJpnGridMenuItem item;
        item.Init(nullptr, 0, &m_character, m_font.get(), 1);
        item.SetItemColors(kFace, kLabel);
        item.SetBitmaps(bitmaps.normal.get(), bitmaps.selected.get());
        item.SetRect(0, 0, 70, 70);
        item.SetSelected(selected);
        m_font->SetColors(RGB(1, 2, 3), RGB(4, 5, 6));
        item.Paint(canvas.Dc());
        const COLORREF ink = selected ? kFace : kLabel;
        const COLORREF other = selected ? kLabel : kFace;
        const COLORREF fill = selected ? kSelectedFill : kNormalFill;
        // The glyph, drawn 4 times its size in the character cell, in the ink colour over the
        // picture, whose paper pixels stay the picture's.
        const wce::RECT cell{3, 3, 67, 67};
        const wce::RECT inkBox = BoundsOf(canvas, cell, ink);
        EXPECT_GT(CountIn(canvas, cell, ink), 16 * 4);
        EXPECT_EQ(CountIn(canvas, {0, 0, 70, 70}, other), 0);
        EXPECT_GT(CountIn(canvas, cell, fill), 0);
        EXPECT_GE(inkBox.left, cell.left);
        EXPECT_LE(inkBox.right, cell.right);
        // The font's colours are put back.
        EXPECT_EQ(m_font->GetInkColor(), RGB(1, 2, 3));
        EXPECT_EQ(m_font->GetPaperColor(), RGB(4, 5, 6));
    }
}

// Without bitmaps: an unselected cell combines the glyph as (NOT source) OR destination over its
// face colour, a selected one fills the character cell with the face colour and ORs the glyph.
TEST_F(JpnGridMenuItemTest, PlainCellsCombineTheGlyphWithTheirBackground) {
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "unselected");
        DibCanvas canvas(70, 70, kSurface);
        CJpnGridMenuItem item;
        item.Init(nullptr, 0, &m_character, m_font.get(), 1);
        item.SetItemColors(kFace, kLabel);
        item.SetRect(0, 0, 70, 70);
        item.SetSelected(selected);
        item.Paint(canvas.Dc());
        const wce::RECT cell{3, 3, 67, 67};
        const int white = CountIn(canvas, cell, kLabel);
        const int black = CountIn(canvas, cell, kFace);
        EXPECT_EQ(white + black, 64 * 64) << "only the two cell colours in the character cell";
        // Glyph A has far less ink than paper: unselected shows black ink on white, selected
        // white ink on black.
        if (selected)
            EXPECT_GT(black, white);
        else
            EXPECT_GT(white, black);
    }
}

}  // namespace
