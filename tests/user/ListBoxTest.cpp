// The list box: sorted insertion and item data, WM_DELETEITEM for every item that goes, the
// selection by stylus and keys with its notifications, scrolling a long list by keys and by its
// scroll bar, and the one-line form, checked by messages and by what the screen shows.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WideString.h"
#include "platform/user/controls/ListBox.h"
#include "tests/user/UserFixture.h"

namespace user_test {
namespace {

using namespace wce;
using Lines = std::vector<std::string>;

constexpr int kListId = 1029;

// One parent window and the list under test. The helpers below address the list in m_list, and
// what the list reports to its parent ends up as text in m_events, so a test acts, then compares
// whole event sequences with one expected Lines value.
class ListBoxTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // The layer has the class from the start.
        WNDCLASS info{};
        // An ASSERT inside the lambda leaves the lambda and not SetUp, so the check after it, made
        // outside, is what ends SetUp when the procedure is not the list box's.
        Run([&] { ASSERT_TRUE(GetClassInfo(nullptr, WC_LISTBOX, &info)); });
        ASSERT_EQ(info.lpfnWndProc, &ListBox::Procedure);
        // The parent writes down what its list tells it and frees item data it is handed.
        Handle("parent", [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            // A control passes its own handle in lParam. Comparing it with m_list keeps out a
            // second list made by the same test, and anything sent before MakeList has stored the
            // handle.
            if (message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == m_list) {
                // Asked while the notification is being handled, so the line shows the selection
                // the list already had at that moment: sel=2 beside LBN_SELCHANGE means the change
                // came before the report.
                const LRESULT selection = SendMessage(m_list, LB_GETCURSEL, 0, 0);
                m_events.push_back(Notification(HIWORD(wParam)) + " id=" + std::to_string(LOWORD(wParam)) +
                                   " sel=" + std::to_string(selection));
            } else if (message == WM_DELETEITEM) {
                const auto* item = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam);
                // Item data must be null or a string from new, as AddOwned stores it, because the
                // handler deletes whatever it is given. Null shows as "-".
                auto* owned = reinterpret_cast<std::u16string*>(item->itemData);
                // The line is built before the delete since it reads the string. The type=2 that
                // the tests expect is ODT_LISTBOX, and wParam carries the control's id.
                m_events.push_back("delete " + std::to_string(item->itemID) + " " +
                                   (owned != nullptr ? ToUtf8(*owned) : "-") +
                                   " type=" + std::to_string(item->CtlType) + " id=" + std::to_string(wParam));
                delete owned;
                return TRUE;
            }
            return std::nullopt;
        });
        m_parent = Make("parent", WS_VISIBLE, 0, 0, 240, 300);
    }

    static std::string Notification(WORD code) {
        switch (code) {
            case LBN_SELCHANGE:
                return "LBN_SELCHANGE";
            case LBN_DBLCLK:
                return "LBN_DBLCLK";
            case LBN_SETFOCUS:
                return "LBN_SETFOCUS";
            case LBN_KILLFOCUS:
                return "LBN_KILLFOCUS";
            default:
                return "code " + std::to_string(code);
        }
    }

    // Makes a list and points m_list and m_itemHeight at it, so a second call redirects the
    // helpers to the newer list. The parent sits at 0,0 and the tests use the same x and y for
    // taps and pixels.
    HWND MakeList(DWORD style, int x, int y, int width, int height) {
        Run([&] {
            m_list = CreateWindowEx(0, WC_LISTBOX, u"", WS_CHILD | WS_VISIBLE | style, x, y, width, height, m_parent,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListId)), nullptr, nullptr);
            m_itemHeight = static_cast<int>(SendMessage(m_list, LB_GETITEMHEIGHT, 0, 0));
        });
        return m_list;
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        LRESULT answer = 0;
        Run([&] { answer = SendMessage(m_list, message, wParam, lParam); });
        return answer;
    }
    LRESULT Add(const std::u16string& text) { return Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())); }
    // Adds an item whose data is an owned copy of its text, as a file list keeps its paths.
    LRESULT AddOwned(const std::u16string& text) {
        const LRESULT index = Add(text);
        // The string now belongs to the item: the parent's handler deletes it when WM_DELETEITEM
        // arrives. The index must be the one LB_ADDSTRING just gave, since a sorted list may not
        // have put the item last.
        Send(LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(new std::u16string(text)));
        return index;
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        Run([&] {
            const auto count = static_cast<int>(SendMessage(m_list, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                // LB_GETTEXT takes no buffer size, so the texts must fit in 63 characters and the
                // terminator.
                WCHAR buffer[64] = {};
                SendMessage(m_list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
                texts.push_back(ToUtf8(buffer));
            }
        });
        return texts;
    }
    int Selection() { return static_cast<int>(Send(LB_GETCURSEL)); }
    int Top() { return static_cast<int>(Send(LB_GETTOPINDEX)); }
    // The colour of a row's right end (no text there), the row counted from the list's top.
    COLORREF RowColor(int x, int y, int row) { return Pixel(x, y + row * m_itemHeight + m_itemHeight / 2); }
    // Whether any pixel of the row's left part has the colour (the text is drawn there).
    bool RowHas(int x, int y, int row, COLORREF color) {
        for (int dy = 0; dy < m_itemHeight; ++dy)
            for (int dx = 0; dx < 40; ++dx)
                if (Pixel(x + dx, y + row * m_itemHeight + dy) == color)
                    return true;
        return false;
    }
    void Fill(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string text = "item " + std::string(i < 10 ? "0" : "") + std::to_string(i);
            Add(FromUtf8(text));
        }
    }

    HWND m_parent = nullptr;
    HWND m_list = nullptr;
    int m_itemHeight = 0;
    std::vector<std::string> m_events;
};

TEST_F(ListBoxTest, ASortedListPutsEachNewItemInPlaceWithoutCaseAndAnswersItsIndex) {
    MakeList(LBS_SORT, 10, 10, 120, 100);
    struct AddCase {
        const char16_t* text;
        LRESULT index;
    };
    // Equal texts keep the order they came in.
    const AddCase adds[] = {{u"pear", 0}, {u"Apple", 0}, {u"banana", 1}, {u"apple", 1}, {u"Cherry", 3}, {u"", 0}};
    // When "apple" comes, the list is Apple, banana, pear; it ties with Apple and goes behind it,
    // at 1. "Cherry" then follows Apple, apple, banana at 3, and the empty text sorts before all
    // of them at 0.
    for (const AddCase& add : adds)
        EXPECT_EQ(AddOwned(add.text), add.index) << ToUtf8(add.text);
    EXPECT_EQ(Texts(), (Lines{"", "Apple", "apple", "banana", "Cherry", "pear"}));
    // Each item keeps its own data through the later insertions.
    Run([&] {
        for (int i = 0; i < 6; ++i) {
            WCHAR text[32] = {};
            SendMessage(m_list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            const auto* data = reinterpret_cast<const std::u16string*>(SendMessage(m_list, LB_GETITEMDATA, i, 0));
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(*data, std::u16string(text));
            EXPECT_EQ(SendMessage(m_list, LB_GETTEXTLEN, i, 0), static_cast<LRESULT>(data->size()));
        }
        EXPECT_EQ(SendMessage(m_list, LB_GETITEMDATA, 6, 0), LB_ERR);
        EXPECT_EQ(SendMessage(m_list, LB_GETTEXTLEN, 6, 0), LB_ERR);
        // The search starts after the index in wParam, and -1 means from the top. "B" matches the
        // start of banana at 3, whatever the case.
        EXPECT_EQ(SendMessage(m_list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"B")), 3);
        // Starting after 3 it passes Cherry and pear, wraps to the top, skips the empty text and
        // finds Apple at 1.
        EXPECT_EQ(SendMessage(m_list, LB_FINDSTRING, 3, reinterpret_cast<LPARAM>(u"AP")), 1);
        EXPECT_EQ(SendMessage(m_list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"CHERRY")),
                  4);
        EXPECT_EQ(SendMessage(m_list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"Cher")),
                  LB_ERR);
    });
    // A selected item stays selected when another one is put before it; an insertion at a
    // position is not sorted.
    EXPECT_EQ(Send(LB_SETCURSEL, 3), 3);
    // Lands between apple at 2 and banana at 3; the selected banana moves to 4 and the selection
    // index has to follow it.
    EXPECT_EQ(Add(u"avocado"), 3);
    EXPECT_EQ(Selection(), 4);
    EXPECT_EQ(Send(LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u" ---New File--- ")), 0);
    // -1 appends. Eight items are there by now, so the new one gets 8, and "aaa" staying last
    // shows that the sort is not applied.
    EXPECT_EQ(Send(LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"aaa")), 8);
    EXPECT_EQ(Send(LB_INSERTSTRING, 20, reinterpret_cast<LPARAM>(u"x")), LB_ERR);
    EXPECT_EQ(Selection(), 5);
    EXPECT_EQ(Texts(), (Lines{" ---New File--- ", "", "Apple", "apple", "avocado", "banana", "Cherry", "pear", "aaa"}));
}

TEST_F(ListBoxTest, AnUnsortedListKeepsTheOrderItemsCameIn) {
    MakeList(0, 10, 10, 120, 100);
    EXPECT_EQ(Add(u"pear"), 0);
    EXPECT_EQ(Add(u"apple"), 1);
    EXPECT_EQ(Send(LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(u"fig")), 1);
    EXPECT_EQ(Texts(), (Lines{"pear", "fig", "apple"}));
}

TEST_F(ListBoxTest, EveryItemThatGoesReachesTheOwnerWithItsDataOnDeleteResetAndDestroy) {
    MakeList(LBS_SORT, 10, 10, 120, 100);
    for (const char16_t* text : {u"c.vf", u"a.vf", u"b.vf", u"d.vf"})
        AddOwned(text);
    EXPECT_EQ(Send(LB_DELETESTRING, 1), 3);  // the count left
    // Sorted, the list was a, b, c, d and lost b. An index out of range deletes nothing, and the
    // single event checked next shows that it reports nothing either.
    EXPECT_EQ(Send(LB_DELETESTRING, 7), LB_ERR);
    EXPECT_EQ(m_events, (Lines{"delete 1 b.vf type=2 id=1029"}));
    EXPECT_EQ(Texts(), (Lines{"a.vf", "c.vf", "d.vf"}));

    m_events.clear();
    Send(LB_RESETCONTENT);
    // The indexes are those the items had before the reset, counted 0, 1, 2, not 0 for each as if
    // they were removed one by one from the front.
    EXPECT_EQ(m_events,
              (Lines{"delete 0 a.vf type=2 id=1029", "delete 1 c.vf type=2 id=1029", "delete 2 d.vf type=2 id=1029"}));
    EXPECT_EQ(Send(LB_GETCOUNT), 0);
    EXPECT_EQ(Selection(), LB_ERR);

    m_events.clear();
    AddOwned(u"y.vf");
    AddOwned(u"x.vf");
    // The handle in m_list is dead from here on, so what follows may look at m_events but not send
    // to the list. x.vf was added last yet is reported first: the order is by index.
    Run([&] { DestroyWindow(m_list); });
    EXPECT_EQ(m_events, (Lines{"delete 0 x.vf type=2 id=1029", "delete 1 y.vf type=2 id=1029"}));
}

TEST_F(ListBoxTest, DestroyingTheParentFreesTheItemsToo) {
    MakeList(0, 10, 10, 120, 100);
    AddOwned(u"one");
    AddOwned(u"two");
    // The parent must still be able to answer WM_DELETEITEM while its child goes down with it, or
    // the two strings would leak.
    Run([&] { DestroyWindow(m_parent); });
    EXPECT_EQ(m_events, (Lines{"delete 0 one type=2 id=1029", "delete 1 two type=2 id=1029"}));
}

TEST_F(ListBoxTest, ATapSelectsTheItemAndShowsItInTheHighlightColours) {
    MakeList(LBS_NOTIFY, 10, 10, 120, 100);
    for (const char16_t* text : {u"zero", u"one", u"two", u"three"})
        Add(text);
    EXPECT_EQ(RowColor(100, 10, 2), GetSysColor(COLOR_WINDOW));
    Tap(30, 10 + 2 * m_itemHeight + 3);
    EXPECT_EQ(m_events, (Lines{"LBN_SETFOCUS id=1029 sel=-1", "LBN_SELCHANGE id=1029 sel=2"}));
    EXPECT_EQ(RowColor(100, 10, 2), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_TRUE(RowHas(12, 10, 2, GetSysColor(COLOR_HIGHLIGHTTEXT)));
    EXPECT_EQ(RowColor(100, 10, 1), GetSysColor(COLOR_WINDOW));
    EXPECT_TRUE(RowHas(12, 10, 1, GetSysColor(COLOR_WINDOWTEXT)));

    // A second tap on it at once is a double tap; one after the double-tap time is not.
    m_events.clear();
    // Two pixels right and one down from the first tap still counts as the same place. Item 2 is
    // selected already, so LBN_DBLCLK comes without an LBN_SELCHANGE.
    Tap(32, 10 + 2 * m_itemHeight + 4);
    EXPECT_EQ(m_events, (Lines{"LBN_DBLCLK id=1029 sel=2"}));
    m_events.clear();
    Advance(600);
    Tap(32, 10 + 2 * m_itemHeight + 4);
    EXPECT_EQ(m_events, Lines{});
    // A tap below the last item changes nothing.
    Tap(30, 10 + 6 * m_itemHeight);
    EXPECT_EQ(Selection(), 2);
    EXPECT_EQ(m_events, Lines{});
}

TEST_F(ListBoxTest, WithoutLbsNotifyTheSelectionChangesQuietly) {
    MakeList(0, 10, 10, 120, 100);
    Add(u"zero");
    Add(u"one");
    Tap(30, 10 + m_itemHeight + 3);
    Key(VK_UP);
    EXPECT_EQ(Selection(), 0);
    EXPECT_EQ(m_events, (Lines{"LBN_SETFOCUS id=1029 sel=-1"}));
    Run([&] { SetFocus(m_parent); });
    EXPECT_EQ(m_events, (Lines{"LBN_SETFOCUS id=1029 sel=-1", "LBN_KILLFOCUS id=1029 sel=0"}));
}

struct KeyCase {
    const char* name;
    std::vector<UINT> keys;
    int selection;
    int top;
    int notifications;
};

class ListBoxKeyTest : public ListBoxTest, public ::testing::WithParamInterface<KeyCase> {};

// 50 items, 10 shown; the selection starts on item 0 and stays in view.
TEST_P(ListBoxKeyTest, TheKeysMoveTheSelectionAndKeepItShown) {
    const KeyCase& test = GetParam();
    MakeList(LBS_NOTIFY | WS_VSCROLL, 10, 10, 140, 10 * 13);
    // The expected numbers of the cases hold only for ten rows of 13 pixels in the 130-pixel list,
    // so another row height stops the test here.
    ASSERT_EQ(m_itemHeight, 13);
    Fill(50);
    Send(LB_SETCURSEL, 0);
    Run([&] { SetFocus(m_list); });
    m_events.clear();
    for (UINT key : test.keys)
        Key(key);
    EXPECT_EQ(Selection(), test.selection);
    EXPECT_EQ(Top(), test.top);
    EXPECT_EQ(static_cast<int>(m_events.size()), test.notifications);
    EXPECT_EQ(RowColor(100, 10, test.selection - test.top), GetSysColor(COLOR_HIGHLIGHT));
}

// The top moves just enough to keep the selection in view: item 12 as the last of ten rows gives
// 12 - 9 = 3. A page is nine items, one less than shown, so page down goes 0, 9, 18, and page up
// from 49 lands on 40, already the top row.
INSTANTIATE_TEST_SUITE_P(Keys, ListBoxKeyTest,
                         ::testing::Values(KeyCase{"down_twelve", std::vector<UINT>(12, VK_DOWN), 12, 3, 12},
                                           KeyCase{"up_at_the_top", {VK_UP}, 0, 0, 0},
                                           KeyCase{"page_down", {VK_NEXT}, 9, 0, 1},
                                           KeyCase{"page_down_twice", {VK_NEXT, VK_NEXT}, 18, 9, 2},
                                           KeyCase{"end", {VK_END}, 49, 40, 1},
                                           KeyCase{"end_then_page_up", {VK_END, VK_PRIOR}, 40, 40, 2},
                                           KeyCase{"end_then_home", {VK_END, VK_HOME}, 0, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, SettingTheSelectionOrTheTopScrollsWithinTheList) {
    MakeList(WS_VSCROLL, 10, 10, 140, 130);
    ASSERT_EQ(m_itemHeight, 13);
    Fill(50);
    EXPECT_EQ(Send(LB_SETCURSEL, 30), 30);
    EXPECT_EQ(Top(), 21);
    EXPECT_EQ(Send(LB_SETTOPINDEX, 45), LB_OKAY);
    EXPECT_EQ(Top(), 40);  // the last page
    EXPECT_EQ(Send(LB_SETTOPINDEX, 50), LB_ERR);
    // An index past the end is an error that also clears the selection, the way -1 does; the top
    // stays at 40.
    EXPECT_EQ(Send(LB_SETCURSEL, 60), LB_ERR);
    EXPECT_EQ(Selection(), -1);
    Run([&] { EXPECT_EQ(GetScrollPos(m_list, SB_VERT), 40); });
}

struct PenCase {
    const char* name;
    int y;  // on the bar, from the list's top
    int top;
};

class ListBoxScrollBarTest : public ListBoxTest, public ::testing::WithParamInterface<PenCase> {};

// 50 items of 13 pixels, 10 shown; the bar's arrows are 13 pixels high.
TEST_P(ListBoxScrollBarTest, TheStylusOnTheScrollBarScrollsTheListButLeavesTheSelection) {
    MakeList(LBS_NOTIFY | WS_VSCROLL, 10, 10, 140, 130);
    ASSERT_EQ(m_itemHeight, 13);
    Fill(50);
    Send(LB_SETCURSEL, 1);
    Send(LB_SETTOPINDEX, 20);
    m_events.clear();
    const int barX = 10 + 140 - GetSystemMetrics(SM_CXVSCROLL) / 2;
    Tap(barX, 10 + GetParam().y);
    EXPECT_EQ(Top(), GetParam().top);
    EXPECT_EQ(Selection(), 1);
    EXPECT_EQ(m_events, Lines{});
    // The rows show the items from the new top: the selection is out of view.
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(RowColor(100, 10, row), GetSysColor(COLOR_WINDOW)) << row;
}

// From top 20 an arrow moves one item and the shaft nine, one less than shown: 20 - 9 = 11 above
// the thumb and 20 + 9 = 29 below it. In the 130-pixel bar the arrows cover 0 to 12 and 117 to
// 129, so 5 and 125 are on arrows, 20 and 115 on the shaft.
INSTANTIATE_TEST_SUITE_P(Parts, ListBoxScrollBarTest,
                         ::testing::Values(PenCase{"line_up", 5, 19}, PenCase{"line_down", 125, 21},
                                           PenCase{"page_up", 20, 11}, PenCase{"page_down", 115, 29}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, DraggingTheThumbToTheEndShowsTheLastPage) {
    MakeList(WS_VSCROLL, 10, 10, 140, 130);
    Fill(50);
    const int barX = 10 + 140 - GetSystemMetrics(SM_CXVSCROLL) / 2;
    Inject(InputEvent{InputEvent::Kind::PenDown, barX, 10 + 15, 0});
    Inject(InputEvent{InputEvent::Kind::PenMove, barX, 10 + 60, 0});
    const int halfway = Top();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 40);
    // 200 is 70 pixels past the bottom of the list; the drag goes on out there and the position
    // stops at the last page, 50 - 10 = 40.
    Inject(InputEvent{InputEvent::Kind::PenMove, barX, 10 + 200, 0});
    Inject(InputEvent{InputEvent::Kind::PenUp, barX, 10 + 200, 0});
    EXPECT_EQ(Top(), 40);
    Run([&] { EXPECT_EQ(GetScrollPos(m_list, SB_VERT), 40); });
}

TEST_F(ListBoxTest, DraggingTheStylusDownTheItemsMovesTheSelectionAndScrollsAtTheEdge) {
    MakeList(LBS_NOTIFY | WS_VSCROLL, 10, 10, 140, 130);
    Fill(50);
    Inject(InputEvent{InputEvent::Kind::PenDown, 40, 10 + 3, 0});
    Inject(InputEvent{InputEvent::Kind::PenMove, 40, 10 + 13 * 4 + 3, 0});
    EXPECT_EQ(Selection(), 4);
    // The list ends at y = 140, so the pen is now 10 pixels below it. Item 9 was the last in view;
    // the selection goes on to 10 and the list scrolls by one to show it.
    Inject(InputEvent{InputEvent::Kind::PenMove, 40, 10 + 140, 0});
    Inject(InputEvent{InputEvent::Kind::PenUp, 40, 10 + 140, 0});
    EXPECT_EQ(Selection(), 10);
    EXPECT_EQ(Top(), 1);
    EXPECT_EQ(m_events, (Lines{"LBN_SETFOCUS id=1029 sel=-1", "LBN_SELCHANGE id=1029 sel=0",
                               "LBN_SELCHANGE id=1029 sel=4", "LBN_SELCHANGE id=1029 sel=10"}));
}

// The Options screen's lists: one item high, no scroll bar.
TEST_F(ListBoxTest, TheOneLineListShowsOnlyItsSelectedItem) {
    const std::vector<std::u16string> sizes = {u"2X2", u"2x4", u"3x3", u"3x6", u"4x4", u"4x6", u"5x5", u"6x6"};
    MakeList(LBS_NOTIFY, 20, 20, 60, 13);
    for (const auto& text : sizes)
        Add(text);
    HWND list = m_list;
    // A reference list holding only "4x6", selected.
    MakeList(0, 120, 20, 60, 13);
    Add(u"4x6");
    Send(LB_SETCURSEL, 0);
    // Send, Top and the parent's event filter go by m_list, so it has to name the list under test
    // again.
    m_list = list;
    auto differences = [&] {
        int count = 0;
        for (int y = 20; y < 33; ++y)
            for (int x = 0; x < 60; ++x)
                count += Pixel(20 + x, y) != Pixel(120 + x, y) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(Send(LB_SETCURSEL, 4), 4);
    EXPECT_GT(differences(), 0);  // "4x4" is not "4x6"
    EXPECT_EQ(Send(LB_SETCURSEL, 5), 5);
    EXPECT_EQ(Top(), 5);
    // Item 5 is "4x6", the same text as in the reference, so a matching picture means that the
    // list scrolled to it and shows nothing of its neighbours.
    EXPECT_EQ(differences(), 0);
    EXPECT_EQ(Pixel(75, 26), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(Pixel(40, 33), kBackground);  // nothing below the one line

    Run([&] { SetFocus(m_list); });
    m_events.clear();
    // From 5 to 6 and 7; the third key finds no further item and gives no notification, which
    // leaves three events for the four keys.
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_DOWN);  // stays on the last
    EXPECT_EQ(Selection(), 7);
    EXPECT_EQ(Top(), 7);
    Key(VK_UP);
    EXPECT_EQ(Top(), 6);
    EXPECT_EQ(m_events,
              (Lines{"LBN_SELCHANGE id=1029 sel=6", "LBN_SELCHANGE id=1029 sel=7", "LBN_SELCHANGE id=1029 sel=6"}));
    EXPECT_EQ(Pixel(75, 26), GetSysColor(COLOR_HIGHLIGHT));
}

}  // namespace
}  // namespace user_test
