// The list view's items, selection, activation and check boxes, as the parent sees them through
// its notifications and as the user sees them on the screen.
#include "tests/user/ListViewFixture.h"

namespace user_test {
namespace {

using namespace wce;
using Lines = std::vector<std::string>;

// MakeList fills the list with "Item 0", "Item 1" and so on, carrying data 100, 101, 102. Its own
// insertions leave no notes, so the first note seen here comes from the explicit Insert. That
// insert pushes the old item 1 down to index 2.
TEST_F(ListViewTest, ItemsKeepTheirTextDataAndSubItemsAndTellTheParentWhenDeleted) {
    MakeList(LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER, 3);
    EXPECT_EQ(ListViewTest::Send(LVM_GETITEMCOUNT), 3);
    Insert(1, u"Between", 7);
    EXPECT_EQ(m_notes, (Lines{"inserted 1"}));
    WCHAR buffer[16] = {};
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = 1;
    item.pszText = buffer;
    item.cchTextMax = 4;  // cut to three characters and a zero
    ASSERT_TRUE(Send(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(std::u16string(buffer), u"Bet");
    EXPECT_EQ(item.lParam, 7);
    EXPECT_EQ(Text(2), u"Item 1");
    Run([&] {
        ListView_SetItemText(m_list, 2, 1, const_cast<LPWSTR>(u"second column"));
        ListView_SetItemText(m_list, 2, 0, const_cast<LPWSTR>(u"Renamed"));
    });
    EXPECT_EQ(Text(2), u"Renamed");
    EXPECT_EQ(Text(2, 1), u"second column");
    // Item 0 was never given a sub-item text, and reading one yields an empty string instead of
    // failing.
    EXPECT_EQ(Text(0, 1), u"");
    m_notes.clear();
    EXPECT_TRUE(Send(LVM_DELETEITEM, 0));
    EXPECT_FALSE(Send(LVM_DELETEITEM, 9));
    EXPECT_TRUE(Send(LVM_DELETEALLITEMS));
    // By now the list holds "Between" (7), "Renamed" (101) and "Item 2" (102). The failed delete
    // of index 9 adds no note. Deleting everything sends one "deleted all" and then a note for
    // each item, with the indices running 0, 1, 2 as if the rows had not moved up in between.
    EXPECT_EQ(m_notes, (Lines{"deleted 0 data=100", "deleted all", "deleted 0 data=7", "deleted 1 data=101",
                              "deleted 2 data=102"}));
    EXPECT_EQ(ListViewTest::Send(LVM_GETITEMCOUNT), 0);
}

// Index 99 is passed for every insert, even into the empty list, because a sorted list works out
// the position itself. With case ignored, "Apple" and "apricot" are told apart at the third
// letter, p before r.
TEST_F(ListViewTest, ASortedListPutsEachNewItemInPlaceByTextIgnoringCase) {
    MakeList(LVS_REPORT | LVS_SORTASCENDING, 0);
    for (const char16_t* text : {u"pear", u"Apple", u"fig", u"apricot"})
        Insert(99, text, 0);
    EXPECT_EQ((std::vector<std::u16string>{Text(0), Text(1), Text(2), Text(3)}),
              (std::vector<std::u16string>{u"Apple", u"apricot", u"fig", u"pear"}));
}

// The comparison works on the items' data, not on their indices or text. The third argument is the
// value handed to ListView_SortItems, used here as a sign: data 30 and 10 give 20 with direction
// 1, so 30 goes after 10, and -20 with direction -1, so it goes before. The narrowing to int is
// harmless for such small differences.
int ByData(LPARAM first, LPARAM second, LPARAM direction) {
    return static_cast<int>((first - second) * direction);
}

// The data runs xa=30, xb=10, xc=40, xd=20. Ascending order is therefore xb, xd, xa, xc, which
// moves the selected "xc" from index 2 to 3. Descending order brings it to 0. The selection
// belongs to the item, so its index has to follow each sort.
TEST_F(ListViewTest, SortingByItemDataKeepsTheSelectionWithItsItem) {
    MakeList(LVS_REPORT | LVS_SINGLESEL, 0);
    const int data[] = {30, 10, 40, 20};
    for (int i = 0; i < 4; ++i)
        Insert(i, u"x" + std::u16string(1, static_cast<char16_t>('a' + i)), data[i]);
    Run([&] { ListView_SetItemState(m_list, 2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); });
    Run([&] { EXPECT_TRUE(ListView_SortItems(m_list, &ByData, 1)); });
    EXPECT_EQ((std::vector<std::u16string>{Text(0), Text(1), Text(2), Text(3)}),
              (std::vector<std::u16string>{u"xb", u"xd", u"xa", u"xc"}));
    EXPECT_EQ(Selected(), 3);  // "xc", data 40
    Run([&] { ListView_SortItems(m_list, &ByData, -1); });
    EXPECT_EQ(Text(0), u"xc");
    EXPECT_EQ(Selected(), 0);
}

// The state bits are 0x1 for focused and 0x2 for selected. The second call has only the selected
// bit in its mask, so item 1 loses its selection but keeps the focus, going from 0x3 to 0x1. The
// old item is reported before the new one, and two bits changed together make a single note.
TEST_F(ListViewTest, SingleSelectionMovesFromItemToItemWithOneChangeForEach) {
    MakeList(LVS_REPORT | LVS_SINGLESEL, 5);
    Run([&] {
        ListView_SetItemState(m_list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_SetItemState(m_list, 3, LVIS_SELECTED, LVIS_SELECTED);
    });
    EXPECT_EQ(m_notes, (Lines{"changed 1 new=0x3 old=0x0", "changed 1 new=0x1 old=0x3", "changed 3 new=0x2 old=0x0"}));
    EXPECT_EQ(Send(LVM_GETSELECTEDCOUNT), 1);
    // A start index of -1 makes the search begin at the first item, so item 0 is not skipped.
    EXPECT_EQ(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 1);
    EXPECT_EQ(Send(LVM_GETITEMSTATE, 3, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED);
}

// The expected row is a function because the number of rows on a page comes from the row height,
// which is known only once the list exists. The lambdas capture nothing, so they convert to a
// plain function pointer.
struct KeyCase {
    const char* name;
    std::vector<UINT> keys;
    int (*selected)(int page);  // of 60 items, with page whole rows shown
};

class ListViewKeyTest : public ListViewTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ListViewKeyTest, KeysMoveTheSelectionAndKeepItInView) {
    MakeList(LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 60);
    FocusList();
    const int page = static_cast<int>(Send(LVM_GETCOUNTPERPAGE));
    // Row 0 starts at the top of the unscrolled list, so its bottom edge equals the row height.
    // The integer division drops a row that is only partly shown.
    ASSERT_EQ(page, kHeight / ItemRect(0).bottom);
    // Keeps the cases meaningful. With at most 19 rows to a page, twenty Downs must scroll, and
    // two page moves from either end stay clear of the other end.
    ASSERT_LT(3 * page, 60);
    for (UINT key : GetParam().keys)
        Key(key);
    const int expected = GetParam().selected(page);
    EXPECT_EQ(Selected(), expected);
    EXPECT_EQ(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), expected);
    // The selection must also be visible: its index has to lie within the page of whole rows that
    // starts at the top row.
    const int top = Top();
    EXPECT_GE(expected, top);
    EXPECT_LT(expected, top + page);
}

// Parentheses choose the constructor taking a count and a value. Braces would be read as a list of
// two keys.
std::vector<UINT> Downs(int count) {
    return std::vector<UINT>(static_cast<std::size_t>(count), VK_DOWN);
}

// The first Down selects row 0, so n Downs end on row n - 1. A page key first goes to the edge of
// the rows in view and after that moves by page - 1. With a page of 15, paging down gives 14 and
// then 28; from the end it goes from 59 to 45 (60 - 15) and then to 31 (61 - 30). Five page downs
// cover 5 * (page - 1) rows, which reaches the last row when a page has 13 or more.
INSTANTIATE_TEST_SUITE_P(
    Keys, ListViewKeyTest,
    ::testing::Values(
        KeyCase{"down_from_nothing", {VK_DOWN}, [](int) { return 0; }},
        KeyCase{"down_twice", Downs(3), [](int) { return 2; }},
        KeyCase{"up_stops_at_the_first", {VK_DOWN, VK_DOWN, VK_UP, VK_UP, VK_UP}, [](int) { return 0; }},
        KeyCase{"page_down_to_the_last_shown", {VK_DOWN, VK_NEXT}, [](int page) { return page - 1; }},
        KeyCase{"page_down_again_scrolls", {VK_DOWN, VK_NEXT, VK_NEXT}, [](int page) { return 2 * page - 2; }},
        KeyCase{"page_down_stops_at_the_end",
                {VK_DOWN, VK_NEXT, VK_NEXT, VK_NEXT, VK_NEXT, VK_NEXT},
                [](int) { return 59; }},
        KeyCase{"page_up_to_the_first_shown", {VK_END, VK_PRIOR}, [](int page) { return 60 - page; }},
        KeyCase{"page_up_again", {VK_END, VK_PRIOR, VK_PRIOR}, [](int page) { return 61 - 2 * page; }},
        KeyCase{"home", {VK_END, VK_HOME}, [](int) { return 0; }},
        KeyCase{"down_past_the_page", Downs(20), [](int) { return 19; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The parent hears of the key before the list acts on it. On the second Down, item 0 drops both
// bits at once (0x3 to 0x0) before item 1 gains them, so there is no moment with two selected
// rows.
TEST_F(ListViewTest, KeyMovesAreReportedAsKeyThenChanges) {
    MakeList(LVS_REPORT | LVS_SINGLESEL, 3);
    FocusList();
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(m_notes, (Lines{"key 0x28", "changed 0 new=0x3 old=0x0", "key 0x28", "changed 0 new=0x0 old=0x3",
                              "changed 1 new=0x3 old=0x0"}));
}

// The focus and the selection change come first, then the click and the activation. The second tap
// gives neither "setfocus" nor "changed", since the list has the focus and row 3 is already
// selected. A tap below the five rows reports item -1 and leaves the selection alone.
TEST_F(ListViewTest, ATapSelectsTheRowAndActivatesItWhenThePenComesUp) {
    MakeList(LVS_REPORT | LVS_SINGLESEL, 5);
    const RECT row = ItemRect(3);
    Tap(100, (row.top + row.bottom) / 2);
    EXPECT_EQ(m_notes, (Lines{"setfocus", "changed 3 new=0x3 old=0x0", "click 3", "activate 3"}));
    Run([&] { EXPECT_EQ(GetFocus(), m_list); });
    m_notes.clear();
    // A tap on the selected row activates it again; one below the rows changes nothing.
    Tap(100, (row.top + row.bottom) / 2);
    Tap(100, 200);
    EXPECT_EQ(m_notes, (Lines{"click 3", "activate 3", "click -1"}));
    EXPECT_EQ(Selected(), 3);
}

// Separate pen events are used in place of Tap so that the pen can leave the row before it is
// lifted. The selection happens on the press, so it stands, while the release 60 pixels further
// down brings neither click nor activation. Focusing the list first keeps "setfocus" out of the
// notes.
TEST_F(ListViewTest, LiftingThePenOffTheRowSelectsWithoutActivating) {
    MakeList(LVS_REPORT | LVS_SINGLESEL, 5);
    FocusList();
    const RECT row = ItemRect(1);
    Inject(InputEvent{InputEvent::Kind::PenDown, 100, row.top + 2, 0});
    Inject(InputEvent{InputEvent::Kind::PenMove, 100, row.top + 60, 0});
    Inject(InputEvent{InputEvent::Kind::PenUp, 100, row.top + 60, 0});
    EXPECT_EQ(m_notes, (Lines{"changed 1 new=0x3 old=0x0"}));
}

TEST_F(ListViewTest, EnterActivatesTheFocusedRowAndTheListAsksTheDialogForIt) {
    MakeList(LVS_REPORT | LVS_SINGLESEL, 5);
    FocusList();
    Key(VK_RETURN);  // nothing focused yet: nothing to activate
    Key(VK_DOWN);
    Key(VK_DOWN);
    // Drops the notes of the first Enter and both Downs, leaving the focus on row 1 for the Enter
    // that is checked.
    m_notes.clear();
    Key(VK_RETURN);
    EXPECT_EQ(m_notes, (Lines{"key 0xD", "activate 1"}));
    // A dialog passes the pending message in lParam when it asks for the dialog code. The list
    // claims all keys for Enter alone, so the dialog does not spend it on its default button,
    // while Tab is left to the dialog for moving between controls.
    MSG enter{m_list, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    MSG tab{m_list, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_EQ(Send(WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)),
              DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS);
    EXPECT_EQ(Send(WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

// Starts its tests with three rows that have check boxes. The base SetUp has to run first, as
// MakeList builds on what it prepares.
class ListViewCheckTest : public ListViewTest {
protected:
    void SetUp() override {
        ListViewTest::SetUp();
        MakeList(LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER, 3);
        Run([&] { ListView_SetExtendedListViewStyle(m_list, LVS_EX_CHECKBOXES); });
    }
    bool Checked(int index) {
        BOOL checked = FALSE;
        Run([&] { checked = ListView_GetCheckState(m_list, index); });
        return checked != FALSE;
    }
    // The middle of the check box's tick.
    COLORREF TickPixel(int index) {
        // Horizontally the point is 7 pixels from the icon area's left edge. Vertically, (height -
        // 13) / 2 centres a box 13 pixels high and 7 more reach the tick: in a row 17 pixels high
        // that is 2 + 7 = 9 below the top.
        const RECT box = ItemRect(index, LVIR_ICON);
        return Pixel(box.left + 2 + 3 + 2, box.top + (box.bottom - box.top - 13) / 2 + 5 + 2);
    }
};

TEST_F(ListViewCheckTest, BoxesStartUncheckedAndReadBackThroughTheStateMask) {
    EXPECT_EQ(Send(LVM_GETEXTENDEDLISTVIEWSTYLE), LVS_EX_CHECKBOXES);
    // The check state is kept as a state image index in bits 12 and up: 1 is unchecked (0x1000)
    // and 2 is checked (0x2000). These are the values in the change notes.
    EXPECT_EQ(Send(LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
    Run([&] { ListView_SetCheckState(m_list, 1, TRUE); });
    EXPECT_EQ(m_notes, (Lines{"changed 1 new=0x2000 old=0x1000"}));
    EXPECT_EQ((std::vector<bool>{Checked(0), Checked(1), Checked(2)}), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(TickPixel(1), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(TickPixel(0), GetSysColor(COLOR_WINDOW));
}

TEST_F(ListViewCheckTest, ATapOnTheBoxTogglesItWithoutSelectingOrActivating) {
    const RECT box = ItemRect(2, LVIR_ICON);
    // Seven pixels in is the same column that TickPixel samples, well inside the box.
    const int x = box.left + 7, y = (box.top + box.bottom) / 2;
    Tap(x, y);
    EXPECT_EQ(m_notes, (Lines{"setfocus", "changed 2 new=0x2000 old=0x1000"}));
    EXPECT_TRUE(Checked(2));
    EXPECT_EQ(TickPixel(2), GetSysColor(COLOR_WINDOWTEXT));
    m_notes.clear();
    Tap(x, y);
    EXPECT_EQ(m_notes, (Lines{"changed 2 new=0x1000 old=0x2000"}));
    EXPECT_FALSE(Checked(2));
    // Two taps on the box have toggled it there and back, and still no row is selected.
    EXPECT_EQ(Selected(), -1);
    // The label still selects and activates; Space toggles the focused row's box.
    Tap(150, y);
    Key(VK_SPACE);
    EXPECT_TRUE(Checked(2));
    EXPECT_EQ(Selected(), 2);
}

// The second Down puts the selection on row 1, and row 2 serves as the unselected comparison.
// Sampling one pixel in from the label's left edge is meant to hit its background, not a letter.
TEST_F(ListViewTest, TheSelectedLabelShowsInTheHighlightColours) {
    MakeList(LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 4);
    FocusList();
    Key(VK_DOWN);
    Key(VK_DOWN);
    const RECT selected = ItemRect(1, LVIR_LABEL), other = ItemRect(2, LVIR_LABEL);
    const int y = (selected.top + selected.bottom) / 2;
    EXPECT_EQ(Pixel(selected.left + 1, y), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(Pixel(other.left + 1, (other.top + other.bottom) / 2), GetSysColor(COLOR_WINDOW));
    // Past the label's text the row keeps the window colour unless the whole row is selected.
    EXPECT_EQ(Pixel(200, y), GetSysColor(COLOR_WINDOW));
    Run([&] { ListView_SetExtendedListViewStyle(m_list, LVS_EX_FULLROWSELECT); });
    EXPECT_EQ(Pixel(200, y), GetSysColor(COLOR_HIGHLIGHT));
    // Some of the label's text is drawn in the highlight text colour.
    bool text = false;
    // Both loops stop at the first exact match. One pixel in the first 40 columns is enough, so
    // the test does not depend on the shape of the letters.
    for (int x = selected.left; x < selected.left + 40 && !text; ++x)
        for (int row = selected.top; row < selected.bottom && !text; ++row)
            text = Pixel(x, row) == GetSysColor(COLOR_HIGHLIGHTTEXT);
    EXPECT_TRUE(text);
}

}  // namespace
}  // namespace user_test
