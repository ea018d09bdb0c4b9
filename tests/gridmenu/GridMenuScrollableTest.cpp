// The scrollable grid as a user drives it: the visible page numbered 1 ... columns x rows, the
// number keys choosing among those cells, page and direction keys scrolling a whole page, the
// scroll bar under the stylus, and the last page of a long grid.
#include <gtest/gtest.h>

#include <memory>

#include "gridmenu/CGridMenuScrollable.h"
#include "tests/gridmenu/GridUi.h"
#include "tests/gridmenu/TestBitmaps.h"
#include "tests/gridmenu/TestCells.h"

namespace {

using namespace wce;

constexpr int kGridWidth = 240;
constexpr int kGridHeight = 268;

class GridMenuScrollableTest : public ::testing::Test {
protected:
    void SetUp() override { m_parent = m_ui.MakeParent(); }
    void TearDown() override {
        m_ui.Run([&] { m_grid.reset(); });
        m_ui.DestroyParent(m_parent);
    }

    void Open(int columns, int rows, int count) {
        m_cells = TestCells::Plain(count);
        m_ui.Run([&] {
            m_grid = std::make_unique<CGridMenuScrollable>(columns, rows);
            m_grid->SetBackgrounds(m_bitmaps.normal.get(), m_bitmaps.selected.get(), m_bitmaps.disabled.get(),
                                   m_bitmaps.fourth.get());
            ASSERT_TRUE(m_grid->Create(0, 0, kGridWidth, kGridHeight, m_parent, nullptr, u"GRIDMENUSCROLLABLE"));
            m_grid->SetGridSize(columns, rows);
            m_grid->SetItems(m_cells.Array(), m_cells.Count());
            m_grid->ScrollToTop();
            SetFocus(m_grid->GetHandle());
        });
        m_ui.TakeSelections();
    }

    SCROLLINFO ScrollBar() {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        m_ui.Run([&] { GetScrollInfo(m_grid->GetHandle(), SB_VERT, &info); });
        return info;
    }
    int Position() { return ScrollBar().nPos; }
    int Selection() {
        int selection = 0;
        m_ui.Run([&] { selection = m_grid->GetSelection(); });
        return selection;
    }
    void ScrollTo(int row) {
        m_ui.Run([&] { SendMessage(m_grid->GetHandle(), WM_VSCROLL, MAKEWPARAM(kScrollToRow, row), 0); });
    }

    // Whether the cell lies wholly inside the grid's window.
    bool OnScreen(int index) const {
        const RECT& rect = m_cells.At(index)->GetRect();
        return rect.left >= 0 && rect.top >= 0 && rect.right <= kGridWidth && rect.bottom <= kGridHeight;
    }
    // The cell's picture as the screen shows it, beside its caption.
    COLORREF CellFill(int index) const {
        const RECT& rect = m_cells.At(index)->GetRect();
        return m_ui.Pixel(rect.left + (rect.right - rect.left) / 5, (rect.top + rect.bottom) / 2);
    }

    GridUi& m_ui = GridUi::Get();
    HWND m_parent = nullptr;
    CellBitmaps m_bitmaps;
    TestCells m_cells;
    std::unique_ptr<CGridMenuScrollable> m_grid;
};

TEST_F(GridMenuScrollableTest, SevenCellsFitOnOnePageWithoutAScrollBar) {
    Open(3, 3, 7);
    const SCROLLINFO bar = ScrollBar();
    EXPECT_EQ(bar.nMax, 2);
    EXPECT_EQ(bar.nPage, 3u);
    EXPECT_EQ(bar.nPos, 0);
    RECT client{};
    m_ui.Run([&] { GetClientRect(m_grid->GetHandle(), &client); });
    EXPECT_EQ(client.right, kGridWidth) << "no scroll bar is shown";
    int width = 0;
    int height = 0;
    m_grid->GetItemSize(&width, &height);
    EXPECT_EQ(width, 77) << "the width is not reduced";
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(m_cells.At(i)->GetNumber(), i);
    m_ui.Press('3');
    const auto chosen = m_ui.TakeSelections();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].index, WPARAM{'3'});
    EXPECT_EQ(chosen[0].item, m_cells.At(3));
    EXPECT_EQ(CellFill(3), kSelectedFill);
}

TEST_F(GridMenuScrollableTest, ScrolledPageIsNumberedFromItsTopLeftCell) {
    Open(3, 3, 258);
    EXPECT_EQ(ScrollBar().nMax, 85);
    ScrollTo(10);
    EXPECT_EQ(Position(), 10);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int index = 31 + row * 3 + column;
            EXPECT_EQ(m_cells.At(index)->GetNumber(), row * 3 + column + 1) << "cell " << index;
            EXPECT_TRUE(OnScreen(index)) << "cell " << index;
        }
    }
    EXPECT_FALSE(OnScreen(30));
    EXPECT_FALSE(OnScreen(40));
    m_ui.Press('1');
    const auto chosen = m_ui.TakeSelections();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].index, WPARAM{'1'});
    EXPECT_EQ(chosen[0].item, m_cells.At(31));
    EXPECT_EQ(Selection(), 31);
    EXPECT_EQ(CellFill(31), kSelectedFill);
    EXPECT_EQ(CellFill(32), kNormalFill);
}

TEST_F(GridMenuScrollableTest, CellsBesideTheScrollBarAreNarrowed) {
    Open(3, 3, 258);
    int width = 0;
    int height = 0;
    m_grid->GetItemSize(&width, &height);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(width, (kGridWidth - bar - 4 * 2) / 3);
    EXPECT_LE(m_cells.At(3)->GetRect().right, kGridWidth - bar);
    // The scroll bar is drawn right of the cells.
    EXPECT_NE(m_ui.Pixel(kGridWidth - bar / 2, kGridHeight / 2), kNormalFill);
}

// Down from the page's bottom row scrolls that row to the top; Up from the top row makes the
// new row the last visible one; Up on the first row wraps to the last row of all cells.
TEST_F(GridMenuScrollableTest, DirectionAndPageKeysScrollAWholePage) {
    Open(3, 3, 258);
    m_ui.Run([&] { m_grid->Select(8); });
    m_ui.Press(VK_DOWN);
    EXPECT_EQ(Selection(), 11);
    EXPECT_EQ(Position(), 3);
    EXPECT_EQ(m_cells.At(11)->GetNumber(), 2);
    EXPECT_EQ(CellFill(11), kSelectedFill);
    m_ui.Press(VK_NEXT);
    m_ui.Press(VK_NEXT);
    EXPECT_EQ(Selection(), 17);
    EXPECT_EQ(Position(), 3);
    m_ui.Press(VK_NEXT);
    EXPECT_EQ(Selection(), 20);
    EXPECT_EQ(Position(), 6);
    m_ui.Press(VK_UP);
    EXPECT_EQ(Selection(), 17);
    EXPECT_EQ(Position(), 5 - 3 + 1) << "row 5 becomes the last visible row";
    m_ui.Run([&] { m_grid->Select(2); });
    ScrollTo(0);
    m_ui.Press(VK_PRIOR);
    EXPECT_EQ(Selection(), 257);
    EXPECT_EQ(Position(), 83);
    EXPECT_EQ(m_cells.At(257)->GetNumber(), 8);
    EXPECT_TRUE(OnScreen(257));
    EXPECT_EQ(CellFill(257), kSelectedFill);
    m_ui.Press(VK_DOWN);
    EXPECT_EQ(Selection(), 2) << "Down on the last row wraps to the first";
    EXPECT_EQ(Position(), 0);
}

TEST_F(GridMenuScrollableTest, ScrollBarArrowsAndPageAreasScrollUnderTheStylus) {
    Open(3, 3, 258);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    const int x = kGridWidth - bar / 2;
    m_ui.Tap(x, kGridHeight - arrow / 2);  // the down arrow
    EXPECT_EQ(Position(), 1);
    m_ui.Tap(x, kGridHeight - arrow - 4);  // the trough below the thumb
    EXPECT_EQ(Position(), 4);
    m_ui.Tap(x, arrow / 2);  // the up arrow
    EXPECT_EQ(Position(), 3);
    // The page follows the scroll bar: its top-left cell is numbered 1 and shown.
    EXPECT_EQ(m_cells.At(10)->GetNumber(), 1);
    EXPECT_TRUE(OnScreen(10));
    EXPECT_TRUE(m_ui.TakeSelections().empty()) << "scrolling chooses nothing";
}

// 2001 cells in 5 x 5: the last page starts at row 396 (the scroll bar's max - page + 1), and
// each digit picks the cell the screen shows with that number.
TEST_F(GridMenuScrollableTest, DigitsOnTheLastPagePickTheCellsShownWithThem) {
    Open(5, 5, 2001);
    const SCROLLINFO bar = ScrollBar();
    ASSERT_EQ(bar.nMax, 400);
    ASSERT_EQ(bar.nPage, 5u);
    ScrollTo(400);
    EXPECT_EQ(Position(), 396);
    EXPECT_TRUE(OnScreen(2001));
    EXPECT_EQ(m_cells.At(2001)->GetNumber(), 21);
    for (int digit = 1; digit <= 9; ++digit) {
        m_ui.Press('0' + digit);
        const auto chosen = m_ui.TakeSelections();
        ASSERT_EQ(chosen.size(), 1u) << "digit " << digit;
        const auto* cell = static_cast<CGridMenuItem*>(chosen[0].item);
        EXPECT_EQ(cell, m_cells.At(1980 + digit));
        EXPECT_EQ(cell->GetNumber(), digit);
        EXPECT_TRUE(OnScreen(cell->GetId())) << "digit " << digit;
        EXPECT_EQ(CellFill(cell->GetId()), kSelectedFill);
    }
}

TEST_F(GridMenuScrollableTest, ThumbDraggedToTheEndShowsTheLastPage) {
    Open(5, 5, 2001);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    const int x = kGridWidth - bar / 2;
    m_ui.PenDown(x, arrow + 3);  // on the thumb, at the top of the shaft
    m_ui.Inject({InputEvent::Kind::PenMove, x, kGridHeight / 2, 0});
    m_ui.Inject({InputEvent::Kind::PenMove, x, kGridHeight + 40, 0});
    EXPECT_EQ(Position(), 0) << "the page follows when the thumb is let go";
    m_ui.PenUp(x, kGridHeight + 40);
    EXPECT_EQ(Position(), 396);
    EXPECT_TRUE(OnScreen(2001));
    EXPECT_EQ(m_cells.At(1981)->GetNumber(), 1);
    m_ui.Press('1');
    const auto chosen = m_ui.TakeSelections();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].item, m_cells.At(1981));
}

TEST_F(GridMenuScrollableTest, LastPageReachedByKeysShowsTheLastCell) {
    Open(5, 5, 2001);
    m_ui.Press(VK_UP);  // from cell 1: the same column of the last row, cell 2001
    EXPECT_EQ(Selection(), 2001);
    EXPECT_EQ(Position(), 396);
    EXPECT_TRUE(OnScreen(2001));
    m_ui.Press('1');
    const auto chosen = m_ui.TakeSelections();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].item, m_cells.At(1981));
}

TEST_F(GridMenuScrollableTest, DigitsBeyondThePageChooseNothing) {
    Open(2, 2, 40);
    ScrollTo(3);
    m_ui.Press('5');
    EXPECT_TRUE(m_ui.TakeSelections().empty()) << "a 2 x 2 page numbers only 1 to 4";
    m_ui.Press('4');
    const auto chosen = m_ui.TakeSelections();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].item, m_cells.At(10));
}

TEST_F(GridMenuScrollableTest, BadGridSizesAreClampedBeforeTheFirstLayout) {
    for (const auto& [columns, rows] : {std::pair{0, 0}, std::pair{-5, 100000}, std::pair{1 << 30, -1}}) {
        Open(columns, rows, 100);
        EXPECT_GE(m_grid->GetColumns(), kMinGridCells);
        EXPECT_LE(m_grid->GetColumns(), kMaxGridCells);
        EXPECT_GE(m_grid->GetRows(), kMinGridCells);
        EXPECT_LE(m_grid->GetRows(), kMaxGridCells);
        EXPECT_EQ(static_cast<int>(ScrollBar().nPage), m_grid->GetRows());
        EXPECT_TRUE(OnScreen(1));
        EXPECT_EQ(CellFill(1), kSelectedFill);
        m_ui.Run([&] { m_grid.reset(); });
    }
}

}  // namespace
