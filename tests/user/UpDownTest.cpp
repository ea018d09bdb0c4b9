// The up-down control: the spinner over a one-line list box (taps, held arrows repeating on the
// clock, the arrow keys), range, wrap and the buddy's number, UDN_DELTAPOS and the scroll
// messages its parent gets, and how its arrows look.
#include <string>
#include <vector>

#include "platform/base/WideString.h"
#include "platform/user/Dialog.h"
#include "platform/user/controls/ListBox.h"
#include "platform/user/controls/UpDown.h"
#include "tests/user/UserFixture.h"

namespace user_test {
namespace {

using namespace wce;
using Lines = std::vector<std::string>;

// The expected event lines below spell these ids out, such as "id=1044" and "id=1045", so a change
// here has to be made in those strings as well.
constexpr int kListId = 1044;
constexpr int kSpinId = 1045;
// The spinner's list: 60 x 13 at (20, 20); the arrows, 13 wide, take its right end.
constexpr int kListX = 20, kListY = 20, kListWidth = 60, kLineHeight = 13, kArrowWidth = 13;

// Each test builds one set-up on a recording parent, either a list with a spinner or a plain buddy
// with a number, then taps or sends messages and compares the state and the order of the events.
// The UI thread fills m_events. The test thread may read it without a lock because Run and Inject
// return after the UI thread has gone idle.
class UpDownTest : public UserTest {
protected:
    // The base set-up goes first because Run needs its UI thread. The handler is stored before the
    // parent is made, so it already answers the messages of the parent's creation.
    void SetUp() override {
        UserTest::SetUp();
        // The layer has the class from the start.
        WNDCLASS info{};
        // A failed ASSERT inside the lambda leaves the lambda alone and not SetUp. The procedure
        // check after it then compares against the zeroed info and fails in SetUp itself.
        Run([&] { ASSERT_TRUE(GetClassInfo(nullptr, UPDOWN_CLASS, &info)); });
        ASSERT_EQ(info.lpfnWndProc, &UpDown::Procedure);
        Handle("parent", [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            return Record(message, wParam, lParam);
        });
        m_parent = Make("parent", WS_VISIBLE, 0, 0, 240, 300);
    }

    // Returning nullopt passes a message on to DefWindowProc, so recording a command or a scroll
    // message doesn't change how it is handled. UDN_DELTAPOS alone gets an answer from here.
    std::optional<LRESULT> Record(UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NOTIFY) {
            // Any WM_NOTIFY may be viewed this way as long as only hdr is read. The position and
            // delta fields exist for sure once the code is known to be UDN_DELTAPOS.
            const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
            if (change->hdr.code == UDN_DELTAPOS && change->hdr.hwndFrom == m_spin) {
                m_events.push_back("UDN_DELTAPOS id=" + std::to_string(change->hdr.idFrom) +
                                   " pos=" + std::to_string(change->iPos) + " delta=" + std::to_string(change->iDelta));
                // A nonzero answer refuses the step and zero allows it. Both end the handling
                // here, so DefWindowProc doesn't see this notification.
                return m_refuse ? 1 : 0;
            }
        } else if (message == WM_COMMAND && HIWORD(wParam) == LBN_SELCHANGE) {
            // The selection is asked for while the notification is being handled, so the recorded
            // number shows that the list had already changed when its parent was told.
            m_events.push_back("LBN_SELCHANGE id=" + std::to_string(LOWORD(wParam)) + " sel=" +
                               std::to_string(SendMessage(reinterpret_cast<HWND>(lParam), LB_GETCURSEL, 0, 0)));
        } else if ((message == WM_VSCROLL || message == WM_HSCROLL) && reinterpret_cast<HWND>(lParam) == m_spin) {
            const std::string name = message == WM_VSCROLL ? "WM_VSCROLL " : "WM_HSCROLL ";
            // The position travels in the 16-bit high word. The cast to short gives negative
            // positions their sign back: 0xFFFD is recorded as -3, not 65533.
            if (LOWORD(wParam) == SB_THUMBPOSITION)
                m_events.push_back(name + "SB_THUMBPOSITION " + std::to_string(static_cast<short>(HIWORD(wParam))));
            else if (LOWORD(wParam) == SB_ENDSCROLL)
                m_events.push_back(name + "SB_ENDSCROLL");
        }
        return std::nullopt;
    }

    // The Options screen's pair: a one-line list of the eight grid sizes and its spinner.
    void MakeSpinner(DWORD spinStyle, DWORD listStyle = LBS_NOTIFY) {
        // The list must be made first, since UDS_AUTOBUDDY takes the window before the spinner. No
        // range is sent: the spinner goes by the list's items, 0 to 7 for these eight.
        // LB_SETCURSEL doesn't raise LBN_SELCHANGE, so m_events is still empty when a test begins.
        Run([&] {
            m_list = CreateWindowEx(0, WC_LISTBOX, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | listStyle, kListX, kListY,
                                    kListWidth, kLineHeight, m_parent,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListId)), nullptr, nullptr);
            for (const char16_t* text : {u"2X2", u"2x4", u"3x3", u"3x6", u"4x4", u"4x6", u"5x5", u"6x6"})
                SendMessage(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
            SendMessage(m_list, LB_SETCURSEL, 0, 0);
            // The spinner is put 4 pixels to the right of the list, at x = 84. With UDS_ALIGNRIGHT
            // it doesn't stay there but moves into the list's right end, which the first test
            // measures.
            m_spin = CreateWindowEx(0, UPDOWN_CLASS, u"Spin1", WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | spinStyle,
                                    kListX + kListWidth + 4, kListY, kArrowWidth, kLineHeight, m_parent,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kSpinId)), nullptr, nullptr);
        });
    }
    // A spinner without a list: its buddy is a plain window that shows the number.
    void MakeNumberSpinner(DWORD spinStyle, int lower, int upper, int position) {
        // There is no UDS_AUTOBUDDY here, so the buddy is named by UDM_SETBUDDY. It has to be set
        // before the position for the first number to be written into it.
        m_buddy = Make("buddy", WS_CHILD | WS_VISIBLE, 20, 60, 60, 20, m_parent);
        Run([&] {
            m_spin = CreateWindowEx(0, UPDOWN_CLASS, u"", WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | spinStyle, 80, 60,
                                    kArrowWidth, 20, m_parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kSpinId)),
                                    nullptr, nullptr);
            SendMessage(m_spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_buddy), 0);
            // The range goes in before the position, because a position is held to the range in
            // force when it is set.
            SendMessage(m_spin, UDM_SETRANGE32, static_cast<WPARAM>(lower), upper);
            SendMessage(m_spin, UDM_SETPOS32, 0, position);
        });
    }
    // The place is read from the window and not worked out from the constants, since alignment and
    // MoveWindow both shift the spinner after it is made.
    RECT SpinRect() {
        RECT rect{};
        Run([&] { GetWindowRect(m_spin, &rect); });
        return rect;
    }
    // Taps 2 pixels below the top edge, inside the upper arrow. Like TapDown it suits a vertical
    // spinner; the UDS_HORZ test picks its own points.
    void TapUp() {
        const RECT r = SpinRect();
        Tap((r.left + r.right) / 2, r.top + 2);
    }
    // The bottom of a RECT lies just outside the window. For the aligned spinner, 20 to 33, the
    // tap lands at y = 30, well inside the lower half.
    void TapDown() {
        const RECT r = SpinRect();
        Tap((r.left + r.right) / 2, r.bottom - 3);
    }
    // Run returns nothing, so the answer comes out through a captured local, which is set by the
    // time Run returns.
    int Selection() {
        LRESULT selection = 0;
        Run([&] { selection = SendMessage(m_list, LB_GETCURSEL, 0, 0); });
        return static_cast<int>(selection);
    }
    // The control answers from its buddy, so this checks the list's selection or the number in the
    // text and not merely a stored value. A text of "1,000" reads back as 1000.
    int Position() {
        LRESULT position = 0;
        Run([&] { position = SendMessage(m_spin, UDM_GETPOS32, 0, 0); });
        return static_cast<int>(position);
    }
    std::string BuddyText() {
        WCHAR text[32] = {};
        Run([&] { GetWindowText(m_buddy, text, 32); });
        return ToUtf8(text);
    }

    HWND m_parent = nullptr;
    HWND m_list = nullptr;
    // Record filters by this handle and the tap helpers aim at it. While CreateWindowEx is still
    // running it is null, so what a new spinner sends its parent then is not recorded.
    HWND m_spin = nullptr;
    HWND m_buddy = nullptr;
    // Makes Record refuse each UDN_DELTAPOS. It is set from the test thread while the UI thread is
    // idle.
    bool m_refuse = false;
    std::vector<std::string> m_events;
};

// The list gives up the arrows' 13 pixels: it shrinks from 20..80 to 20..67, and the spinner fills
// 67..80 at the same height. Together they cover the space the list had alone.
TEST_F(UpDownTest, TheSpinnerTakesTheListMadeBeforeItAndSitsAtItsRightEnd) {
    MakeSpinner(UDS_ALIGNRIGHT);
    Run([&] {
        EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(m_spin, UDM_GETBUDDY, 0, 0)), m_list);
        RECT list{}, spin{};
        GetWindowRect(m_list, &list);
        GetWindowRect(m_spin, &spin);
        EXPECT_EQ(list.left, kListX);
        EXPECT_EQ(list.right, kListX + kListWidth - kArrowWidth);
        EXPECT_EQ(spin.left, list.right);
        EXPECT_EQ(spin.right, kListX + kListWidth);
        EXPECT_EQ(spin.top, list.top);
        EXPECT_EQ(spin.bottom, list.bottom);
    });
}

TEST_F(UpDownTest, ATapOnAnArrowMovesTheListSelectionAsIfTheUserHadChangedIt) {
    MakeSpinner(UDS_ALIGNRIGHT);
    TapDown();
    EXPECT_EQ(Selection(), 1);
    // The parent is asked first, with the position before the step. The list then changes and
    // reports it, and the scroll message carries the new position. SB_ENDSCROLL follows from
    // lifting the pen.
    EXPECT_EQ(m_events, (Lines{"UDN_DELTAPOS id=1045 pos=0 delta=1", "LBN_SELCHANGE id=1044 sel=1",
                               "WM_VSCROLL SB_THUMBPOSITION 1", "WM_VSCROLL SB_ENDSCROLL"}));
    Run([&] { EXPECT_EQ(GetFocus(), m_list); });  // the list keeps the keys
    TapDown();
    TapUp();
    EXPECT_EQ(Selection(), 1);
    EXPECT_EQ(Position(), 1);
    // The one line follows: it shows the selected item.
    Run([&] { EXPECT_EQ(SendMessage(m_list, LB_GETTOPINDEX, 0, 0), 1); });

    // At the first item, without UDS_WRAP, the up arrow asks and then stays.
    TapUp();
    // The tap before this took the selection from 1 to 0. Its events are dropped so that the next
    // comparison holds just the tap at the limit.
    m_events.clear();
    TapUp();
    EXPECT_EQ(Selection(), 0);
    // The step is still offered at the limit, but nothing moves, so there is no LBN_SELCHANGE and
    // no SB_THUMBPOSITION. Lifting the pen ends the scroll all the same.
    EXPECT_EQ(m_events, (Lines{"UDN_DELTAPOS id=1045 pos=0 delta=-1", "WM_VSCROLL SB_ENDSCROLL"}));
}

TEST_F(UpDownTest, AListWithoutLbsNotifyChangesWithoutTellingItsParent) {
    // Without LBS_NOTIFY only the list's own message is lost. UDN_DELTAPOS and the scroll messages
    // come from the spinner and don't depend on the list's style.
    MakeSpinner(UDS_ALIGNRIGHT, 0);
    TapDown();
    EXPECT_EQ(Selection(), 1);
    EXPECT_EQ(m_events, (Lines{"UDN_DELTAPOS id=1045 pos=0 delta=1", "WM_VSCROLL SB_THUMBPOSITION 1",
                               "WM_VSCROLL SB_ENDSCROLL"}));
}

TEST_F(UpDownTest, AHeldArrowRepeatsOnTheClockWhileThePenStaysOnIt) {
    MakeSpinner(UDS_ALIGNRIGHT);
    const RECT r = SpinRect();
    const int x = (r.left + r.right) / 2, y = r.bottom - 3;
    // Pressing steps at once, from 0 to 1. The first repeat comes after 500 ms, giving 2, and the
    // next three at 600, 700 and 800 ms give 5. Tap can't be used here because it lifts the pen
    // straight away.
    Inject(InputEvent{InputEvent::Kind::PenDown, x, y, 0});
    EXPECT_EQ(Selection(), 1);
    Advance(499);
    EXPECT_EQ(Selection(), 1);
    Advance(1);
    EXPECT_EQ(Selection(), 2);
    Advance(300);  // every 100 ms
    EXPECT_EQ(Selection(), 5);
    // Off the arrow it waits; back on it, it goes on.
    Inject(InputEvent{InputEvent::Kind::PenMove, x, r.top - 20, 0});
    Advance(300);
    EXPECT_EQ(Selection(), 5);
    // The pen was never lifted, so coming back onto the arrow is enough to resume: 100 ms later
    // the selection goes from 5 to 6.
    Inject(InputEvent{InputEvent::Kind::PenMove, x, y, 0});
    Advance(100);
    EXPECT_EQ(Selection(), 6);
    Inject(InputEvent{InputEvent::Kind::PenUp, x, y, 0});
    // Item 7 is still free, so a repeat left running after the release would show up as a
    // selection of 7.
    Advance(1000);
    EXPECT_EQ(Selection(), 6);
    EXPECT_EQ(m_events.back(), "WM_VSCROLL SB_ENDSCROLL");
}

// The limits are the list's first and last index: up from 0 gives 7, and down from 7 gives 0
// again.
TEST_F(UpDownTest, WithUdsWrapTheListGoesRoundFromTheLastItemToTheFirst) {
    MakeSpinner(UDS_ALIGNRIGHT | UDS_WRAP);
    TapUp();
    EXPECT_EQ(Selection(), 7);
    TapDown();
    EXPECT_EQ(Selection(), 0);
}

TEST_F(UpDownTest, WithUdsArrowKeysTheBuddysUpAndDownKeysStepTheSpinner) {
    MakeSpinner(UDS_ALIGNRIGHT | UDS_WRAP | UDS_ARROWKEYS);
    // The keys go to the window with the focus, which is the list. The spinner has no focus of its
    // own here and still has to act on them.
    Run([&] { SetFocus(m_list); });
    Key(VK_UP);  // the spinner's wrap, not the list's own stop at the top
    EXPECT_EQ(Selection(), 7);
    EXPECT_EQ(m_events, (Lines{"UDN_DELTAPOS id=1045 pos=0 delta=-1", "LBN_SELCHANGE id=1044 sel=7",
                               "WM_VSCROLL SB_THUMBPOSITION 7", "WM_VSCROLL SB_ENDSCROLL"}));
    Key(VK_DOWN);
    EXPECT_EQ(Selection(), 0);
    // In a dialog the arrow keys would otherwise move the focus between controls. The mask leaves
    // out whatever other codes the list may report.
    Run([&] { EXPECT_EQ(SendMessage(m_list, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, DLGC_WANTARROWS); });
}

TEST_F(UpDownTest, ARefusedStepKeepsThePosition) {
    MakeSpinner(UDS_ALIGNRIGHT);
    // The refusal has to be on before the tap, since the parent is asked while the pen goes down.
    // Neither the list nor SB_THUMBPOSITION follows then, only the end of the scroll.
    m_refuse = true;
    TapDown();
    EXPECT_EQ(Selection(), 0);
    EXPECT_EQ(m_events, (Lines{"UDN_DELTAPOS id=1045 pos=0 delta=1", "WM_VSCROLL SB_ENDSCROLL"}));
}

// One tap on a number spinner: style, limits and start go in, a single up or down step is made,
// and position and text are what must come out. The name becomes part of the test's name, so it
// must be unique and made of letters, digits and underscores.
struct RangeCase {
    const char* name;
    DWORD style;
    int lower;
    int upper;
    int start;
    bool up;
    int position;
    const char* text;
};

class UpDownRangeTest : public UpDownTest, public ::testing::WithParamInterface<RangeCase> {};

// The position and the text are checked apart, since 1000 may be shown as "1,000" or "1000"
// depending on the style.
TEST_P(UpDownRangeTest, AStepStaysInTheRangeOrWrapsAndTheBuddyShowsTheNumber) {
    const RangeCase& test = GetParam();
    MakeNumberSpinner(test.style, test.lower, test.upper, test.start);
    if (test.up)
        TapUp();
    else
        TapDown();
    EXPECT_EQ(Position(), test.position);
    EXPECT_EQ(BuddyText(), test.text);
}

// Up means towards the upper limit, not towards larger numbers: with lower 100 and upper 0, a step
// up from 50 gives 49. At a limit the number stays, or with UDS_WRAP jumps to the other end, as
// from 10 to 0.
INSTANTIATE_TEST_SUITE_P(Ranges, UpDownRangeTest,
                         ::testing::Values(RangeCase{"up", 0, 0, 10, 4, true, 5, "5"},
                                           RangeCase{"down", 0, 0, 10, 4, false, 3, "3"},
                                           RangeCase{"stops_at_the_top", 0, 0, 10, 10, true, 10, "10"},
                                           RangeCase{"stops_at_the_bottom", 0, 0, 10, 0, false, 0, "0"},
                                           RangeCase{"wraps_past_the_top", UDS_WRAP, 0, 10, 10, true, 0, "0"},
                                           RangeCase{"wraps_past_the_bottom", UDS_WRAP, 0, 10, 0, false, 10, "10"},
                                           RangeCase{"reversed_range_up_goes_down", 0, 100, 0, 50, true, 49, "49"},
                                           RangeCase{"thousands", 0, 0, 5000, 999, true, 1000, "1,000"},
                                           RangeCase{"no_thousands", UDS_NOTHOUSANDS, 0, 5000, 999, true, 1000, "1000"},
                                           RangeCase{"negative", 0, -5, 5, -2, false, -3, "-3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpDownTest, TheRangeAndPositionMessagesUseTheDevicesPacking) {
    MakeNumberSpinner(0, 0, 100, 0);
    Run([&] {
        // The low word holds the upper limit and the high word the lower one, so MAKELONG(20, 5)
        // means 5 to 20. Swapping them would give a reversed range.
        SendMessage(m_spin, UDM_SETRANGE, 0, static_cast<LPARAM>(MAKELONG(20, 5)));  // upper, lower
        EXPECT_EQ(SendMessage(m_spin, UDM_GETRANGE, 0, 0), static_cast<LRESULT>(MAKELONG(20, 5)));
        int lower = 0, upper = 0;
        SendMessage(m_spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
        EXPECT_EQ(lower, 5);
        EXPECT_EQ(upper, 20);
        // The old position is still 0 although the range now begins at 5, so a new range alone
        // doesn't move the position. The 30 set here is then held at 20.
        EXPECT_EQ(SendMessage(m_spin, UDM_SETPOS, 0, MAKELPARAM(30, 0)), 0);                      // the old position
        EXPECT_EQ(SendMessage(m_spin, UDM_GETPOS, 0, 0), static_cast<LRESULT>(MAKELONG(20, 0)));  // held in range
        // The buddy's text is changed behind the control's back to show that the position is read
        // from it. A text that is no number is reported through the error flag, or through the
        // high word of UDM_GETPOS.
        SetWindowText(m_buddy, u"twelve");
        BOOL error = FALSE;
        SendMessage(m_spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error));
        EXPECT_TRUE(error);
        EXPECT_NE(HIWORD(static_cast<std::uintptr_t>(SendMessage(m_spin, UDM_GETPOS, 0, 0))), 0);
        SetWindowText(m_buddy, u"12");
        // error still holds TRUE from the call before, so the check after this one proves that the
        // control clears the flag on success and doesn't just leave it alone.
        EXPECT_EQ(SendMessage(m_spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 12);
        EXPECT_FALSE(error);
    });
}

TEST_F(UpDownTest, WithUdsHorzTheRightArrowStepsUpAndTheParentGetsWmHscroll) {
    MakeNumberSpinner(UDS_HORZ, 0, 10, 5);
    // At 26 by 13 the arrows lie side by side, 80 to 93 and 93 to 106. The taps at x = 100 and x =
    // 85 therefore fall on the right and the left one.
    Run([&] { MoveWindow(m_spin, 80, 60, 26, 13, TRUE); });
    Tap(80 + 20, 66);
    EXPECT_EQ(Position(), 6);
    Tap(80 + 5, 66);
    Tap(80 + 5, 66);
    EXPECT_EQ(Position(), 4);
    EXPECT_EQ(
        m_events,
        (Lines{"UDN_DELTAPOS id=1045 pos=5 delta=1", "WM_HSCROLL SB_THUMBPOSITION 6", "WM_HSCROLL SB_ENDSCROLL",
               "UDN_DELTAPOS id=1045 pos=6 delta=-1", "WM_HSCROLL SB_THUMBPOSITION 5", "WM_HSCROLL SB_ENDSCROLL",
               "UDN_DELTAPOS id=1045 pos=5 delta=-1", "WM_HSCROLL SB_THUMBPOSITION 4", "WM_HSCROLL SB_ENDSCROLL"}));
}

TEST_F(UpDownTest, TheArrowsAreTwoButtonsAndThePressedOneIsDrawnInverted) {
    MakeSpinner(UDS_ALIGNRIGHT);
    // A size of 16 by 30 gives each arrow a half 15 pixels high, the lower one starting at y =
    // 115. The points sampled below are worked out from this place and size and must change with
    // it.
    Run([&] { MoveWindow(m_spin, 100, 100, 16, 30, TRUE); });
    const COLORREF face = GetSysColor(COLOR_BTNFACE), text = GetSysColor(COLOR_BTNTEXT);
    // Each half: a frame, the face, and an arrow in the middle pointing its way.
    EXPECT_EQ(Pixel(100, 100), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(Pixel(102, 102), face);
    EXPECT_EQ(Pixel(108, 106), text);  // the up arrow, its tip above the middle of its half
    EXPECT_EQ(Pixel(108, 109), face);
    EXPECT_EQ(Pixel(108, 122), text);  // the down arrow, its tip below the middle of its half
    EXPECT_EQ(Pixel(108, 120), face);
    EXPECT_EQ(Pixel(102, 118), face);
    Inject(InputEvent{InputEvent::Kind::PenDown, 108, 125, 0});
    // Pressed, the two colours change places: the point that was face now has the text colour, and
    // the arrow's point has the face colour.
    EXPECT_EQ(Pixel(102, 118), text);
    EXPECT_EQ(Pixel(108, 122), face);
    EXPECT_EQ(Pixel(102, 102), face);  // the other stays
    Inject(InputEvent{InputEvent::Kind::PenUp, 108, 125, 0});
    EXPECT_EQ(Pixel(102, 118), face);
}

// A dialog procedure is a plain function and can't capture the fixture, so its events go to a
// global. It outlives a test and must be cleared before use.
std::vector<std::string> g_dialogEvents;

// The lists are filled at WM_INITDIALOG, when the controls already exist. So the spinners took
// their buddies while the lists were still empty, and must go by the items present when a step is
// made.
INT_PTR OptionsLikeProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        for (const char16_t* text : {u"2X2", u"2x4", u"3x3", u"3x6", u"4x4", u"4x6", u"5x5", u"6x6"})
            SendDlgItemMessage(dialog, 1044, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        for (const char16_t* text : {u"Kana", u"Romaji"})
            SendDlgItemMessage(dialog, 1047, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SendDlgItemMessage(dialog, 1044, LB_SETCURSEL, 6, 0);
        SendDlgItemMessage(dialog, 1047, LB_SETCURSEL, 0, 0);
        return TRUE;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == LBN_SELCHANGE)
        g_dialogEvents.push_back("LBN_SELCHANGE " + std::to_string(LOWORD(wParam)));
    return FALSE;
}

// Two one-line lists with their spinners beside them, as a dialog template lays them out.
TEST_F(UpDownTest, EachSpinnerOfATemplateTakesTheListBeforeIt) {
    // The order of the items is what is tested: each spinner directly follows its own list. The
    // second pair shows that a spinner takes the nearest list before it and not the first in the
    // dialog.
    static const DialogItemResource kItems[] = {
        {u"LISTBOX", nullptr, 1044, WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY, 0, 10, 20, 50, 12},
        {u"msctls_updown32", u"Spin1", 1045, WS_VISIBLE | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 60, 20, 10,
         12},
        {u"LISTBOX", nullptr, 1047, WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY, 0, 10, 50, 50, 12},
        {u"msctls_updown32", u"Spin2", 1048, WS_VISIBLE | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 60, 50, 10,
         12},
    };
    static const DialogResource kTemplate = {u"Options", WS_POPUP | WS_VISIBLE, 0, nullptr, 0, 0, 0, 120, 100, kItems,
                                             4};
    g_dialogEvents.clear();
    HWND dialog = nullptr;
    Run([&] { dialog = CreateDialogIndirectParam(nullptr, &kTemplate, m_parent, &OptionsLikeProcedure, 0); });
    ASSERT_NE(dialog, nullptr);
    HWND sizes = nullptr, spinSizes = nullptr, readings = nullptr, spinReadings = nullptr;
    Run([&] {
        sizes = GetDlgItem(dialog, 1044);
        spinSizes = GetDlgItem(dialog, 1045);
        readings = GetDlgItem(dialog, 1047);
        spinReadings = GetDlgItem(dialog, 1048);
        EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(spinSizes, UDM_GETBUDDY, 0, 0)), sizes);
        EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(spinReadings, UDM_GETBUDDY, 0, 0)), readings);
    });
    // The tap helpers aim at m_spin, so it is pointed at each spinner in turn. The second spinner
    // goes first, which is why 1047 comes before 1044 in the events.
    m_spin = spinReadings;
    TapDown();
    m_spin = spinSizes;
    TapUp();
    Run([&] {
        // Down took the second list from 0 to 1, and up took the first from 6 to 5. Each tap moved
        // its own list and left the other alone.
        EXPECT_EQ(SendMessage(readings, LB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(SendMessage(sizes, LB_GETCURSEL, 0, 0), 5);
        EXPECT_EQ(SendMessage(sizes, LB_GETTOPINDEX, 0, 0), 5);
        DestroyWindow(dialog);
    });
    EXPECT_EQ(g_dialogEvents, (Lines{"LBN_SELCHANGE 1047", "LBN_SELCHANGE 1044"}));
}

}  // namespace
}  // namespace user_test
