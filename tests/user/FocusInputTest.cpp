// Focus, activation and input: message orders, pen capture, key repeat bits, WM_CHAR, the
// shell's hooks, switching programs and rotation.
#include <vector>

#include "platform/user/internal/ShellHooks.h"
#include "tests/user/UserFixture.h"

namespace user_test {
namespace {

using namespace wce;
using Lines = std::vector<std::string>;

// The hook is a plain function and cannot carry fixture state, so the handles it receives collect
// in a global that SetUp empties.
std::vector<HWND> g_activeChanges;
void RecordActive(HWND window) {
    g_activeChanges.push_back(window);
}

// Adds a recorder for active window changes to the base fixture. Tests inject input or make window
// calls, then compare the message log with the exact order expected.
class FocusInputTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        g_activeChanges.clear();
        ShellHooks hooks;
        hooks.activeChanged = &RecordActive;
        SetShellHooks(hooks);
    }
    void TearDown() override {
        // The base tears down first, while the hooks are still in place. Resetting them afterwards
        // keeps one test's recorder or filter out of the next.
        UserTest::TearDown();
        SetShellHooks(ShellHooks{});
    }
};

TEST_F(FocusInputTest, ActivationMovesFromTheOldWindowToTheNewOneAndFocusFollows) {
    // Watching starts before the windows exist because creating a visible window activates it, and
    // those messages are part of the expectation.
    m_log.Watch({WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS});
    HWND one = Make("one", WS_VISIBLE, 0, 0, 100, 100);
    HWND two = Make("two", WS_VISIBLE, 100, 100, 100, 100);
    // The old window is deactivated first, then the new one activated, and only then does the
    // focus move. Each message names the other window involved.
    EXPECT_EQ(m_log.Lines(), (Lines{"one WM_ACTIVATE WA_ACTIVE other=none", "one WM_SETFOCUS other=none",
                                    "one WM_ACTIVATE WA_INACTIVE other=two", "two WM_ACTIVATE WA_ACTIVE other=one",
                                    "one WM_KILLFOCUS other=two", "two WM_SETFOCUS other=one"}));
    EXPECT_EQ(g_activeChanges, (std::vector<HWND>{one, two}));
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, one);
    m_log.Clear();
    // The child sits in the inactive window "one", so that window is activated first. The focus
    // reaches "one" and then passes on to the child, which gives two focus pairs.
    Run([&] { SetFocus(child); });
    EXPECT_EQ(m_log.Lines(), (Lines{"two WM_ACTIVATE WA_INACTIVE other=one", "one WM_ACTIVATE WA_ACTIVE other=two",
                                    "two WM_KILLFOCUS other=one", "one WM_SETFOCUS other=two",
                                    "one WM_KILLFOCUS other=child", "child WM_SETFOCUS other=one"}));
    m_log.Clear();
    // The focus falls back to the parent. "one" is already active, so no activation messages
    // appear.
    Run([&] { DestroyWindow(child); });
    EXPECT_EQ(m_log.Lines(), (Lines{"child WM_KILLFOCUS other=one", "one WM_SETFOCUS other=child"}));
}

TEST_F(FocusInputTest, SwitchingToAnotherProgramDeactivatesAndComingBackActivatesAgain) {
    HWND main = Make("main", WS_VISIBLE, 0, 0, 100, 100);
    m_log.Watch({WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS});
    m_log.Clear();
    g_activeChanges.clear();
    // Leaving for another program leaves no window active here, which the hook reports as a null
    // handle. Coming back reactivates the same window.
    Inject(InputEvent{InputEvent::Kind::SwitchApp});
    Run([&] { EXPECT_EQ(GetForegroundWindow(), nullptr); });
    Inject(InputEvent{InputEvent::Kind::ReturnApp});
    EXPECT_EQ(m_log.Lines(), (Lines{"main WM_ACTIVATE WA_INACTIVE other=none", "main WM_KILLFOCUS other=none",
                                    "main WM_ACTIVATE WA_ACTIVE other=none", "main WM_SETFOCUS other=none"}));
    EXPECT_EQ(g_activeChanges, (std::vector<HWND>{nullptr, main}));
}

TEST_F(FocusInputTest, ATitleChangeOfTheActiveWindowTellsTheShell) {
    HWND main = Make("main", WS_VISIBLE, 0, 0, 100, 100);
    // Created without WS_VISIBLE, so it does not take the activation from "main".
    HWND other = Make("other", 0, 0, 0, 100, 100);
    g_activeChanges.clear();
    Run([&] {
        SetWindowText(other, u"Hidden");
        SetWindowText(main, u"Shown");
    });
    // Two titles changed, but only the active window's change is reported.
    EXPECT_EQ(g_activeChanges, (std::vector<HWND>{main}));
}

TEST_F(FocusInputTest, ATapActivatesByClickAndClicksTheWindowUnderThePen) {
    HWND one = Make("one", WS_VISIBLE, 0, 0, 100, 100);
    Make("button", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, one);
    Make("two", WS_VISIBLE, 120, 0, 100, 100);
    m_log.Watch({WM_ACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP});
    m_log.Clear();
    // The button starts at 10,10, so the screen point 15,16 becomes 5,6 in its own coordinates.
    // The activation goes to its top-level window "one", marked as caused by a click.
    Tap(15, 16);
    EXPECT_EQ(m_log.Lines(), (Lines{"two WM_ACTIVATE WA_INACTIVE other=one", "one WM_ACTIVATE WA_CLICKACTIVE other=two",
                                    "button WM_LBUTTONDOWN 5,6 MK_LBUTTON", "button WM_LBUTTONUP 5,6"}));
}

TEST_F(FocusInputTest, APenUpWithoutItsPenDownClicksNothing) {
    HWND main = Make("main", WS_VISIBLE, 0, 0, 100, 100);
    m_log.Watch({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE});
    m_log.Clear();
    Inject(InputEvent{InputEvent::Kind::PenUp, 10, 10});
    EXPECT_TRUE(m_log.Lines().empty());
    // The pen-down opens a screen under the pen: its pen-up does not reach the new window.
    HWND opened = nullptr;
    // The handler adds a side effect to the pen-down and returns nullopt for every message, so it
    // supplies no answer of its own.
    Handle("main", [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_LBUTTONDOWN)
            opened = CreateWindowEx(0, kClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, window, nullptr, nullptr,
                                    const_cast<char*>("opened"));
        return std::nullopt;
    });
    Inject(InputEvent{InputEvent::Kind::PenDown, 10, 10});
    // Removes the window that took the pen-down before the pen is lifted.
    Run([&] { DestroyWindow(main); });
    Inject(InputEvent{InputEvent::Kind::PenUp, 10, 10});
    EXPECT_EQ(m_log.LinesOf(WM_LBUTTONUP), Lines{});
    EXPECT_EQ(m_log.Lines(), (Lines{"main WM_LBUTTONDOWN 10,10 MK_LBUTTON"}));
    // Shows only that the handler ran. The child was destroyed together with "main".
    EXPECT_NE(opened, nullptr);
}

TEST_F(FocusInputTest, ThePenStaysWithItsWindowUntilLiftedAndSetCaptureTakesIt) {
    HWND main = Make("main", WS_VISIBLE, 0, 0, 100, 100);
    HWND left = Make("left", WS_CHILD | WS_VISIBLE, 0, 0, 50, 100, main);
    Make("right", WS_CHILD | WS_VISIBLE, 50, 0, 50, 100, main);
    m_log.Watch({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, WM_CAPTURECHANGED});
    m_log.Clear();
    Inject(InputEvent{InputEvent::Kind::PenDown, 10, 10});
    // At 70 the pen is over "right", yet the move and the lift still go to "left", with an x
    // beyond its width of 50.
    Inject(InputEvent{InputEvent::Kind::PenMove, 70, 10});
    Inject(InputEvent{InputEvent::Kind::PenUp, 70, 10});
    EXPECT_EQ(m_log.Lines(), (Lines{"left WM_LBUTTONDOWN 10,10 MK_LBUTTON", "left WM_MOUSEMOVE 70,10 MK_LBUTTON",
                                    "left WM_LBUTTONUP 70,10"}));
    m_log.Clear();
    // Capture is set before the pen touches, so even a pen-down at 60, over "right", goes to
    // "left".
    Run([&] { SetCapture(left); });
    Inject(InputEvent{InputEvent::Kind::PenDown, 60, 10});
    // Releasing in mid-stroke sends WM_CAPTURECHANGED but does not redirect the stroke: "left" got
    // the pen-down and still gets the lift.
    Run([&] { ReleaseCapture(); });
    Inject(InputEvent{InputEvent::Kind::PenUp, 60, 10});
    EXPECT_EQ(m_log.Lines(),
              (Lines{"left WM_LBUTTONDOWN 60,10 MK_LBUTTON", "left WM_CAPTURECHANGED", "left WM_LBUTTONUP 60,10"}));
}

TEST_F(FocusInputTest, DisabledWindowsGetNoInput) {
    HWND main = Make("main", WS_VISIBLE, 0, 0, 100, 100);
    m_log.Watch({WM_LBUTTONDOWN, WM_KEYDOWN, WM_ENABLE});
    m_log.Clear();
    Run([&] { EnableWindow(main, FALSE); });
    Tap(10, 10);
    Key(VK_DOWN);
    Run([&] { EnableWindow(main, TRUE); });
    Key(VK_DOWN);
    // The tap and the first key leave no line between the two WM_ENABLE entries. The single
    // key-down comes from the press after enabling.
    EXPECT_EQ(m_log.Lines(), (Lines{"main WM_ENABLE 0", "main WM_ENABLE 1", "main WM_KEYDOWN 0x28 0x1"}));
}

TEST_F(FocusInputTest, HeldKeysRepeatOnTheClockWithThePreviousStateBit) {
    Make("main", WS_VISIBLE, 0, 0, 100, 100);
    m_log.Watch({WM_KEYDOWN, WM_KEYUP});
    m_log.Clear();
    // The first key-down has only the repeat count of 1. Repeats add bit 30, for a key that was
    // already down, and the release adds bit 31 as well: 0xC0000001.
    Key(VK_DOWN, 750);
    // 500 ms to the first repeat, then every 100 ms: repeats at 500, 600 and 700.
    EXPECT_EQ(m_log.Lines(),
              (Lines{"main WM_KEYDOWN 0x28 0x1", "main WM_KEYDOWN 0x28 0x40000001", "main WM_KEYDOWN 0x28 0x40000001",
                     "main WM_KEYDOWN 0x28 0x40000001", "main WM_KEYUP 0x28 0xC0000001"}));
    // The high bit marks a held key and makes the value negative, so zero or more means released.
    Run([&] { EXPECT_GE(GetKeyState(VK_DOWN), 0); });
}

TEST_F(FocusInputTest, TranslateMessageMakesCharactersOfDigitsLettersAndEditingKeys) {
    Make("main", WS_VISIBLE, 0, 0, 100, 100);
    m_log.Watch({WM_CHAR});
    m_log.Clear();
    // Seven keys give six characters, because the Up arrow has none. Without Shift, 'Q' arrives as
    // lowercase 0x71.
    for (UINT key :
         {UINT{'7'}, UINT{VK_NUMPAD0 + 3}, UINT{'Q'}, UINT{VK_SPACE}, UINT{VK_BACK}, UINT{VK_RETURN}, UINT{VK_UP}})
        Key(key);
    // Shift goes down and up in separate events so that it is held around the key between them.
    // That turns the same key into 0x51, and Shift itself produces no character.
    Inject(InputEvent{InputEvent::Kind::KeyDown, 0, 0, VK_SHIFT});
    Key('Q');
    Inject(InputEvent{InputEvent::Kind::KeyUp, 0, 0, VK_SHIFT});
    EXPECT_EQ(m_log.Lines(),
              (Lines{"main WM_CHAR 0x37 0x1", "main WM_CHAR 0x33 0x1", "main WM_CHAR 0x71 0x1", "main WM_CHAR 0x20 0x1",
                     "main WM_CHAR 0x8 0x1", "main WM_CHAR 0xD 0x1", "main WM_CHAR 0x51 0x1"}));
}

std::vector<std::pair<UINT, UINT>> g_filtered;
// Notes every key before deciding, so the log also shows those let through. Returning true takes
// the key away from the focus window.
bool TakeSoftKeys(UINT message, UINT key, LPARAM) {
    g_filtered.emplace_back(message, key);
    return key == VK_TSOFT1;
}

TEST_F(FocusInputTest, TheShellFiltersKeysBeforeTheFocusGetsThem) {
    Make("main", WS_VISIBLE, 0, 0, 100, 100);
    g_filtered.clear();
    // A new set of hooks with only the filter filled in; the recorder from SetUp is not carried
    // over.
    ShellHooks hooks;
    hooks.filterKey = &TakeSoftKeys;
    SetShellHooks(hooks);
    m_log.Watch({WM_KEYDOWN, WM_KEYUP});
    m_log.Clear();
    Key(VK_TSOFT1);
    Key(VK_RETURN);
    // Neither the press nor the release of the soft key reaches the window, while the filter saw
    // both halves of both keys.
    EXPECT_EQ(m_log.Lines(), (Lines{"main WM_KEYDOWN 0xD 0x1", "main WM_KEYUP 0xD 0xC0000001"}));
    EXPECT_EQ(g_filtered,
              (std::vector<std::pair<UINT, UINT>>{
                  {WM_KEYDOWN, VK_TSOFT1}, {WM_KEYUP, VK_TSOFT1}, {WM_KEYDOWN, VK_RETURN}, {WM_KEYUP, VK_RETURN}}));
}

TEST_F(FocusInputTest, CloseFromTheHostClosesTheMainWindow) {
    Make("main", WS_VISIBLE, 0, 0, 100, 100);
    // Made later, so it is the active window, yet the close request must go to the first one.
    Make("second", WS_VISIBLE, 0, 0, 100, 100);
    m_log.Watch({WM_CLOSE, WM_DESTROY});
    m_log.Clear();
    Inject(InputEvent{InputEvent::Kind::Close});
    // WM_DESTROY follows because the default handling of WM_CLOSE destroys the window.
    EXPECT_EQ(m_log.Lines(), (Lines{"main WM_CLOSE", "main WM_DESTROY"}));
}

std::vector<std::pair<int, int>> g_screens;
void RecordScreen(int width, int height) {
    g_screens.emplace_back(width, height);
}

TEST_F(FocusInputTest, RotationTurnsTheScreenTellsTheShellAndEveryTopLevelWindow) {
    Make("one", WS_VISIBLE, 0, 0, 100, 100);
    Make("two", WS_VISIBLE, 0, 0, 100, 100);
    g_screens.clear();
    ShellHooks hooks;
    hooks.screenChanged = &RecordScreen;
    SetShellHooks(hooks);
    m_log.Watch({WM_SETTINGCHANGE, WM_PAINT});
    m_log.Clear();
    // The screen turns from 240 by 320 to 320 by 240. The system metric, the presented image and
    // the hook must all agree on the new size.
    Inject(InputEvent{InputEvent::Kind::Rotate});
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
    EXPECT_EQ(m_backend->PresentedImage().Width(), 320);
    EXPECT_EQ(g_screens, (std::vector<std::pair<int, int>>{{320, 240}}));
    // Windows are told from the top of the stacking order down, so the one made last comes first.
    // Painting follows the same order.
    EXPECT_EQ(m_log.LinesOf(WM_SETTINGCHANGE), (Lines{"two WM_SETTINGCHANGE 0x2F", "one WM_SETTINGCHANGE 0x2F"}));
    EXPECT_EQ(m_log.LinesOf(WM_PAINT), (Lines{"two WM_PAINT", "one WM_PAINT"}));
    RECT work{};
    Run([&] { SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0); });
    // The work area follows the new size: full width, with 26 rows kept free at the top and 26 at
    // the bottom, since 240 - 26 = 214.
    EXPECT_EQ((std::vector<LONG>{work.left, work.top, work.right, work.bottom}), (std::vector<LONG>{0, 26, 320, 214}));
    // A second turn goes back to the first orientation, so the screen ends as it began.
    Inject(InputEvent{InputEvent::Kind::Rotate});
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 240);
}

}  // namespace
}  // namespace user_test
