// The screen's frame: the navigation bar with the active window's title, the work area under it,
// full-screen dialogs above the menu bar, the input panel, and all of it following the screen
// when it turns.
#include "platform/gdi/Gdi.h"
#include "platform/shell/internal/ShellLook.h"
#include "platform/shell/internal/ShellSetup.h"
#include "platform/user/internal/ShellHooks.h"
#include "tests/shell/ShellFixture.h"
#include "tests/shell/ShellResources.h"

namespace wce::shelltest {
namespace {

using ScreenTest = ShellTest;

// The tests wrap this helper in UiGet, so GetWindowRect runs on the UI thread. A call that writes
// nothing gives the zeroed rectangle.
RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

TEST_F(ScreenTest, NavigationBarShowsTheActiveWindowsTitle) {
    const RECT band{0, 0, 240, 26};
    EXPECT_TRUE(SameRect(Navigation().rect, band));
    HWND main = MakeWindow(u"Nerika");
    EXPECT_EQ(Navigation().text, u"Nerika");
    EXPECT_TRUE(Navigation().showsProgram);
    EXPECT_EQ(Pixel(100, 0), PixelFromColor(shell_look::kNavigationTop));
    // The ink of the short title is the yardstick: the longer one below must draw more pixels of
    // the text colour.
    const int titleInk = CountPixels(band, shell_look::kNavigationText);
    EXPECT_GT(titleInk, 20);
    // A second window in front, then a new title for it, then back to the first.
    HWND options = MakeWindow(u"Options and more");
    EXPECT_EQ(Navigation().text, u"Options and more");
    EXPECT_GT(CountPixels(band, shell_look::kNavigationText), titleInk);
    Ui([&] { SetWindowText(options, u"Dic Selection"); });
    EXPECT_EQ(Navigation().text, u"Dic Selection");
    // With the front window gone, activation falls back to main and the bar has to take up its
    // title again.
    Ui([&] { DestroyWindow(options); });
    EXPECT_EQ(Active(), main);
    EXPECT_EQ(Navigation().text, u"Nerika");
}

TEST_F(ScreenTest, WorkAreaIsTheScreenUnderTheNavigationBar) {
    const RECT area = UiGet<RECT>(&GetWorkArea);
    EXPECT_TRUE(SameRect(area, RECT{0, 26, 240, 320}));
    HWND main = MakeWindow(u"Nerika");
    // MakeWindow passes CW_USEDEFAULT for place and size, so this rectangle is the one chosen for
    // the window: the whole work area.
    const RECT rect = UiGet<RECT>([&] { return WindowRect(main); });
    EXPECT_TRUE(SameRect(rect, area));
    // The main window's content rule: the screen height less twice its top leaves the menu bar.
    EXPECT_EQ(320 - 2 * rect.top, 268);
}

TEST_F(ScreenTest, InitDialogMakesTheWindowFullScreenAboveTheMenuBar) {
    HWND dialog = MakeWindow(u"Stroke Count");
    // The rectangle is read in the same UI task as the call, so both results belong to one moment.
    // Its bottom, 294, is 320 less the menu bar's 26 rows.
    const auto [done, rect] = UiGet<std::pair<BOOL, RECT>>([&] {
        SHINITDLGINFO info{SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
        const BOOL result = SHInitDialog(&info);
        return std::pair<BOOL, RECT>{result, WindowRect(dialog)};
    });
    EXPECT_TRUE(done);
    EXPECT_TRUE(SameRect(rect, RECT{0, 26, 240, 294}));
    EXPECT_FALSE(UiGet<BOOL>([] {
        SHINITDLGINFO info{SHIDIM_FLAGS, reinterpret_cast<HWND>(0x4321), SHIDIF_SIZEDLGFULLSCREEN};
        return SHInitDialog(&info);
    }));
}

TEST_F(ScreenTest, InputPanelTakesItsHeightOffTheWorkAreaAndTellsTheWindows) {
    MakeWindow(u"Nerika");
    Messages().Clear();
    // A toggle, so the test relies on the panel being down at the start. The inbox was emptied
    // just before, so the one change counted below comes from this step.
    Ui([] { ToggleInputPanel(); });
    EXPECT_TRUE(UiGet<bool>(&IsInputPanelUp));
    EXPECT_TRUE(SameRect(UiGet<RECT>(&GetWorkArea), RECT{0, 26, 240, 240}));
    auto changes = Messages().Take(WM_SETTINGCHANGE);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].wParam, SPI_SETSIPINFO);
    // The work area gives up 80 rows, 320 to 240, yet the panel's face is found at row 230. The
    // area's new bottom is therefore not the panel's top edge.
    EXPECT_EQ(Pixel(120, 230), PixelFromColor(shell_look::kInputPanelFace));
    // A full-screen dialog lowers it again.
    HWND dialog = MakeWindow(u"Term");
    Ui([&] {
        SHINITDLGINFO info{SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
        SHInitDialog(&info);
    });
    EXPECT_FALSE(UiGet<bool>(&IsInputPanelUp));
    EXPECT_TRUE(SameRect(UiGet<RECT>(&GetWorkArea), RECT{0, 26, 240, 320}));
    // Two windows record by now, so the test asks only that a change was told, not how many times.
    changes = Messages().Take(WM_SETTINGCHANGE);
    EXPECT_FALSE(changes.empty());
}

TEST_F(ScreenTest, TurningTheScreenMovesTheBarsAndResizesFullScreenWindows) {
    HWND main = MakeWindow(u"Nerika");
    HWND bar = MakeMenuBar(main, kTitleBar);
    HWND dialog = MakeWindow(u"Options");
    HWND dialogBar = MakeMenuBar(dialog, kTwoCommands);
    Ui([&] {
        SHINITDLGINFO info{SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN};
        SHInitDialog(&info);
    });
    // Inject returns once the backend is idle, so the new layout can be read straight away.
    Inject(InputEvent::Kind::Rotate);
    struct Case {
        const char* name;
        HWND window;
        RECT rect;
    };
    // On the turned screen of 320 by 240 the menu bars start at 240 - 26 = 214. The dialog stops
    // there because SHInitDialog made it full screen above the bar, while the main window keeps
    // the whole work area down to 240.
    const Case landscape[] = {
        {"navigation bar", Navigation().window, {0, 0, 320, 26}},
        {"main window", main, {0, 26, 320, 240}},
        {"main bar", bar, {0, 214, 320, 240}},
        {"dialog", dialog, {0, 26, 320, 214}},
        {"dialog bar", dialogBar, {0, 214, 320, 240}},
    };
    for (const Case& c : landscape) {
        const RECT rect = UiGet<RECT>([&] { return WindowRect(c.window); });
        EXPECT_TRUE(SameRect(rect, c.rect))
            << c.name << " " << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
    }
    EXPECT_TRUE(SameRect(UiGet<RECT>(&GetWorkArea), RECT{0, 26, 320, 240}));
    // The dialog's bar is in front and still works; its buttons span the wider bar.
    const auto view = Bar(dialogBar);
    ASSERT_TRUE(view.has_value());
    EXPECT_TRUE(SameRect(view->buttons[1].rect, RECT{160, 214, 320, 240}));
    EXPECT_GT(CountPixels(view->buttons[1].rect, shell_look::kMenuBarText), 20);
    Tap(view->buttons[1].rect);
    EXPECT_EQ(Commands(), std::vector<UINT>{kBack});

    // The second turn goes back to portrait. The backend serves the whole test binary, so the
    // tests that follow need the screen 240 by 320 again.
    Inject(InputEvent::Kind::Rotate);
    EXPECT_TRUE(SameRect(UiGet<RECT>([&] { return WindowRect(dialog); }), RECT{0, 26, 240, 294}));
    EXPECT_TRUE(SameRect(UiGet<RECT>([&] { return WindowRect(bar); }), RECT{0, 294, 240, 320}));
}

}  // namespace
}  // namespace wce::shelltest
