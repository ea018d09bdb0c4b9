// The plain grid menu in a window, as a user drives it: layout, the direction keys, digits,
// Enter, the stylus, turning the screen and grid sizes no Options screen offers.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <tuple>

#include "gridmenu/CGridMenu.h"
#include "tests/gridmenu/GridUi.h"
#include "tests/gridmenu/TestCells.h"

namespace {

using namespace wce;

// Opens a plain grid over newly made cells, drives it through the shared GridUi, and checks the
// selection, the recorded notifications, the cell rectangles or the presented pixels. A test calls
// Open before anything else, since m_grid is empty until then. Calls that change the grid run on
// the UI thread through GridUi::Run, while simple getters are read straight from the test thread.
// That works because Run and the input helpers wait for the UI thread to become idle before they
// return.
class GridMenuTest : public ::testing::Test {
protected:
    void SetUp() override { m_parent = m_ui.MakeParent(); }
    void TearDown() override {
        // The grid goes first, on the thread that created its window, because destroying the
        // parent would also destroy that child window.
        m_ui.Run([&] { m_grid.reset(); });
        m_ui.DestroyParent(m_parent);
    }

    // A grid at (0, 0) of the parent with count plain cells, focused.
    void Open(int width, int height, int columns, int rows, int count) {
        m_cells = TestCells::Plain(count);
        m_ui.Run([&] {
            m_grid = std::make_unique<CGridMenu>();
            ASSERT_TRUE(m_grid->Create(0, 0, width, height, m_parent, nullptr, u"GRIDMENU"));
            m_grid->SetGridSize(columns, rows);
            m_grid->SetItems(m_cells.Array(), m_cells.Count());
            SetFocus(m_grid->GetHandle());
        });
        // Drops whatever was recorded while opening, so a test counts only the notifications it
        // causes itself.
        m_ui.TakeSelections();
    }

    int Selection() {
        int selection = 0;
        m_ui.Run([&] { selection = m_grid->GetSelection(); });
        return selection;
    }

    // What the screen shows of a cell: its fill beside the caption.
    COLORREF CellFill(int index) const {
        // Cell coordinates serve directly as screen coordinates because both the parent and the
        // grid sit at (0, 0).
        const RECT& rect = m_cells.At(index)->GetRect();
        return m_ui.Pixel(rect.left + 4, (rect.top + rect.bottom) / 2);
    }

    GridUi& m_ui = GridUi::Get();
    HWND m_parent = nullptr;
    TestCells m_cells;
    std::unique_ptr<CGridMenu> m_grid;
};

TEST_F(GridMenuTest, DialogSizedGridIsCentredWithTwoPixelGaps) {
    // Across, (240 - 4 * 2) / 3 gives 77; the cells and inner gaps take 235 pixels, and half of
    // the 5 left over puts the first cell at 2. Down, (268 - 4 * 2) / 3 gives 86; 262 pixels are
    // used, and half of the 6 left over gives 3.
    Open(240, 268, 3, 3, 9);
    EXPECT_EQ(m_grid->GetGap(), 2);
    int width = 0;
    int height = 0;
    m_grid->GetItemSize(&width, &height);
    EXPECT_EQ(width, 77);
    EXPECT_EQ(height, 86);
    const RECT first = m_cells.At(1)->GetRect();
    EXPECT_EQ(first.left, 2);
    EXPECT_EQ(first.top, 3);
    const RECT last = m_cells.At(9)->GetRect();
    EXPECT_EQ(last.left, 2 + 2 * (77 + 2));
    EXPECT_EQ(last.top, 3 + 2 * (86 + 2));
}

TEST_F(GridMenuTest, ScreenShowsOnlyTheSelectedCellInTheLabelColour) {
    Open(240, 268, 3, 3, 9);
    EXPECT_EQ(CellFill(1), kCellLabel);
    for (int i = 2; i <= 9; ++i)
        EXPECT_EQ(CellFill(i), kCellFace) << "cell " << i;
    // Both cells are checked after the move, because the old one must be repainted as well as the
    // new one.
    m_ui.Press(VK_RIGHT);
    EXPECT_EQ(CellFill(1), kCellFace);
    EXPECT_EQ(CellFill(2), kCellLabel);
}

// (selection before, key, selection after) in a 3 x 3 grid of seven cells.
using MoveCase = std::tuple<int, UINT, int>;

TEST_F(GridMenuTest, DirectionKeysMoveAsTheRowsAndColumnsWrap) {
    Open(240, 268, 3, 3, 7);
    // Seven cells leave 7 alone in the last row. Down from 5 aims at the absent cell 8 and lands
    // on 7, as does Up from 2 after wrapping to the last row. Left and Right wrap within a row, so
    // 3 goes to 1 and 7 stays put. The page keys move like Up and Down here.
    const MoveCase cases[] = {
        {5, VK_DOWN, 7}, {7, VK_DOWN, 1},  {2, VK_UP, 7},    {7, VK_LEFT, 7},  {7, VK_RIGHT, 7},
        {1, VK_LEFT, 3}, {3, VK_RIGHT, 1}, {4, VK_RIGHT, 5}, {5, VK_LEFT, 4},  {1, VK_UP, 7},
        {3, VK_UP, 7},   {6, VK_DOWN, 7},  {4, VK_NEXT, 7},  {4, VK_PRIOR, 1}, {2, VK_DOWN, 5},
    };
    for (const auto& [from, key, to] : cases) {
        // Setting the start cell each time keeps a case independent of where the previous one
        // ended.
        m_ui.Run([&] { m_grid->Select(from); });
        m_ui.Press(key);
        EXPECT_EQ(Selection(), to) << "key 0x" << std::hex << key << std::dec << " from " << from;
        EXPECT_EQ(CellFill(to), kCellLabel) << "cell " << to << " shows as selected";
    }
    EXPECT_TRUE(m_ui.TakeSelections().empty()) << "moving chooses nothing";
}

TEST_F(GridMenuTest, EnterChoosesTheSelectedCell) {
    Open(240, 268, 3, 3, 7);
    m_ui.Run([&] { m_grid->Select(6); });
    m_ui.Press(VK_RETURN);
    const auto chosen = m_ui.TakeSelections();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].index, 6u);
    EXPECT_EQ(chosen[0].item, m_cells.At(6));
}

TEST_F(GridMenuTest, DigitsChooseByIdWithoutMovingTheSelection) {
    Open(240, 268, 3, 3, 7);
    // The digit row and the number pad have different key codes but must report the same cell. The
    // selection stays on cell 1, where it was after opening.
    for (UINT key : {UINT{'4'}, VK_NUMPAD0 + 4}) {
        m_ui.Press(key);
        const auto chosen = m_ui.TakeSelections();
        ASSERT_EQ(chosen.size(), 1u) << "key 0x" << std::hex << key;
        EXPECT_EQ(chosen[0].index, 4u);
        EXPECT_EQ(chosen[0].item, m_cells.At(4));
        EXPECT_EQ(Selection(), 1);
    }
    m_ui.Press('8');  // no cell 8
    // Ids start at 1, so 0 names no cell either.
    m_ui.Press('0');
    EXPECT_TRUE(m_ui.TakeSelections().empty());
}

TEST_F(GridMenuTest, PenDownOnACellSelectsAndChoosesIt) {
    Open(240, 268, 3, 3, 7);
    const RECT rect = m_cells.At(5)->GetRect();
    m_ui.PenDown(rect.left + 10, rect.top + 10);
    const auto chosen = m_ui.TakeSelections();
    ASSERT_EQ(chosen.size(), 1u) << "chosen on pen-down, before the pen is lifted";
    EXPECT_EQ(chosen[0].index, 5u);
    EXPECT_EQ(chosen[0].item, m_cells.At(5));
    EXPECT_EQ(CellFill(5), kCellLabel);
    m_ui.PenUp(rect.left + 10, rect.top + 10);
    // The list was emptied after the pen-down, so a second notification sent on pen-up would show
    // here.
    EXPECT_TRUE(m_ui.TakeSelections().empty());
}

TEST_F(GridMenuTest, PenOutsideTheCellsOrUpWithoutDownChoosesNothing) {
    Open(240, 268, 3, 3, 7);
    const RECT first = m_cells.At(1)->GetRect();
    // The right edge of a RECT is exclusive: cell 1 covers x 2 to 78, so x = 79 is the first pixel
    // of the gap and cell 2 begins at 81.
    m_ui.Tap(first.right, first.top + 10);  // the gap between cells 1 and 2
    m_ui.Tap(200, 250);                     // where cell 9 would be
    const RECT rect = m_cells.At(2)->GetRect();
    m_ui.PenUp(rect.left + 10, rect.top + 10);
    EXPECT_TRUE(m_ui.TakeSelections().empty());
    EXPECT_EQ(Selection(), 1);
}

TEST_F(GridMenuTest, TurningTheScreenPutsTheLargerCountAlongTheLongerSide) {
    // The window starts taller than wide, so the 3 x 2 asked for is used as 2 columns by 3 rows.
    // Once it is wider than tall, the counts swap.
    Open(240, 320, 3, 2, 6);
    EXPECT_EQ(m_grid->GetColumns(), 2);
    EXPECT_EQ(m_grid->GetRows(), 3);
    m_ui.Run([&] { MoveWindow(m_grid->GetHandle(), 0, 0, 320, 240, TRUE); });
    EXPECT_EQ(m_grid->GetColumns(), 3);
    EXPECT_EQ(m_grid->GetRows(), 2);
    // Cells laid out again inside the turned window: three across, two down.
    const RECT third = m_cells.At(3)->GetRect();
    // Cell 3 ends the first row and cell 6 the second, so their edges bound the whole layout on
    // the right and at the bottom.
    const RECT sixth = m_cells.At(6)->GetRect();
    EXPECT_EQ(third.top, m_cells.At(1)->GetRect().top);
    EXPECT_LE(third.right, 320);
    EXPECT_LE(sixth.bottom, 240);
    EXPECT_GT(sixth.top, third.bottom);
}

// (columns, rows asked for, columns, rows used) in a square window.
using SizeCase = std::tuple<int, int, int, int>;

TEST_F(GridMenuTest, GridSizesOutsideTheOfferedRangeAreClamped) {
    // With equal sides there is no longer side to take the larger count, so 4 x 6 stays 4 x 6.
    // Forty cells also fill the largest page, 6 x 6 = 36, so the last cell looked up below exists
    // in every case.
    Open(240, 240, 3, 3, 40);
    // Columns and rows are clamped separately to 2 ... 6: {7, 3} becomes 6 x 3 and {-3, 4} becomes
    // 2 x 4.
    const SizeCase cases[] = {
        {0, 0, 2, 2}, {-3, 4, 2, 4},      {1000, 1000, 6, 6},       {7, 3, 6, 3},
        {1, 1, 2, 2}, {INT_MIN, 5, 2, 5}, {INT_MAX, INT_MAX, 6, 6}, {4, 6, 4, 6},
    };
    for (const auto& [columns, rows, usedColumns, usedRows] : cases) {
        m_ui.Run([&] { m_grid->SetGridSize(columns, rows); });
        EXPECT_EQ(m_grid->GetColumns(), usedColumns) << columns << " x " << rows;
        EXPECT_EQ(m_grid->GetRows(), usedRows) << columns << " x " << rows;
        // The page's cells lie inside the window with a real size.
        int width = 0;
        int height = 0;
        m_grid->GetItemSize(&width, &height);
        EXPECT_GT(width, 0);
        EXPECT_GT(height, 0);
        const RECT last = m_cells.At(usedColumns * usedRows)->GetRect();
        EXPECT_LE(last.right, 240);
        EXPECT_LE(last.bottom, 240);
    }
}

}  // namespace
