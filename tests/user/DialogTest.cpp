// The dialog manager: dialogs from templates, the modal loop and its nesting, EndDialog's
// activation order, quit and destroyed owners, focus, and the dialog's background.
#include <vector>

#include "platform/user/internal/UserState.h"
#include "tests/user/DialogFixture.h"

namespace user_test {
namespace {

using namespace wce;
using Lines = std::vector<std::string>;

// The order matters: one test walks the child windows in step with this list, and the focus tests
// need 1040 to come before 1041, since the label has no WS_TABSTOP and 1040 is therefore the first
// tab stop. Item 1037 leaves out WS_VISIBLE, so it is created but not shown.
const DialogItemResource kLabelAndBoxes[] = {
    {WC_STATIC, u"Label", 1035, SS_LEFT | WS_VISIBLE, 0, 4, 2, 60, 10},
    {WC_BUTTON, u"One", 1040, BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 0, 4, 16, 80, 12},
    {WC_BUTTON, u"Two", 1041, BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 0, 4, 32, 80, 12},
    {WC_STATIC, nullptr, 1037, SS_LEFT, 0, 90, 2, 29, 29},  // a hidden placeholder
};
const DialogResource kDialog = {u"Title",       WS_POPUP | WS_VISIBLE,    0, nullptr, 0, 0, 0, 120, 100,
                                kLabelAndBoxes, std::size(kLabelAndBoxes)};
// The item pointer is null and its count 0, so a dialog made from this has no children and no
// title.
const DialogResource kEmpty = {nullptr, WS_POPUP | WS_VISIBLE, 0, nullptr, 0, 0, 0, 120, 100, nullptr, 0};
const DialogItemResource kLoggedChild[] = {
    {u"LogWindow", u"", 7, WS_VISIBLE, 0, 4, 4, 20, 10},
};
const DialogResource kWithLoggedChild = {u"Logged",    WS_POPUP | WS_VISIBLE,  0, nullptr, 0, 0, 0, 120, 100,
                                         kLoggedChild, std::size(kLoggedChild)};

// The device's mapping, measured here: a quarter of the letters' average width across, an
// eighth of the font's height down.
RECT Expected(int x, int y, int cx, int cy) {
    // Turns a rectangle in dialog units into pixels independently of the dialog manager, using the
    // system font. With an average width of 6 and a height of 13, (4, 2, 80, 12) gives left 6, top
    // 3, right 6 + 120 = 126 and bottom 3 + 20 = 23.
    HDC dc = GetDC(nullptr);
    SelectObject(dc, reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    SIZE letters{};
    GetTextExtentPoint32(dc, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    ReleaseDC(nullptr, dc);
    // Halving after adding one rounds the average of the 52 letters to the nearest pixel: a total
    // of 340 gives 340 / 26 = 13, then 14 / 2 = 7.
    const int width = (letters.cx / 26 + 1) / 2, height = metrics.tmHeight;
    auto across = [&](int units) { return (units * width + 2) / 4; };
    auto down = [&](int units) { return (units * height + 4) / 8; };
    // Position and size are rounded apart and then added, which can differ from rounding the far
    // edge itself. At width 7, x 90 and cx 29 give 158 + 51 = 209, while 119 units converted at
    // once give 208.
    return RECT{across(x), down(y), across(x) + across(cx), down(y) + down(cy)};
}

RECT ClientRectOf(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    // A RECT is passed as two POINTs, hence the count of 2. The null source window stands for the
    // screen, so the result is relative to the parent's client area, as template positions are.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::u16string ClassOf(HWND window) {
    // The buffer starts zeroed, so a call that writes nothing yields an empty string; a name
    // longer than 63 characters comes back cut.
    WCHAR name[64] = {};
    GetClassName(window, name, 64);
    return name;
}

std::u16string TextOf(HWND window) {
    WCHAR text[64] = {};
    GetWindowText(window, text, 64);
    return text;
}

class DialogBoxTest : public DialogTest {};

// Checks the dialog window first, then each control against a table, then MapDialogRect, and
// finally that ending the dialog delivers its value through the handle Open returned.
TEST_F(DialogBoxTest, ATemplateMakesItsControlsWithTheirIdsClassesTextsAndRectanglesInDialogUnits) {
    HWND main = Make("main", WS_VISIBLE, 0, 26, 240, 268);
    auto run = Open("dialog", kDialog, main);
    HWND dialog = DialogNamed("dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ClassOf(dialog), WC_DIALOG);
    EXPECT_EQ(TextOf(dialog), u"Title");
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), main);
    EXPECT_EQ(GetActiveWindow(), dialog);
    RECT client{};
    GetClientRect(dialog, &client);
    // The template's 120 by 100 units describe the client area, so the comparison is with
    // GetClientRect and leaves the frame out.
    const RECT whole = Expected(0, 0, 120, 100);
    EXPECT_EQ(client.right, whole.right);
    EXPECT_EQ(client.bottom, whole.bottom);

    struct Case {
        int id;
        const char16_t* className;
        const char16_t* text;
        bool visible;
        RECT rect;
    };
    const Case cases[] = {
        {1035, WC_STATIC, u"Label", true, Expected(4, 2, 60, 10)},
        {1040, WC_BUTTON, u"One", true, Expected(4, 16, 80, 12)},
        {1041, WC_BUTTON, u"Two", true, Expected(4, 32, 80, 12)},
        {1037, WC_STATIC, u"", false, Expected(90, 2, 29, 29)},
    };
    // This walks the sibling chain while the loop looks controls up by id; both must give the same
    // window, which proves the ids and the creation order together.
    HWND child = GetWindow(dialog, GW_CHILD);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND control = GetDlgItem(dialog, c.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control, child) << "controls come in template order";
        EXPECT_EQ(GetDlgCtrlID(control), c.id);
        EXPECT_EQ(ClassOf(control), c.className);
        EXPECT_EQ(TextOf(control), c.text);
        // IsWindowVisible also looks at the parents, so the true cases hold only because the
        // dialog itself is shown by now.
        EXPECT_EQ(IsWindowVisible(control) != FALSE, c.visible);
        const RECT rect = ClientRectOf(control);
        EXPECT_TRUE(EqualRect(&rect, &c.rect))
            << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(GetDlgItem(dialog, 999), nullptr);
    // These are edges, not a size: 84 is 4 + 80 and 28 is 16 + 12. An x of 4 and a y of 16 convert
    // without a remainder, so mapping the far edges directly agrees with Expected, which adds
    // separately rounded parts.
    RECT units{4, 16, 84, 28};
    ASSERT_TRUE(MapDialogRect(dialog, &units));
    const RECT box = Expected(4, 16, 80, 12);
    EXPECT_TRUE(EqualRect(&units, &box));
    During([&] { EndDialog(dialog, 1); });
    EXPECT_TRUE(run->Ended());
    EXPECT_EQ(run->result, 1);
}

TEST_F(DialogBoxTest, ATemplateWithoutControlsGetsItsParameterAtInitDialog) {
    HWND main = Make("main", WS_VISIBLE, 0, 26, 240, 268);
    m_log.Watch({WM_INITDIALOG});
    m_log.Clear();
    LPARAM seen = 0;
    // Starts at 1 so that the 0 expected below can only come from the message: with no control to
    // focus, WM_INITDIALOG carries a null handle in wParam.
    WPARAM focusControl = 1;
    OnDialog("empty", [&](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<INT_PTR> {
        if (message != WM_INITDIALOG)
            return std::nullopt;
        seen = lParam;
        focusControl = wParam;
        EXPECT_EQ(GetWindow(dialog, GW_CHILD), nullptr);
        // Ending the dialog here means no loop has to be stopped later, so the test can check the
        // result directly after Open.
        EndDialog(dialog, 5);
        return TRUE;
    });
    auto run = Open("empty", kEmpty, main, 0x1234);
    EXPECT_TRUE(run->Ended());
    EXPECT_EQ(run->result, 5);
    EXPECT_EQ(seen, 0x1234);
    EXPECT_EQ(focusControl, 0u);
    EXPECT_EQ(m_log.Lines(), (Lines{"empty WM_INITDIALOG"}));
}

// EndDialog inside WM_INITDIALOG: the dialog is never shown and its value comes back as given.
TEST_F(DialogBoxTest, TheEndDialogValueComesBackNegativeOnesToo) {
    HWND main = Make("main", WS_VISIBLE, 0, 26, 240, 268);
    m_log.Watch({WM_ACTIVATE, WM_ENABLE});
    m_log.Clear();
    OnDialog("quick", [](HWND dialog, UINT message, WPARAM, LPARAM lParam) -> std::optional<INT_PTR> {
        if (message == WM_INITDIALOG)
            EndDialog(dialog, static_cast<INT_PTR>(lParam));
        return std::nullopt;
    });
    // The value travels in as the init parameter, so one handler serves every round. 40002 would
    // turn into -25534 if it were cut to a signed 16-bit number, and -1 is also the result a quit
    // gives, yet it must pass through here as an ordinary value.
    for (INT_PTR value : {INT_PTR{1}, INT_PTR{40002}, INT_PTR{0}, INT_PTR{-1}, INT_PTR{-2147024809}}) {
        SCOPED_TRACE(value);
        // Clearing in each round keeps one round's messages from being blamed on the next.
        m_log.Clear();
        auto run = Open("quick", kDialog, main, static_cast<LPARAM>(value));
        EXPECT_TRUE(run->Ended());
        EXPECT_EQ(run->result, value);
        EXPECT_EQ(m_log.Lines(), Lines{}) << "neither shown nor the owner disabled";
        EXPECT_EQ(GetActiveWindow(), main);
    }
}

TEST_F(DialogBoxTest, TheOwnerIsDisabledWhileItRunsAndEnabledBeforeItIsActivatedAgain) {
    HWND main = Make("main", WS_VISIBLE, 0, 26, 240, 268);
    m_log.Watch({WM_ACTIVATE, WM_ENABLE, WM_DESTROY});
    m_log.Clear();
    auto done = Open("dialog", kWithLoggedChild, main);
    HWND dialog = DialogNamed("dialog");
    ASSERT_NE(dialog, nullptr);
    // The child exists only once the dialog is open, so it gets its log name here, in time for its
    // WM_DESTROY to be logged as "child" below.
    m_log.Name(GetDlgItem(dialog, 7), "child");
    // The owner is disabled before activation moves, so it takes no input at any point while the
    // dialog is becoming active.
    EXPECT_EQ(m_log.Lines(), (Lines{"main WM_ENABLE 0", "main WM_ACTIVATE WA_INACTIVE other=dialog",
                                    "dialog WM_ACTIVATE WA_ACTIVE other=main"}));
    EXPECT_FALSE(IsWindowEnabled(main));
    m_log.Clear();
    During([&] { EndDialog(dialog, 40040); });
    // The owner has to be enabled before the dialog gives up activation, because a disabled window
    // is passed over when the next active window is chosen. Destruction comes last, the dialog
    // before its child.
    EXPECT_EQ(m_log.Lines(),
              (Lines{"main WM_ENABLE 1", "dialog WM_ACTIVATE WA_INACTIVE other=main",
                     "main WM_ACTIVATE WA_ACTIVE other=dialog", "dialog WM_DESTROY", "child WM_DESTROY"}));
    EXPECT_TRUE(done->Ended());
    EXPECT_EQ(done->result, 40040);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(GetActiveWindow(), main);
}

TEST_F(DialogBoxTest, NestedDialogsDisableEachOtherAndReturnTheirOwnValues) {
    HWND main = Make("main", WS_VISIBLE, 0, 26, 240, 268);
    INT_PTR quick = 0, inner = 0;
    OnDialog("quick", [](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
        if (message == WM_INITDIALOG)
            EndDialog(dialog, 7);
        return std::nullopt;
    });
    OnDialog("outer", [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<INT_PTR> {
        if (message == WM_COMMAND && LOWORD(wParam) == 100) {
            // The first dialog ends inside its own WM_INITDIALOG, so this call returns 7 at once
            // and the second starts from the same handler. The second then holds the handler here
            // until it is ended.
            quick = RunDialog("quick", kDialog, dialog);
            inner = RunDialog("inner", kDialog, dialog);
            return TRUE;
        }
        return std::nullopt;
    });
    auto done = Open("outer", kDialog, main);
    HWND outerDialog = DialogNamed("outer");
    // Posted rather than sent: the handler stays inside the inner dialog's loop, so a send would
    // not return until that dialog had ended.
    PostMessage(outerDialog, WM_COMMAND, 100, 0);
    Idle();
    HWND innerDialog = DialogNamed("inner");
    ASSERT_NE(innerDialog, nullptr);
    EXPECT_EQ(quick, 7);
    EXPECT_EQ(GetActiveWindow(), innerDialog);
    EXPECT_FALSE(IsWindowEnabled(main));
    EXPECT_FALSE(IsWindowEnabled(outerDialog));
    During([&] { EndDialog(innerDialog, -3); });
    // This is set when RunDialog returns inside the outer handler, so it also shows that the
    // handler has resumed.
    EXPECT_EQ(inner, -3);
    EXPECT_EQ(GetActiveWindow(), outerDialog);
    EXPECT_TRUE(IsWindowEnabled(outerDialog));
    // Ending the inner dialog enables only its own owner; the main window stays disabled because
    // the outer dialog is still running.
    EXPECT_FALSE(IsWindowEnabled(main));
    EXPECT_FALSE(done->Ended());
    During([&] { EndDialog(outerDialog, 2); });
    EXPECT_TRUE(done->Ended());
    EXPECT_EQ(done->result, 2);
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(GetActiveWindow(), main);
}

// The main window opens a dialog from its creation, its first activation or a command.
class DialogInsideHandlerTest : public DialogTest, public ::testing::WithParamInterface<UINT> {};

// For creation and activation the dialog runs while CreateWindowEx is still in progress; for the
// command it starts on a finished window. The checks after that are the same for the three
// openers.
TEST_P(DialogInsideHandlerTest, RunsModallyAndGivesTheWindowBackEnabled) {
    const UINT opener = GetParam();
    INT_PTR result = 0;
    int opened = 0;
    HWND owner = nullptr;
    Handle("main", [&](HWND window, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // Each bracket is true for openers it does not concern: activation counts only when the
        // window gains it, and a command only with id 40173. The opened == 0 test stops a second
        // dialog, since the window is activated again when the first one ends.
        const bool opens = message == opener && opened == 0 &&
                           (message != WM_ACTIVATE || LOWORD(wParam) != WA_INACTIVE) &&
                           (message != WM_COMMAND || LOWORD(wParam) == 40173);
        if (!opens)
            return std::nullopt;
        // Counted before RunDialog because further messages reach this handler while the dialog's
        // loop runs, and they must already see the dialog as opened.
        ++opened;
        // The handle is taken from the message, since CreateWindowEx has not returned it yet when
        // WM_CREATE or the first WM_ACTIVATE arrives.
        owner = window;
        result = RunDialog("dialog", kDialog, window);
        // For WM_CREATE a 0 lets creation go on; -1 would destroy the window.
        return 0;
    });
    // Static storage keeps the characters alive for as long as the window may refer to the pointer
    // it is created with.
    static std::string name = "main";
    // Started with Begin and not waited for, because with WM_CREATE or WM_ACTIVATE the call cannot
    // finish until the dialog is ended further down.
    auto made = Begin(
        [&] { CreateWindowEx(0, kClass, u"", WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr, nullptr, name.data()); });
    // Here creation must be complete and no dialog open before the command is posted, which the
    // null owner confirms.
    if (opener == WM_COMMAND) {
        ASSERT_TRUE(Ready(made));
        ASSERT_EQ(owner, nullptr);
        During([&] { PostMessage(MainWindow(), WM_COMMAND, 40173, 0); });
    }
    HWND dialog = DialogNamed("dialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_FALSE(IsWindowEnabled(owner));
    During([&] { EndDialog(dialog, 40046); });
    EXPECT_TRUE(Ready(made));
    EXPECT_EQ(result, 40046);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

INSTANTIATE_TEST_SUITE_P(Handlers, DialogInsideHandlerTest, ::testing::Values(WM_CREATE, WM_ACTIVATE, WM_COMMAND),
                         [](const ::testing::TestParamInfo<UINT>& info) {
                             // Cuts off "WM_", so WM_CREATE names its case "CREATE".
                             return test_support::MessageLog::MessageName(info.param).substr(3);
                         });

// The quit is posted while two dialog loops are nested. Each must return -1 and leave the quit in
// the queue for the loop around it, so the code that called the outer dialog can still find it.
TEST_F(DialogBoxTest, AQuitInANestedLoopEndsEachLoopAndReachesTheOuterOne) {
    HWND main = Make("main", WS_VISIBLE, 0, 26, 240, 268);
    INT_PTR inner = 0, outer = 0;
    bool quitAfterInner = false;
    OnDialog("outer", [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<INT_PTR> {
        if (message == WM_COMMAND && LOWORD(wParam) == 100) {
            inner = RunDialog("inner", kDialog, dialog);
            MSG pending;
            // Looks without removing. Taking the message out here would leave the outer loop
            // nothing to end on, and the test would break what it measures.
            quitAfterInner =
                PeekMessage(&pending, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) && pending.message == WM_QUIT;
            return TRUE;
        }
        return std::nullopt;
    });
    MSG quit{};
    bool quitReached = false;
    // The peek must run on the thread that ran the dialog, straight after it returns, because a
    // quit belongs to one thread's queue; hence one task holds both steps.
    auto done = Begin([&] {
        outer = RunDialog("outer", kDialog, main);
        quitReached = PeekMessage(&quit, nullptr, 0, 0, PM_REMOVE) && quit.message == WM_QUIT;
    });
    PostMessage(DialogNamed("outer"), WM_COMMAND, 100, 0);
    Idle();
    ASSERT_NE(DialogNamed("inner"), nullptr);
    During([] { PostQuitMessage(5); });
    EXPECT_TRUE(Ready(done));
    EXPECT_EQ(inner, -1);
    EXPECT_TRUE(quitAfterInner) << "posted again by the inner loop";
    EXPECT_EQ(outer, -1);
    EXPECT_TRUE(quitReached);
    EXPECT_EQ(quit.wParam, 5u);
    EXPECT_EQ(DialogNamed("inner"), nullptr);
    EXPECT_EQ(DialogNamed("outer"), nullptr);
    EXPECT_TRUE(IsWindowEnabled(main));
}

TEST_F(DialogBoxTest, ADialogStartedWithAQuitPendingReturnsAtOnceAndLeavesTheQuit) {
    HWND main = Make("main", WS_VISIBLE, 0, 26, 240, 268);
    m_log.Watch({WM_INITDIALOG});
    m_log.Clear();
    INT_PTR result = 0;
    MSG quit{};
    bool quitLeft = false;
    auto done = Begin([&] {
        // Posting in the same task as RunDialog makes sure the quit is already waiting when the
        // dialog is asked for. The exit code 3 must still be in the message found afterwards.
        PostQuitMessage(3);
        result = RunDialog("dialog", kDialog, main);
        quitLeft = PeekMessage(&quit, nullptr, 0, 0, PM_REMOVE) && quit.message == WM_QUIT;
    });
    EXPECT_TRUE(Ready(done));
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(quitLeft);
    EXPECT_EQ(quit.wParam, 3u);
    // No WM_INITDIALOG was logged, so the result of -1 did not come from a dialog that had started
    // and then been closed.
    EXPECT_EQ(m_log.Lines(), Lines{});
}

TEST_F(DialogBoxTest, ADestroyedOwnerEndsTheDialogOrKeepsItFromStarting) {
    HWND gone = Make("gone", WS_VISIBLE, 0, 26, 240, 268);
    Run([&] { DestroyWindow(gone); });
    m_log.Watch({WM_INITDIALOG});
    m_log.Clear();
    // Starts at 99 so that the 0 of a refused start cannot be mistaken for a value never written.
    INT_PTR result = 99;
    DWORD error = 0;
    auto first = Begin([&] {
        result = RunDialog("dialog", kDialog, gone);
        // Read in the same task right after the call, since the error belongs to the thread and
        // later calls may overwrite it.
        error = GetLastError();
    });
    EXPECT_TRUE(Ready(first));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(m_log.Lines(), Lines{});

    HWND main = Make("main", WS_VISIBLE, 0, 26, 240, 268);
    auto second = Open("running", kDialog, main);
    ASSERT_NE(DialogNamed("running"), nullptr);
    // Destroying the owner takes the owned dialog with it. The running dialog then reports -1,
    // whereas one that never started reports 0.
    During([&] { DestroyWindow(main); });
    EXPECT_TRUE(second->Ended());
    EXPECT_EQ(second->result, -1);
    EXPECT_EQ(DialogNamed("running"), nullptr);
}

// A TRUE answer to WM_INITDIALOG asks the dialog manager to set the default focus; FALSE keeps
// whatever focus the procedure has set.
struct FocusCase {
    const char* name;
    bool initAnswer;  // what WM_INITDIALOG answers
    int setFocusTo;   // the control WM_INITDIALOG focuses itself (0: none)
    int expected;
};

class DialogFocusTest : public DialogTest, public ::testing::WithParamInterface<FocusCase> {};

// The same control must hold the focus twice: once the dialog is open, and again after another
// program has been in front.
TEST_P(DialogFocusTest, GoesToTheFirstTabStopUnlessInitDialogSetItAndComesBackWithTheDialog) {
    const FocusCase c = GetParam();
    HWND main = Make("main", WS_VISIBLE, 0, 26, 240, 268);
    OnDialog("dialog", [&](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
        if (message != WM_INITDIALOG)
            return std::nullopt;
        if (c.setFocusTo != 0)
            SetFocus(GetDlgItem(dialog, c.setFocusTo));
        return c.initAnswer ? TRUE : FALSE;
    });
    auto run = Open("dialog", kDialog, main);
    HWND dialog = DialogNamed("dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, c.expected));
    Inject(InputEvent{InputEvent::Kind::SwitchApp});
    // With another program in front the focus is null here, so the control found after the return
    // was focused again and had not merely kept the focus.
    EXPECT_EQ(GetFocus(), nullptr);
    Inject(InputEvent{InputEvent::Kind::ReturnApp});
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, c.expected));
}

// In the first case the label is skipped and 1040 gets the focus. In the second the procedure
// focuses 1041 and answers FALSE, so 1040 would mean that its choice was overridden.
INSTANTIATE_TEST_SUITE_P(Cases, DialogFocusTest,
                         ::testing::Values(FocusCase{"FirstTabStop", true, 0, 1040},
                                           FocusCase{"SetByInitDialog", false, 1041, 1041}),
                         [](const ::testing::TestParamInfo<FocusCase>& info) { return info.param.name; });

TEST_F(DialogBoxTest, FocusMovedInsideTheDialogIsWhereItComesBackAfterAnotherProgram) {
    HWND main = Make("main", WS_VISIBLE, 0, 26, 240, 268);
    auto run = Open("dialog", kDialog, main);
    HWND dialog = DialogNamed("dialog");
    // Moves away from the first tab stop 1040 after the dialog has opened, so a return that simply
    // picked the default control would fail.
    During([&] { SetFocus(GetDlgItem(dialog, 1041)); });
    Inject(InputEvent{InputEvent::Kind::SwitchApp});
    Inject(InputEvent{InputEvent::Kind::ReturnApp});
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1041));
}

struct BackgroundCase {
    const char* name;
    COLORREF dialogBrush;  // CLR_INVALID: the procedure leaves WM_CTLCOLORDLG alone
    COLORREF staticBrush;
    COLORREF expectedDialog;
    COLORREF expectedStatic;
};

class DialogBackgroundTest : public DialogTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(DialogBackgroundTest, IsFilledWithTheBrushesTheProcedureAnswers) {
    const BackgroundCase c = GetParam();
    HWND main = Make("main", WS_VISIBLE, 0, 26, 240, 268);
    // Created before the dialog opens, because its colour queries come with its first painting. A
    // null brush makes the handler below leave the query unanswered.
    HBRUSH dialogBrush = c.dialogBrush != CLR_INVALID ? CreateSolidBrush(c.dialogBrush) : nullptr;
    HBRUSH staticBrush = c.staticBrush != CLR_INVALID ? CreateSolidBrush(c.staticBrush) : nullptr;
    OnDialog("dialog", [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
        if (message == WM_CTLCOLORDLG && dialogBrush != nullptr)
            return reinterpret_cast<INT_PTR>(dialogBrush);
        if (message == WM_CTLCOLORSTATIC && staticBrush != nullptr)
            return reinterpret_cast<INT_PTR>(staticBrush);
        return std::nullopt;
    });
    auto run = Open("dialog", kDialog, main);
    HWND dialog = DialogNamed("dialog");
    RECT label{};
    GetWindowRect(GetDlgItem(dialog, 1035), &label);
    RECT client{};
    GetClientRect(dialog, &client);
    // Two pixels inside the far corner, which no control reaches: the lowest one ends at 32 + 12 =
    // 44 of the 100 units.
    POINT corner{client.right - 2, client.bottom - 2};
    ClientToScreen(dialog, &corner);
    EXPECT_EQ(Pixel(corner.x, corner.y), c.expectedDialog);
    // The label is 60 units wide for five letters, so its last pixel shows background and not
    // text. Right and bottom are exclusive, hence the -1.
    EXPECT_EQ(Pixel(label.right - 1, label.bottom - 1), c.expectedStatic) << "the label's empty corner";
    // The dialog has to end before the brushes are deleted, since its procedure hands them out
    // whenever it is asked for a colour.
    During([&] { EndDialog(dialog, 1); });
    if (dialogBrush != nullptr)
        DeleteObject(static_cast<HGDIOBJ>(dialogBrush));
    if (staticBrush != nullptr)
        DeleteObject(static_cast<HGDIOBJ>(staticBrush));
}

// The middle case shows that the brush for the dialog does not carry over to the label, which
// stays white until its own query is answered.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogBackgroundTest,
    ::testing::Values(BackgroundCase{"WindowColour", CLR_INVALID, CLR_INVALID, RGB(255, 255, 255), RGB(255, 255, 255)},
                      BackgroundCase{"DialogBrush", RGB(200, 0, 0), CLR_INVALID, RGB(200, 0, 0), RGB(255, 255, 255)},
                      BackgroundCase{"BothBrushes", RGB(200, 0, 0), RGB(0, 150, 0), RGB(200, 0, 0), RGB(0, 150, 0)}),
    [](const ::testing::TestParamInfo<BackgroundCase>& info) { return info.param.name; });

}  // namespace
}  // namespace user_test
