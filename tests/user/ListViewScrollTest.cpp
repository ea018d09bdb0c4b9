// Owner-drawn rows (measured once, drawn only where they show), the page and the scrolling of
// the list view: by keys, LVM_ENSUREVISIBLE, and the stylus on both window scroll bars.
#include <map>

#include "tests/user/ListViewFixture.h"

namespace user_test {
namespace {

using namespace wce;

constexpr int kRow = 20;
constexpr COLORREF kSelected = RGB(0, 255, 0);
constexpr COLORREF kMarker = RGB(0, 0, 255);

COLORREF RowColour(int index) {
    return RGB(index % 256, 128, 64);
}

// Owner-drawn rows 20 pixels high, each filled with a colour of its own (green when selected),
// with a blue marker 400 pixels from the row's left edge.
class OwnerDrawnListTest : public ListViewTest {
protected:
    void MakeOwnerList(int items, int columnWidth = 0, int height = kHeight) {
        m_measure = [this](MEASUREITEMSTRUCT& measure) {
            m_measured.push_back(measure);
            measure.itemHeight = kRow;
        };
        m_draw = [this](const DRAWITEMSTRUCT& draw) {
            m_drawn.push_back(draw);
            UniqueBrush brush(CreateSolidBrush(
                (draw.itemState & ODS_SELECTED) != 0 ? kSelected : RowColour(static_cast<int>(draw.itemID))));
            FillRect(draw.hDC, &draw.rcItem, brush.get());
            UniqueBrush marker(CreateSolidBrush(kMarker));
            const RECT mark{draw.rcItem.left + 400, draw.rcItem.top, draw.rcItem.left + 410, draw.rcItem.bottom};
            FillRect(draw.hDC, &mark, marker.get());
        };
        MakeList(LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER | LVS_OWNERDRAWFIXED, items, columnWidth, height);
    }
    // Repaints the whole list and returns the rows drawn.
    std::vector<UINT> Repaint() {
        m_drawn.clear();
        Run([&] { InvalidateRect(m_list, nullptr, TRUE); });
        std::vector<UINT> rows;
        for (const DRAWITEMSTRUCT& draw : m_drawn)
            rows.push_back(draw.itemID);
        return rows;
    }
    RECT Client() {
        RECT client{};
        Run([&] { GetClientRect(m_list, &client); });
        return client;
    }
    // The pixel in the middle of the row's on-screen slot 0, 1, ...
    COLORREF Slot(int slot) { return Pixel(50, slot * kRow + kRow / 2); }

    std::vector<MEASUREITEMSTRUCT> m_measured;
    std::vector<DRAWITEMSTRUCT> m_drawn;
};

std::vector<UINT> Range(UINT first, UINT last) {
    std::vector<UINT> rows;
    for (UINT row = first; row <= last; ++row)
        rows.push_back(row);
    return rows;
}

TEST_F(OwnerDrawnListTest, TheOwnerIsAskedOnceForTheRowHeightAndItIsUsed) {
    MakeOwnerList(300);
    ASSERT_EQ(m_measured.size(), 1u);
    EXPECT_EQ(m_measured[0].CtlType, ODT_LISTVIEW);
    EXPECT_EQ(m_measured[0].CtlID, static_cast<UINT>(kListId));
    const RECT third = ItemRect(2);
    EXPECT_EQ(third.top, 2 * kRow);
    EXPECT_EQ(third.bottom - third.top, kRow);
    Key(VK_END);
    Repaint();
    EXPECT_EQ(m_measured.size(), 1u);
}

struct PageCase {
    int height;
    int rows;
};

class ListViewPageTest : public OwnerDrawnListTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(ListViewPageTest, ThePageIsTheWholeRowsInTheClientArea) {
    MakeOwnerList(100, 0, GetParam().height);
    EXPECT_EQ(Send(LVM_GETCOUNTPERPAGE), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Heights, ListViewPageTest,
                         ::testing::Values(PageCase{268, 13}, PageCase{100, 5}, PageCase{99, 4}, PageCase{19, 0}));

TEST_F(OwnerDrawnListTest, OnlyTheRowsThatShowAreDrawnAndTheSelectedOneIsMarked) {
    MakeOwnerList(300);
    FocusList();
    Key(VK_DOWN);
    Key(VK_DOWN);
    // 13 whole rows and part of the 14th in 268 pixels.
    EXPECT_EQ(Repaint(), Range(0, 13));
    std::map<UINT, UINT> states;
    for (const DRAWITEMSTRUCT& draw : m_drawn) {
        states[draw.itemID] = draw.itemState;
        EXPECT_EQ(draw.CtlType, ODT_LISTVIEW);
        EXPECT_EQ(draw.itemAction, ODA_DRAWENTIRE);
        EXPECT_EQ(draw.itemData, static_cast<DWORD_PTR>(100 + draw.itemID));
        EXPECT_EQ(draw.rcItem.top, static_cast<LONG>(draw.itemID) * kRow);
        EXPECT_EQ(draw.rcItem.right - draw.rcItem.left, kWidth - GetSystemMetrics(SM_CXVSCROLL));
    }
    EXPECT_EQ(states[1], ODS_SELECTED | ODS_FOCUS);
    EXPECT_EQ(states[0], 0u);
    EXPECT_EQ(Slot(1), kSelected);
    EXPECT_EQ(Slot(3), RowColour(3));
    // Moving the selection redraws the two rows it concerns.
    m_drawn.clear();
    Key(VK_DOWN);
    std::vector<UINT> redrawn;
    for (const DRAWITEMSTRUCT& draw : m_drawn)
        redrawn.push_back(draw.itemID);
    EXPECT_EQ(redrawn, (std::vector<UINT>{1, 2}));
    EXPECT_EQ(Slot(2), kSelected);
    EXPECT_EQ(Slot(1), RowColour(1));
}

TEST_F(OwnerDrawnListTest, EnsureVisibleScrollsNoMoreThanNeeded) {
    MakeOwnerList(300);
    struct Step {
        int index;
        BOOL partialOk;
        int top;
    };
    const Step steps[] = {{5, FALSE, 0},   {13, TRUE, 0},     {13, FALSE, 1}, {100, FALSE, 88},
                          {50, FALSE, 50}, {299, FALSE, 287}, {0, FALSE, 0}};
    for (const Step& step : steps) {
        EXPECT_TRUE(Send(LVM_ENSUREVISIBLE, static_cast<WPARAM>(step.index), step.partialOk));
        EXPECT_EQ(Top(), step.top) << "item " << step.index;
    }
    Send(LVM_ENSUREVISIBLE, 100, FALSE);
    EXPECT_EQ(Repaint(), Range(88, 101));
    EXPECT_EQ(Slot(0), RowColour(88));
    EXPECT_EQ(Slot(12), RowColour(100));
}

TEST_F(OwnerDrawnListTest, TheStylusScrollsByArrowPageAndThumb) {
    MakeOwnerList(300);
    const int bar = kWidth - GetSystemMetrics(SM_CXVSCROLL) / 2 - 1;
    Tap(bar, kHeight - 5);  // the down arrow
    EXPECT_EQ(Top(), 1);
    EXPECT_EQ(Slot(0), RowColour(1));
    Tap(bar, kHeight - 40);  // the shaft below the thumb
    EXPECT_EQ(Top(), 14);
    EXPECT_EQ(Slot(0), RowColour(14));
    Tap(bar, 5);  // the up arrow
    EXPECT_EQ(Top(), 13);
    // The thumb, dragged to the bottom, shows the last page.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    Run([&] { GetScrollInfo(m_list, SB_VERT, &info); });
    EXPECT_EQ(info.nMax, 299);
    EXPECT_EQ(info.nPage, 13u);
    EXPECT_EQ(info.nPos, 13);
    const int arrow = GetSystemMetrics(SM_CXVSCROLL);
    const int thumbTop = arrow + (kHeight - 2 * arrow - 10) * 13 / (300 - 13);
    Inject(InputEvent{InputEvent::Kind::PenDown, bar, thumbTop + 3, 0});
    Inject(InputEvent{InputEvent::Kind::PenMove, bar, kHeight / 2, 0});
    const int middle = Top();
    EXPECT_GT(middle, 100);
    EXPECT_LT(middle, 200);
    Inject(InputEvent{InputEvent::Kind::PenMove, bar, kHeight - 1, 0});
    Inject(InputEvent{InputEvent::Kind::PenUp, bar, kHeight - 1, 0});
    EXPECT_EQ(Top(), 287);
    EXPECT_EQ(Slot(12), RowColour(299));
    EXPECT_EQ(Selected(), -1);  // scrolling leaves the selection alone
}

TEST_F(OwnerDrawnListTest, AColumnWiderThanTheClientScrollsSideways) {
    MakeOwnerList(5, 600);
    const int bar = GetSystemMetrics(SM_CYHSCROLL);
    EXPECT_EQ(Client().bottom, kHeight - bar);  // the horizontal bar, and no vertical one
    EXPECT_EQ(Client().right, kWidth);
    EXPECT_EQ(Pixel(kWidth - 5, kRow / 2), RowColour(0));  // the marker lies beyond the screen
    const int y = kHeight - bar / 2 - 1;
    Tap(kWidth - 5, y);  // the right arrow
    EXPECT_EQ(ItemRect(0).left, -8);
    Tap(kWidth - 40, y);  // the shaft right of the thumb: a page
    EXPECT_EQ(ItemRect(0).left, -248);
    EXPECT_EQ(Pixel(400 - 248 + 5, kRow / 2), kMarker);
    EXPECT_EQ(Pixel(400 - 248 - 5, kRow / 2), RowColour(0));
    FocusList();
    Key(VK_LEFT);
    EXPECT_EQ(ItemRect(0).left, -240);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    EXPECT_EQ(ItemRect(0).left, -256);
    // The far end shows the column's last pixels against the client's right edge.
    Inject(InputEvent{InputEvent::Kind::PenDown, 120, y, 0});
    Inject(InputEvent{InputEvent::Kind::PenUp, 120, y, 0});
    Run([&] { SendMessage(m_list, WM_HSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0); });
    EXPECT_EQ(ItemRect(0).left, kWidth - 600);
    EXPECT_EQ(Pixel(400 - 360 + 5, kRow / 2), kMarker);
    EXPECT_EQ(Repaint(), Range(0, 4));
    EXPECT_EQ(m_drawn[0].rcItem.left, kWidth - 600);
}

}  // namespace
}  // namespace user_test
