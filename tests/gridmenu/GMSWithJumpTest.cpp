// The radical grid's stroke-group jumps as a user makes them: holding Down or Up past three
// pages of repeats shows the group label, which changes at most every 400 ms while the key is
// held; releasing jumps to the first cell of that group at the top of the page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "gridmenu/CGMSWithJump.h"
#include "kanji/format/RadicalCellTable.h"
#include "kanji/windows/CRadicalStrokeCntWnd.h"
#include "render/CHBFBitmapFont.h"
#include "tests/gridmenu/GridUi.h"
#include "tests/gridmenu/RealDevice.h"
#include "tests/gridmenu/TestBitmaps.h"
#include "tests/gridmenu/TestCells.h"
#include "tests/support/RenderTestSupport.h"

namespace {

using namespace wce;

constexpr int kGridWidth = 240;
constexpr int kGridHeight = 268;
// Long enough for any key repeat to come, far shorter than a held key needs to jump.
constexpr DWORD kStep = 10;
constexpr DWORD kHoldLimit = 10000;

std::vector<WORD> RadicalCodes() {
    std::vector<WORD> codes;
    for (const kanjifile::RadicalCell& cell : kanjifile::RadicalCells())
        codes.push_back(cell.code);
    return codes;
}

class GMSWithJumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_parent = m_ui.MakeParent();
        if (UseRealDeviceFont()) {
            m_font = std::make_unique<CHBFBitmapFont>(kRealLargeFont);
            m_realFont = true;
        } else {
            m_font = std::make_unique<CHBFBitmapFont>(WriteDrawingFont(m_device));
        }
        ASSERT_TRUE(m_font->IsOpen());
    }
    void TearDown() override {
        m_ui.Run([&] { m_grid.reset(); });
        m_ui.DestroyParent(m_parent);
    }

    void Open(int columns, int rows) {
        m_cells = TestCells::Japanese(kanjifile::kRadicalCellCount, RadicalCodes(), m_font.get());
        for (int i = 0; i < m_cells.Count(); ++i) {
            const bool marker = kanjifile::RadicalCells()[i].radical == kanjifile::kRadicalMarker;
            m_cells.At(i + 1)->SetEnabled(!marker);
            m_cells.At(i + 1)->SetShowNumber(false);
        }
        m_ui.Run([&] {
            m_grid = std::make_unique<CGMSWithJump>(columns, rows);
            m_grid->SetJumpFont(m_font.get());
            m_grid->SetBackgrounds(m_bitmaps.normal.get(), m_bitmaps.selected.get(), m_bitmaps.disabled.get(),
                                   m_bitmaps.fourth.get());
            ASSERT_TRUE(m_grid->Create(0, 0, kGridWidth, kGridHeight, m_parent, nullptr, u"GRIDMENUSCROLLABLE"));
            m_grid->SetGridSize(columns, rows);
            m_grid->SetItems(m_cells.Array(), m_cells.Count());
            m_grid->ScrollToTop();
            SetFocus(m_grid->GetHandle());
        });
    }

    int Selection() {
        int selection = 0;
        m_ui.Run([&] { selection = m_grid->GetSelection(); });
        return selection;
    }
    int Position() {
        int position = 0;
        m_ui.Run([&] { position = m_grid->GetPosition(); });
        return position;
    }
    bool LabelShown() {
        bool shown = false;
        m_ui.Run([&] { shown = IsWindowVisible(m_grid->GetJumpWindow()->GetHandle()) != FALSE; });
        return shown;
    }
    WORD LabelCharacter() {
        WORD code = 0;
        m_ui.Run([&] { code = m_grid->GetJumpWindow()->GetCharacter(); });
        return code;
    }
    // Holds the key down until the label shows; the virtual time it took.
    DWORD HoldUntilLabel() {
        DWORD waited = 0;
        while (!LabelShown() && waited < kHoldLimit) {
            m_ui.Wait(kStep);
            waited += kStep;
        }
        return waited;
    }
    // Holds on until the label changes; the virtual time that took.
    DWORD HoldUntilLabelChanges() {
        const WORD before = LabelCharacter();
        DWORD waited = 0;
        while (LabelCharacter() == before && waited < kHoldLimit) {
            m_ui.Wait(kStep);
            waited += kStep;
        }
        return waited;
    }

    static WORD Label(int group) { return kanjifile::StrokeGroupLabels()[group - 1]; }

    GridUi& m_ui = GridUi::Get();
    TemporaryDevice m_device;
    HWND m_parent = nullptr;
    std::unique_ptr<CHBFBitmapFont> m_font;
    bool m_realFont = false;
    CellBitmaps m_bitmaps;
    TestCells m_cells;
    std::unique_ptr<CGMSWithJump> m_grid;
};

TEST_F(GMSWithJumpTest, GroupOfACellIsTheStrokeGroupItLiesIn) {
    const std::pair<int, int> cases[] = {{1, 1}, {7, 1}, {8, 2}, {38, 2}, {39, 3}, {216, 8}, {217, 9}, {258, 9}};
    for (const auto& [cell, group] : cases)
        EXPECT_EQ(CGMSWithJump::GroupOfCell(cell), group) << "cell " << cell;
}

// The label window on its own: a double sunken frame around the group's label, stretched to
// fill it; group numbers outside 1 to 9 leave the label as it was.
TEST_F(GMSWithJumpTest, LabelWindowShowsTheGroupsLabelInItsFrame) {
    auto label =
        std::make_unique<CRadicalStrokeCntWnd>(m_font.get(), GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW));
    m_ui.Run([&] {
        ASSERT_TRUE(label->Create(20, 30, 76, 76, m_parent, nullptr, u"RADICALSTROKECNTWND"));
        label->SetGroup(3);
        label->Redraw();
    });
    EXPECT_EQ(label->GetCharacter(), Label(3));
    for (int group : {0, 10, -1}) {
        label->SetGroup(group);
        EXPECT_EQ(label->GetGroup(), 3) << "group " << group;
        EXPECT_EQ(label->GetCharacter(), Label(3));
    }
    m_ui.Run([&] {
        label->SetGroup(9);
        label->Redraw();
    });
    EXPECT_EQ(label->GetCharacter(), Label(9));
    EXPECT_EQ(m_ui.Pixel(20, 60), GetSysColor(COLOR_3DDKSHADOW)) << "the outer frame";
    EXPECT_EQ(m_ui.Pixel(95, 60), GetSysColor(COLOR_3DDKSHADOW));
    int ink = 0;
    for (int y = 34; y < 102; ++y) {
        for (int x = 24; x < 92; ++x)
            ink += m_ui.Pixel(x, y) == GetSysColor(COLOR_WINDOWTEXT);
    }
    EXPECT_GT(ink, 30) << "the label is drawn inside the frame";
    m_ui.Run([&] { label.reset(); });
}

TEST_F(GMSWithJumpTest, JumpWindowIsMadeHiddenAndCentredLeftOfTheScrollBar) {
    Open(3, 3);
    EXPECT_EQ(m_grid->GetRepeatThreshold(), 9);
    ASSERT_NE(m_grid->GetJumpWindow(), nullptr);
    EXPECT_FALSE(LabelShown());
    RECT rect{};
    m_ui.Run([&] {
        GetWindowRect(m_grid->GetJumpWindow()->GetHandle(), &rect);
        MapWindowPoints(nullptr, m_grid->GetHandle(), reinterpret_cast<POINT*>(&rect), 2);
    });
    const int gw = m_font->GetWidth();
    const int gh = m_font->GetHeight();
    EXPECT_EQ(rect.right - rect.left, 3 * gw + 4);
    EXPECT_EQ(rect.bottom - rect.top, 3 * gh + 4);
    EXPECT_EQ(rect.left, (kGridWidth - 3 * gw - GetSystemMetrics(SM_CXVSCROLL) - 4) / 2);
    EXPECT_EQ(rect.top, (kGridHeight - 3 * gh - 4) / 2);
}

TEST_F(GMSWithJumpTest, HoldingDownShowsTheGroupLabelAndReleasingJumpsToIt) {
    Open(3, 3);
    m_ui.KeyDown(VK_DOWN);
    HoldUntilLabel();
    ASSERT_TRUE(LabelShown());
    // Nine key-downs moved the selection a row each; the tenth showed the label instead.
    EXPECT_EQ(Selection(), 1 + 9 * 3);
    EXPECT_EQ(m_grid->GetJumpGroup(), 2);
    EXPECT_EQ(LabelCharacter(), Label(2));
    // The label then changes no sooner than 400 ms after the last change (seen within a step),
    // while the selection stays.
    EXPECT_GT(HoldUntilLabelChanges(), 400u - kStep);
    EXPECT_EQ(LabelCharacter(), Label(3));
    EXPECT_GT(HoldUntilLabelChanges(), 400u - kStep);
    EXPECT_EQ(LabelCharacter(), Label(4));
    EXPECT_EQ(Selection(), 28);
    m_ui.KeyUp(VK_DOWN);
    EXPECT_FALSE(LabelShown());
    const int marker = kanjifile::RadicalMarkerIndexes()[3];  // group 4 begins at cell 83
    EXPECT_EQ(Selection(), marker + 1);
    EXPECT_EQ(Position(), marker / 3) << "the group's first cell opens the page";
    EXPECT_TRUE(m_ui.TakeSelections().empty()) << "a jump chooses nothing";
}

TEST_F(GMSWithJumpTest, HoldingUpCountsGroupsBackAndWrapsFromOneToNine) {
    Open(3, 3);
    m_ui.KeyDown(VK_UP);
    HoldUntilLabel();
    ASSERT_TRUE(LabelShown());
    // The first Up wrapped to the last row; eight more moved up a row each.
    const int shown = Selection();
    EXPECT_EQ(m_grid->GetJumpGroup(), CGMSWithJump::GroupOfCell(shown));
    EXPECT_EQ(m_grid->GetJumpGroup(), 9);
    HoldUntilLabelChanges();
    EXPECT_EQ(LabelCharacter(), Label(8));
    m_ui.KeyUp(VK_UP);
    EXPECT_EQ(Selection(), kanjifile::RadicalMarkerIndexes()[7] + 1);
}

TEST_F(GMSWithJumpTest, ReleasingBeforeTheThresholdKeepsTheMoves) {
    Open(3, 3);
    m_ui.KeyDown(VK_DOWN);
    m_ui.KeyUp(VK_DOWN);
    m_ui.Press(VK_DOWN);
    EXPECT_EQ(Selection(), 7);
    EXPECT_FALSE(LabelShown());
    m_ui.Press(VK_RIGHT);
    EXPECT_EQ(Selection(), 8);
}

// A picture for a person: the radical grid scrolled by a jump, with the label showing.
TEST_F(GMSWithJumpTest, ScreenshotOfAScrolledGridWithTheJumpLabel) {
    Open(5, 5);
    m_ui.Run([&] { m_grid->Select(84); });
    m_ui.Run([&] { m_grid->EnsureSelectionVisible(true); });
    m_ui.KeyDown(VK_DOWN);
    HoldUntilLabel();
    ASSERT_TRUE(LabelShown());
    const std::filesystem::path shot =
        std::filesystem::path(NERIKA_BINARY_DIR) / "screenshots" / "gridmenu-scrolled.png";
    ASSERT_TRUE(m_ui.Screenshot(shot));
    std::cout << "screenshot: " << shot << (m_realFont ? " (real 24-pixel font)" : " (test font)") << "\n";
    // The label shows over the cells: ink of the window-text colour on the window colour, and
    // no cell picture inside its frame.
    RECT rect{};
    m_ui.Run([&] { GetWindowRect(m_grid->GetJumpWindow()->GetHandle(), &rect); });
    int ink = 0;
    int cells = 0;
    for (int y = rect.top + 3; y < rect.bottom - 3; ++y) {
        for (int x = rect.left + 3; x < rect.right - 3; ++x) {
            const COLORREF pixel = m_ui.Pixel(x, y);
            ink += pixel == GetSysColor(COLOR_WINDOWTEXT);
            cells += pixel == kNormalFill || pixel == kSelectedFill || pixel == kDisabledFill;
        }
    }
    EXPECT_GT(ink, 20);
    EXPECT_EQ(cells, 0);
    m_ui.KeyUp(VK_DOWN);
}

}  // namespace
