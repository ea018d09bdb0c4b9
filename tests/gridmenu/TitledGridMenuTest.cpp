// The titled grid as the main screen shows the search types: a one-line title over a scrollable
// grid of seven captioned cells drawn over a patterned background, forwarding the grid's choice
// to its own parent, and laid out again when its window turns.
#include <gtest/gtest.h>

#include <memory>

#include "gridmenu/CGridMenuScrollable.h"
#include "gridmenu/CTitledGridMenu.h"
#include "tests/gridmenu/GridUi.h"
#include "tests/gridmenu/TestBitmaps.h"
#include "tests/gridmenu/TestCells.h"

namespace {

using namespace wce;

const WCHAR* const kGridClass = u"GRIDMENUSCROLLABLE";
constexpr COLORREF kPattern = RGB(200, 220, 90);
const WCHAR* const kCaptions[] = {u"English",        u"Japanese",       u"Kanji\nRadicals", u"Kanji\nStrokes",
                                  u"Kanji\nReading", u"Kanji\nMeaning", u"History"};

class TitledGridMenuTest : public ::testing::Test {
protected:
    // A window class keeps its first registration's background, so the grid class is made
    // afresh with this test's pattern, and dropped again before the pattern goes.
    void SetUp() override {
        m_parent = m_ui.MakeParent();
        m_ui.Run([] { UnregisterClass(kGridClass, nullptr); });
    }
    void TearDown() override {
        m_ui.Run([&] {
            m_menu.reset();
            UnregisterClass(kGridClass, nullptr);
        });
        m_ui.DestroyParent(m_parent);
    }

    // The search grid: 3 x 3, seven cells, white captions on black, the pictures and a
    // patterned background for the grid.
    void Open(int width, int height, int columns = 3, int rows = 3) {
        m_cells = TestCells::Plain(7);
        for (int i = 0; i < 7; ++i) {
            m_cells.At(i + 1)->Init(kCaptions[i], 0, nullptr, i + 1);
            m_cells.At(i + 1)->SetItemColors(RGB(0, 0, 0), RGB(255, 255, 255));
        }
        m_pattern = MakeCellBitmap(kPattern, 8, 0);
        m_ui.Run([&] {
            m_brush.reset(CreatePatternBrush(m_pattern.get()));
            m_menu = std::make_unique<CTitledGridMenu>(u"Search", columns, rows, m_bitmaps.normal.get(),
                                                       m_bitmaps.selected.get(), m_bitmaps.disabled.get(),
                                                       m_bitmaps.fourth.get());
            ASSERT_TRUE(
                m_menu->CreateWithBackground(0, 0, width, height, m_parent, nullptr, u"TITLEDGRIDMENU", m_brush.get()));
            m_menu->SetGridSize(columns, rows);
            m_menu->SetItems(m_cells.Array(), m_cells.Count());
            m_menu->ScrollToTop();
            m_menu->ShowMenu(true);
        });
        m_ui.TakeSelections();
    }

    RECT GridRect() {
        RECT rect{};
        m_ui.Run([&] {
            GetWindowRect(m_menu->GetGrid()->GetHandle(), &rect);
            MapWindowPoints(nullptr, m_menu->GetHandle(), reinterpret_cast<POINT*>(&rect), 2);
        });
        return rect;
    }
    // A cell's rectangle on the screen (the menu sits at the screen's top left).
    RECT CellOnScreen(int index) {
        const RECT grid = GridRect();
        RECT cell = m_cells.At(index)->GetRect();
        cell.left += grid.left;
        cell.right += grid.left;
        cell.top += grid.top;
        cell.bottom += grid.top;
        return cell;
    }

    GridUi& m_ui = GridUi::Get();
    HWND m_parent = nullptr;
    CellBitmaps m_bitmaps;
    UniqueBitmap m_pattern;
    UniqueBrush m_brush;
    TestCells m_cells;
    std::unique_ptr<CTitledGridMenu> m_menu;
};

TEST_F(TitledGridMenuTest, TitleStripSitsAboveTheGridWithALineUnderIt) {
    Open(240, 268);
    const int titleHeight = m_menu->GetTitleHeight();
    ASSERT_GT(titleHeight, 8);
    const RECT title = m_menu->GetTitleRect();
    EXPECT_EQ(title.left, 3);
    EXPECT_EQ(title.top, 1);
    EXPECT_EQ(title.right, 237);
    EXPECT_EQ(title.bottom, titleHeight + 1);
    const RECT grid = GridRect();
    EXPECT_EQ(grid.left, 0);
    EXPECT_EQ(grid.top, title.bottom + 1);
    EXPECT_EQ(grid.right, 240);
    EXPECT_EQ(grid.bottom, 268);
    // "Search" in the window-text colour inside the strip; the line across the whole width.
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    int ink = 0;
    for (int y = title.top; y < title.bottom; ++y) {
        for (int x = title.left; x < title.left + 60; ++x)
            ink += m_ui.Pixel(x, y) == text;
    }
    EXPECT_GT(ink, 20);
    for (int x : {0, 120, 239})
        EXPECT_EQ(m_ui.Pixel(x, title.bottom), text) << "x " << x;
    EXPECT_EQ(m_ui.Pixel(200, title.top + 2), GetSysColor(COLOR_WINDOW));
}

TEST_F(TitledGridMenuTest, SevenCellsOverThePatternNumberedWithTwoLineCaptions) {
    Open(240, 268);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(m_cells.At(i)->GetNumber(), i);
    // Between the cells the grid's background pattern shows; cell 8's place is empty.
    const RECT first = CellOnScreen(1);
    EXPECT_EQ(m_ui.Pixel(first.right, (first.top + first.bottom) / 2), kPattern);
    const RECT seventh = CellOnScreen(7);
    EXPECT_EQ(m_ui.Pixel(seventh.right + 40, (seventh.top + seventh.bottom) / 2), kPattern);
    // The selected first cell shows the selected picture, the others the normal one; the
    // picture's transparent frame lets the pattern through at the cell's corner.
    EXPECT_EQ(m_ui.Pixel(first.left + 12, first.bottom - 12), kSelectedFill);
    EXPECT_EQ(m_ui.Pixel(seventh.left + 12, seventh.bottom - 12), kNormalFill);
    EXPECT_EQ(m_ui.Pixel(first.left + 1, first.top + 1), kPattern);
    // "Kanji\nRadicals" is drawn on two lines of white in the top part of cell 3.
    const RECT third = CellOnScreen(3);
    int top = third.bottom;
    int bottom = third.top;
    for (int y = third.top; y < third.bottom; ++y) {
        for (int x = third.left + 10; x < third.right - 10; ++x) {
            if (m_ui.Pixel(x, y) == RGB(255, 255, 255)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    int width = 0;
    int height = 0;
    m_menu->GetItemSize(&width, &height);
    EXPECT_GT(bottom - top, height / 4) << "two lines";
}

TEST_F(TitledGridMenuTest, ChoicesReachTheTitledGridsParent) {
    Open(240, 268);
    m_ui.Press('3');
    const RECT fifth = CellOnScreen(5);
    m_ui.Tap((fifth.left + fifth.right) / 2, fifth.bottom - 5);
    m_ui.Press(VK_RETURN);
    const auto chosen = m_ui.TakeSelections();
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[0].index, WPARAM{'3'});
    EXPECT_EQ(chosen[0].item, m_cells.At(3));
    EXPECT_EQ(chosen[1].index, 5u);
    EXPECT_EQ(chosen[1].item, m_cells.At(5));
    EXPECT_EQ(chosen[2].index, 5u) << "Enter chooses the tapped cell, now selected";
    EXPECT_EQ(m_menu->GetSelection(), 5);
}

TEST_F(TitledGridMenuTest, TurningTheWindowLaysTitleAndGridOutAgain) {
    Open(240, 268, 2, 3);
    EXPECT_EQ(m_menu->GetGrid()->GetColumns(), 2);
    m_ui.Run([&] { MoveWindow(m_menu->GetHandle(), 0, 0, 320, 188, TRUE); });
    const RECT title = m_menu->GetTitleRect();
    EXPECT_EQ(title.right, 317);
    const RECT grid = GridRect();
    EXPECT_EQ(grid.top, title.bottom + 1);
    EXPECT_EQ(grid.right, 320);
    EXPECT_EQ(grid.bottom, 188);
    // Wider than tall: three columns, two rows, every visible cell inside the grid.
    EXPECT_EQ(m_menu->GetGrid()->GetColumns(), 3);
    EXPECT_EQ(m_menu->GetGrid()->GetRows(), 2);
    const RECT sixth = m_cells.At(6)->GetRect();
    EXPECT_LE(sixth.right, 320 - GetSystemMetrics(SM_CXVSCROLL)) << "beside the scroll bar";
    EXPECT_LE(sixth.bottom, grid.bottom - grid.top);
    EXPECT_EQ(m_cells.At(4)->GetNumber(), 4);
    EXPECT_EQ(m_cells.At(4)->GetRect().top, sixth.top) << "cells 4-6 share the second row";
    // The screen shows the turned layout: cell 6's picture where the layout put it.
    const RECT onScreen = CellOnScreen(6);
    EXPECT_EQ(m_ui.Pixel(onScreen.left + 12, onScreen.bottom - 12), kNormalFill);
    // Back upright: two columns again, the first page numbered as before.
    m_ui.Run([&] { MoveWindow(m_menu->GetHandle(), 0, 0, 240, 268, TRUE); });
    EXPECT_EQ(m_menu->GetGrid()->GetColumns(), 2);
    EXPECT_EQ(m_cells.At(3)->GetNumber(), 3);
    EXPECT_EQ(m_cells.At(3)->GetRect().left, m_cells.At(1)->GetRect().left);
}

// (window height, title bottom): the title never takes the whole window.
TEST_F(TitledGridMenuTest, ShortWindowsKeepARowForTheGrid) {
    Open(240, 268);
    const int titleHeight = m_menu->GetTitleHeight();
    for (int height : {titleHeight + 4, titleHeight, 5}) {
        m_ui.Run([&] { MoveWindow(m_menu->GetHandle(), 0, 0, 240, height, TRUE); });
        const RECT title = m_menu->GetTitleRect();
        EXPECT_EQ(title.bottom, std::min(titleHeight, height - 1) + 1) << "height " << height;
        const RECT grid = GridRect();
        EXPECT_EQ(grid.top, title.bottom + 1);
        EXPECT_EQ(grid.bottom - grid.top, std::max(0, height - static_cast<int>(title.bottom) - 1));
    }
}

TEST_F(TitledGridMenuTest, ScrollPositionAndSelectionCanBeKeptBetweenShowings) {
    Open(240, 268, 2, 2);
    m_ui.Run([&] {
        m_menu->SetScrollPosition(2);
        m_menu->Select(6);
        m_menu->ShowMenu(false);
    });
    EXPECT_EQ(m_menu->GetScrollPosition(), 2);
    m_ui.Run([&] { m_menu->ShowMenu(true); });
    EXPECT_EQ(m_menu->GetScrollPosition(), 2);
    EXPECT_EQ(m_menu->GetSelection(), 6);
    EXPECT_EQ(m_cells.At(5)->GetNumber(), 1);
    m_ui.Press('2');
    const auto chosen = m_ui.TakeSelections();
    ASSERT_EQ(chosen.size(), 1u) << "the grid has the focus again";
    EXPECT_EQ(chosen[0].item, m_cells.At(6));
}

}  // namespace
