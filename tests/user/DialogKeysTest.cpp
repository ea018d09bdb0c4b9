// The dialog's keys (Enter and Tab), its controls (check box, push button, labels), controls by
// id, and the two platform events (another program in front, cancelled by the platform).
#include <vector>

#include "tests/user/DialogFixture.h"

namespace user_test {
namespace {

using namespace wce;
using Lines = std::vector<std::string>;

// Only 11, 12 and 16 can be reached by Tab: 13 is disabled, 14 lacks WS_VISIBLE, and the labels
// are not tab stops. The three labels share one width, so that their alignment can be compared.
const DialogItemResource kControls[] = {
    {WC_STATIC, u"Left", 10, SS_LEFT | WS_VISIBLE, 0, 2, 2, 100, 10},
    {WC_BUTTON, u"Check", 11, BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 0, 2, 14, 80, 12},
    {WC_BUTTON, u"Push", 12, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 2, 28, 50, 14},
    {WC_BUTTON, u"Off", 13, BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE | WS_DISABLED, 0, 2, 44, 80, 12},
    {WC_BUTTON, u"Hidden", 14, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 2, 58, 80, 12},
    {WC_STATIC, u"Centre", 15, SS_CENTER | WS_VISIBLE, 0, 2, 72, 100, 10},
    {u"LogWindow", u"", 16, WS_TABSTOP | WS_VISIBLE, 0, 2, 84, 20, 10},
    {WC_STATIC, u"Right", 17, SS_RIGHT | WS_VISIBLE, 0, 2, 96, 100, 10},
};
const DialogResource kDialog = {u"Keys",   WS_POPUP | WS_VISIBLE, 0, nullptr, 0, 0, 0, 120, 110,
                                kControls, std::size(kControls)};

// Opens the dialog of the table above over a main window before each test, and lets tests find,
// tap and inspect its controls by id.
class DialogControlsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_main = Make("main", WS_VISIBLE, 0, 26, 240, 268);
        // Open returns once the UI thread is idle, with the dialog up and still running, so its
        // handle can be looked up at once.
        m_run = Open("dialog", kDialog, m_main);
        m_dialog = DialogNamed("dialog");
        ASSERT_NE(m_dialog, nullptr);
        m_log.Name(GetDlgItem(m_dialog, 16), "custom");
        m_log.Watch({WM_COMMAND, WM_KEYDOWN});
        // Drops what was logged while the dialog opened, so that tests see only the results of
        // their own input.
        m_log.Clear();
    }
    HWND Item(int id) const { return GetDlgItem(m_dialog, id); }
    RECT ScreenRect(int id) const {
        RECT rect{};
        GetWindowRect(Item(id), &rect);
        return rect;
    }
    void TapItem(int id) {
        const RECT rect = ScreenRect(id);
        Tap((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    // The columns of the control's rectangle where the label's ink (not the window colour) is.
    std::pair<int, int> InkColumns(int id) const {
        const RECT rect = ScreenRect(id);
        // Stays -1, -1 when no pixel differs from white, which is what a hidden control gives.
        int first = -1, last = -1;
        for (int x = rect.left; x < rect.right; ++x)
            for (int y = rect.top; y < rect.bottom; ++y)
                if (Pixel(x, y) != RGB(255, 255, 255)) {
                    if (first < 0)
                        first = x - rect.left;
                    last = x - rect.left;
                    // One ink pixel settles a column, so the scan goes on to the next. Columns run
                    // left to right: first is set once and last keeps moving.
                    break;
                }
        return {first, last};
    }

    HWND m_main = nullptr;
    HWND m_dialog = nullptr;
    std::shared_ptr<DialogRun> m_run;
};

// Enter becomes the command of the focused push button (12), or of IDOK (1) when another control
// has the focus. Only a control that answers DLGC_WANTALLKEYS gets the key itself, and then no
// command is sent.
TEST_F(DialogControlsTest, EnterIsTheOkCommandUnlessTheFocusedControlWantsAllKeys) {
    struct Case {
        int focus;
        LRESULT code;  // what the custom control answers to WM_GETDLGCODE
        Lines expected;
    };
    const Case cases[] = {
        {11, 0, {"dialog WM_COMMAND 1 code=0"}},
        {12, 0, {"dialog WM_COMMAND 12 code=0"}},  // a focused push button is the one pressed
        {16, 0, {"dialog WM_COMMAND 1 code=0"}},
        {16, DLGC_WANTALLKEYS, {"custom WM_KEYDOWN 0xD 0x1"}},
    };
    LRESULT code = 0;
    // The answer is captured by reference, so the loop below changes it from case to case without
    // setting a new handler.
    Handle("custom", [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_GETDLGCODE)
            return code;
        return std::nullopt;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        code = c.code;
        // The focus is moved on the UI thread, inside the dialog's own loop, and the log is
        // cleared afterwards so that just the key's effect is compared.
        During([&] { SetFocus(Item(c.focus)); });
        m_log.Clear();
        Key(VK_RETURN);
        EXPECT_EQ(m_log.Lines(), c.expected);
    }
}

// Starting from 11, four Tabs give 12, 16, 11, 12, wrapping after the last stop. Four Shift+Tabs
// from that 12 give 11, 16, 12, 11, wrapping the other way. The disabled 13 and the hidden 14 are
// passed over.
TEST_F(DialogControlsTest, TabAndShiftTabVisitTheShownEnabledTabStopsInTemplateOrder) {
    EXPECT_EQ(GetFocus(), Item(11));
    std::vector<int> forward, backward;
    for (int step = 0; step < 4; ++step) {
        Key(VK_TAB);
        forward.push_back(GetDlgCtrlID(GetFocus()));
    }
    // Shift goes down here without coming up, so it counts as held for the Tabs that follow; it is
    // released after the loop.
    Inject(InputEvent{InputEvent::Kind::KeyDown, 0, 0, VK_SHIFT});
    for (int step = 0; step < 4; ++step) {
        Key(VK_TAB);
        backward.push_back(GetDlgCtrlID(GetFocus()));
    }
    Inject(InputEvent{InputEvent::Kind::KeyUp, 0, 0, VK_SHIFT});
    EXPECT_EQ(forward, (std::vector<int>{12, 16, 11, 12}));
    EXPECT_EQ(backward, (std::vector<int>{11, 16, 12, 11}));
    EXPECT_EQ(m_log.LinesOf(WM_KEYDOWN), Lines{}) << "no control saw the Tab";
}

TEST_F(DialogControlsTest, ACheckBoxTogglesByTapAndBySpaceAndTellsItsDialog) {
    EXPECT_EQ(IsDlgButtonChecked(m_dialog, 11), BST_UNCHECKED);
    TapItem(11);
    EXPECT_EQ(IsDlgButtonChecked(m_dialog, 11), BST_CHECKED);
    const RECT box = ScreenRect(11);
    const int middle = (box.top + box.bottom) / 2;
    // The tick: ink inside the square's white.
    int ink = 0;
    // Samples 9 by 9 pixels inside the square, leaving out its frame, so a black pixel found here
    // belongs to the tick.
    for (int x = box.left + 2; x < box.left + 11; ++x)
        for (int y = middle - 4; y < middle + 5; ++y)
            ink += Pixel(x, y) == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_GT(ink, 8);
    // The box has the focus, so Space reaches it and toggles it back.
    Key(VK_SPACE);
    EXPECT_EQ(IsDlgButtonChecked(m_dialog, 11), BST_UNCHECKED);
    int inkAfter = 0;
    for (int x = box.left + 2; x < box.left + 11; ++x)
        for (int y = middle - 4; y < middle + 5; ++y)
            inkAfter += Pixel(x, y) == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_EQ(inkAfter, 0);
    EXPECT_EQ(Pixel(box.left, middle), RGB(0, 0, 0)) << "the square's frame";
    // One command for each toggle, whether it came from the pen or from the key.
    EXPECT_EQ(m_log.LinesOf(WM_COMMAND), (Lines{"dialog WM_COMMAND 11 code=0", "dialog WM_COMMAND 11 code=0"}));
}

// Pressing shows the button black, but leaving it before lifting the pen cancels the click: no
// command is sent and the face is white again. A tap that goes down and up on the button then
// sends exactly one.
TEST_F(DialogControlsTest, APushButtonClicksOnlyWhenThePenIsLiftedOnIt) {
    const RECT push = ScreenRect(12);
    const int y = (push.top + push.bottom) / 2;
    Inject(InputEvent{InputEvent::Kind::PenDown, push.left + 5, y, 0});
    EXPECT_EQ(Pixel(push.left + 3, y), RGB(0, 0, 0)) << "shown pressed";
    // 20 pixels past the right edge, so the pen is lifted outside the button.
    Inject(InputEvent{InputEvent::Kind::PenMove, push.right + 20, y, 0});
    Inject(InputEvent{InputEvent::Kind::PenUp, push.right + 20, y, 0});
    EXPECT_EQ(m_log.LinesOf(WM_COMMAND), Lines{});
    EXPECT_EQ(Pixel(push.left + 3, y), RGB(255, 255, 255));
    TapItem(12);
    EXPECT_EQ(m_log.LinesOf(WM_COMMAND), (Lines{"dialog WM_COMMAND 12 code=0"}));
    // A push button keeps no check state, even after a click.
    EXPECT_EQ(IsDlgButtonChecked(m_dialog, 12), BST_UNCHECKED);
    TapItem(13);
    EXPECT_EQ(IsDlgButtonChecked(m_dialog, 13), BST_UNCHECKED) << "a disabled box does not toggle";
}

// Left ink must start within the first columns and right ink must end within the last ones.
TEST_F(DialogControlsTest, LabelsAlignTheirTextAndTheHiddenBoxShowsNothing) {
    const auto left = InkColumns(10), centre = InkColumns(15), right = InkColumns(17);
    const int width = ScreenRect(10).right - ScreenRect(10).left;
    EXPECT_LE(left.first, 2);
    EXPECT_GE(right.second, width - 3);
    // Compares the margins on both sides: in a width of 200, ink in columns 80 to 118 leaves 80 on
    // the left and 199 - 118 = 81 on the right, a difference of 1. Up to 3 is allowed.
    EXPECT_LE(std::abs(centre.first - (width - 1 - centre.second)), 3);
    // Rules out a label that starts at the left edge, or ink so wide that the margins would be
    // equal anyway.
    EXPECT_GT(centre.first, 20);
    EXPECT_EQ(InkColumns(14), (std::pair<int, int>{-1, -1}));
}

TEST_F(DialogControlsTest, ControlsAreReachedByIdForTheirTextNumbersAndChecks) {
    During([&] {
        SetDlgItemText(m_dialog, 10, u"Changed");
        CheckDlgButton(m_dialog, 11, BST_CHECKED);
    });
    WCHAR text[16] = {};
    // The count leaves out the terminator: "Changed" has 7 characters.
    EXPECT_EQ(GetDlgItemText(m_dialog, 10, text, 16), 7u);
    EXPECT_EQ(std::u16string(text), u"Changed");
    EXPECT_EQ(IsDlgButtonChecked(m_dialog, 11), BST_CHECKED);
    EXPECT_EQ(SendDlgItemMessage(m_dialog, 11, BM_GETCHECK, 0, 0), BST_CHECKED);
    // An id that does not exist gives 0 and also empties the buffer, which still held "Changed".
    EXPECT_EQ(GetDlgItemText(m_dialog, 99, text, 16), 0u);
    EXPECT_EQ(text[0], 0);

    struct Case {
        const char16_t* text;
        BOOL isSigned;
        bool translated;
        UINT value;
    };
    // A leading space is skipped, but a trailing letter or an empty text fails as a whole. The
    // pairs at the end sit on the limits: 4294967295 is the largest unsigned value and 2147483647
    // the largest signed one, and one more is refused, not wrapped. A failure yields 0, so the
    // flag is needed to tell it from a real zero.
    const Case cases[] = {
        {u"42", FALSE, true, 42},
        {u" 5", FALSE, true, 5},
        {u"-7", TRUE, true, UINT(-7)},
        {u"-7", FALSE, false, 0},
        {u"12x", FALSE, false, 0},
        {u"", FALSE, false, 0},
        {u"4294967295", FALSE, true, 0xFFFFFFFFu},
        {u"4294967296", FALSE, false, 0},
        {u"2147483647", TRUE, true, 0x7FFFFFFFu},
        {u"2147483648", TRUE, false, 0},
    };
    for (const Case& c : cases) {
        // Narrows the text character by character for the trace, which is enough because the cases
        // are plain ASCII.
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        During([&] { SetDlgItemText(m_dialog, 10, c.text); });
        // Starts as neither TRUE nor FALSE, so a call that left it alone would not pass for a
        // reported failure.
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(m_dialog, 10, &translated, c.isSigned), c.value);
        EXPECT_EQ(translated != FALSE, c.translated);
    }
    // The signed flag decides how the bits are read: UINT(-12) is written as "-12" and not as a
    // large positive number.
    During([&] { SetDlgItemInt(m_dialog, 10, UINT(-12), TRUE); });
    GetDlgItemText(m_dialog, 10, text, 16);
    EXPECT_EQ(std::u16string(text), u"-12");
}

// The dialog ends itself from within its deactivation. Its owner is enabled again but not
// activated, because another program is in front; the owner becomes active only when this program
// returns.
TEST_F(DialogControlsTest, AnotherProgramInFrontDeactivatesTheDialogThatMayEndItself) {
    m_log.Watch({WM_ACTIVATE});
    m_log.Clear();
    OnDialog("dialog", [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<INT_PTR> {
        if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)
            EndDialog(dialog, IDCANCEL);
        return std::nullopt;
    });
    Inject(InputEvent{InputEvent::Kind::SwitchApp});
    EXPECT_EQ(m_log.Lines(), (Lines{"dialog WM_ACTIVATE WA_INACTIVE other=none"}));
    EXPECT_TRUE(m_run->Ended());
    EXPECT_EQ(m_run->result, IDCANCEL);
    EXPECT_EQ(GetActiveWindow(), nullptr) << "the other program stays in front";
    EXPECT_TRUE(IsWindowEnabled(m_main));
    Inject(InputEvent{InputEvent::Kind::ReturnApp});
    EXPECT_EQ(m_log.Lines(),
              (Lines{"dialog WM_ACTIVATE WA_INACTIVE other=none", "main WM_ACTIVATE WA_ACTIVE other=none"}));
    EXPECT_EQ(GetActiveWindow(), m_main);
}

// The cancel arrives as a WM_COMMAND with IDCANCEL (2), which the handler answers by ending the
// dialog.
TEST_F(DialogControlsTest, ThePlatformCancelsTheDialogInFrontOnly) {
    OnDialog("dialog", [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<INT_PTR> {
        if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
            // A result different from IDCANCEL shows that the value given to EndDialog is what the
            // caller gets back.
            EndDialog(dialog, 40046);
            return TRUE;
        }
        return std::nullopt;
    });
    Inject(InputEvent{InputEvent::Kind::PlatformCancel});
    EXPECT_EQ(m_log.LinesOf(WM_COMMAND), (Lines{"dialog WM_COMMAND 2 code=0"}));
    EXPECT_TRUE(m_run->Ended());
    EXPECT_EQ(m_run->result, 40046);
    m_log.Watch({WM_COMMAND});
    m_log.Clear();
    // Now only the main window is left, and the same event must not turn into a command for it.
    Inject(InputEvent{InputEvent::Kind::PlatformCancel});
    EXPECT_EQ(m_log.Lines(), Lines{}) << "the main window is not a dialog";
}

}  // namespace
}  // namespace user_test
