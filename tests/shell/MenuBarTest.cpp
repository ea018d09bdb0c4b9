// Menu bars as a user meets them: the buttons a resource gives, soft keys and taps that reach the
// owner as commands, greyed buttons that do nothing, two bars on one window of which only the
// shown one takes the keys, and the bar going with its owner.
#include "platform/gdi/Gdi.h"
#include "platform/shell/internal/ShellLook.h"
#include "tests/shell/ShellFixture.h"
#include "tests/shell/ShellResources.h"

namespace wce::shelltest {
namespace {

using MenuBarTest = ShellTest;

constexpr RECT kLeftButton{0, 294, 120, 320};
constexpr RECT kRightButton{120, 294, 240, 320};

TEST_F(MenuBarTest, ResourceGivesTheButtonsAtTheBottomOfTheScreen) {
    HWND owner = MakeWindow(u"Nerika");
    HWND bar = MakeMenuBar(owner, kTitleBar);
    ASSERT_NE(bar, nullptr);
    const auto view = Bar(bar);
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->owner, owner);
    EXPECT_TRUE(view->shown);
    EXPECT_TRUE(SameRect(view->rect, RECT{0, 294, 240, 320}));
    ASSERT_EQ(view->buttons.size(), 2u);
    EXPECT_EQ(view->buttons[0].text, u"Search");
    EXPECT_EQ(view->buttons[0].command, kSearch);
    EXPECT_FALSE(view->buttons[0].popup);
    EXPECT_EQ(view->buttons[1].text, u"Menu");
    EXPECT_TRUE(view->buttons[1].popup);
    EXPECT_TRUE(SameRect(view->buttons[0].rect, kLeftButton));
    EXPECT_TRUE(SameRect(view->buttons[1].rect, kRightButton));
    // On the screen: the bar's band, with the captions in white over it.
    EXPECT_EQ(Pixel(2, 294), PixelFromColor(shell_look::kMenuBarTop));
    EXPECT_GT(CountPixels(kLeftButton, shell_look::kMenuBarText), 20);
    EXPECT_GT(CountPixels(kRightButton, shell_look::kMenuBarText), 20);
    EXPECT_EQ(UiGet<HWND>([&] { return SHFindMenuBar(owner); }), bar);
}

TEST_F(MenuBarTest, MenuResourceMakesAButtonOfEachTopLevelItem) {
    HWND owner = MakeWindow(u"Nerika");
    HWND bar = MakeMenuBar(owner, kMenuForBar, SHCMBF_HMENU);
    ASSERT_NE(bar, nullptr);
    const auto view = Bar(bar);
    ASSERT_TRUE(view.has_value());
    ASSERT_EQ(view->buttons.size(), 2u);
    EXPECT_EQ(view->buttons[0].text, u"Done");
    EXPECT_EQ(view->buttons[0].command, kDone);
    EXPECT_EQ(view->buttons[1].text, u"Edit");
    EXPECT_TRUE(view->buttons[1].popup);
    Key(VK_TSOFT1);
    EXPECT_EQ(Commands(), std::vector<UINT>{kDone});
}

TEST_F(MenuBarTest, MissingResourceOrOwnerFailsWithTheReason) {
    HWND owner = MakeWindow(u"Nerika");
    struct Case {
        HWND owner;
        UINT resource;
        DWORD error;
    };
    const Case cases[] = {
        {owner, 999, static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND)},
        {reinterpret_cast<HWND>(0x1234), kTitleBar, static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE)},
    };
    for (const Case& c : cases) {
        const auto [made, error, filled] = UiGet<std::tuple<BOOL, DWORD, HWND>>([&] {
            SHMENUBARINFO info{};
            info.cbSize = sizeof(info);
            info.hwndParent = c.owner;
            info.nToolBarId = c.resource;
            info.hInstRes = Module();
            info.hwndMB = reinterpret_cast<HWND>(0x99);
            SetLastError(0);
            const BOOL result = SHCreateMenuBar(&info);
            return std::tuple<BOOL, DWORD, HWND>{result, GetLastError(), info.hwndMB};
        });
        EXPECT_FALSE(made) << c.resource;
        EXPECT_EQ(error, c.error) << c.resource;
        EXPECT_EQ(filled, nullptr) << c.resource;
    }
    EXPECT_EQ(UiGet<HWND>([&] { return SHFindMenuBar(owner); }), nullptr);
}

TEST_F(MenuBarTest, SoftKeysAndTapsSendTheButtonsCommandsToTheOwner) {
    HWND owner = MakeWindow(u"Nerika");
    HWND focus = MakeFocusChild(owner);
    MakeMenuBar(owner, kTwoCommands);
    struct Case {
        const char* name;
        std::function<void()> act;
        UINT command;
    };
    const Case cases[] = {
        {"F1", [&] { Key(VK_TSOFT1); }, kNewSearch},
        {"F2", [&] { Key(VK_TSOFT2); }, kBack},
        {"tap left", [&] { Tap(kLeftButton); }, kNewSearch},
        {"tap right", [&] { Tap(kRightButton); }, kBack},
    };
    for (const Case& c : cases) {
        Messages().Clear();
        c.act();
        const auto all = Messages().All();
        EXPECT_EQ(Commands(), std::vector<UINT>{c.command}) << c.name;
        for (const Received& entry : all) {
            // The soft keys are the shell's: the focus never sees them.
            EXPECT_FALSE(entry.window == focus && (entry.message == WM_KEYDOWN || entry.message == WM_KEYUP)) << c.name;
        }
    }
    // A pen lifted off the button presses nothing.
    PenDown(60, 300);
    PenUp(60, 200);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuBarTest, GreyedButtonIsDrawnGreyAndDoesNothing) {
    HWND owner = MakeWindow(u"Nerika");
    HWND bar = MakeMenuBar(owner, kTwoCommands);
    const int whiteBefore = CountPixels(kLeftButton, shell_look::kMenuBarText);
    ASSERT_GT(whiteBefore, 20);
    EXPECT_TRUE(UiGet<LRESULT>([&] { return SendMessage(bar, TB_ENABLEBUTTON, kNewSearch, MAKELONG(FALSE, 0)); }));
    EXPECT_FALSE(UiGet<LRESULT>([&] { return SendMessage(bar, TB_ISBUTTONENABLED, kNewSearch, 0); }));
    EXPECT_FALSE(Bar(bar)->buttons[0].enabled);
    EXPECT_EQ(CountPixels(kLeftButton, shell_look::kMenuBarText), 0);
    EXPECT_GT(CountPixels(kLeftButton, shell_look::kMenuBarGrayText), 20);
    Key(VK_TSOFT1);
    Tap(kLeftButton);
    EXPECT_TRUE(Commands().empty());
    // The other button still works, and the greyed one comes back when enabled.
    Key(VK_TSOFT2);
    EXPECT_EQ(Commands(), std::vector<UINT>{kBack});
    UiGet<LRESULT>([&] { return SendMessage(bar, TB_ENABLEBUTTON, kNewSearch, MAKELONG(TRUE, 0)); });
    EXPECT_EQ(CountPixels(kLeftButton, shell_look::kMenuBarText), whiteBefore);
    Key(VK_TSOFT1);
    EXPECT_EQ(Commands(), std::vector<UINT>{kNewSearch});
    // An unknown command changes nothing.
    EXPECT_FALSE(UiGet<LRESULT>([&] { return SendMessage(bar, TB_ENABLEBUTTON, 12345, MAKELONG(FALSE, 0)); }));
}

TEST_F(MenuBarTest, OfTwoBarsOnOneWindowOnlyTheShownOneTakesTheKeys) {
    HWND owner = MakeWindow(u"Nerika");
    HWND title = MakeMenuBar(owner, kTitleBar);
    HWND grid = MakeMenuBar(owner, kGridBar, SHCMBF_HIDDEN);
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(Bar(grid)->shown);
    // Each bar tells the owner of Back; only the shown one is asked.
    Ui([&] {
        for (HWND bar : {title, grid})
            SendMessage(bar, SHCMBM_OVERRIDEKEY, VK_TBACK,
                        MAKELPARAM(SHMBOF_NODEFAULT | SHMBOF_NOTIFY, SHMBOF_NODEFAULT | SHMBOF_NOTIFY));
    });
    Key(VK_TSOFT1);
    EXPECT_EQ(Commands(), std::vector<UINT>{kSearch});
    EXPECT_EQ(UiGet<HWND>([&] { return SHFindMenuBar(owner); }), title);

    // The main screen's switch to its grid face.
    Ui([&] {
        ShowWindow(grid, SW_SHOW);
        ShowWindow(title, SW_HIDE);
    });
    EXPECT_EQ(Active(), owner);
    EXPECT_EQ(UiGet<HWND>([&] { return SHFindMenuBar(owner); }), grid);
    Key(VK_TSOFT1);
    EXPECT_EQ(Commands(), std::vector<UINT>{kSelect});
    Key(VK_TBACK);
    EXPECT_EQ(Messages().Take(WM_HOTKEY).size(), 2u);  // one press, one release: from one bar
    Key(VK_TSOFT2);
    const auto popup = OpenPopup();
    ASSERT_TRUE(popup.has_value());
    EXPECT_EQ(popup->bar, grid);
    EXPECT_EQ(popup->levels[0].items[2].text, u"Options");
}

TEST_F(MenuBarTest, BarGoesWithItsOwner) {
    HWND owner = MakeWindow(u"Nerika");
    HWND bar = MakeMenuBar(owner, kTitleBar);
    ASSERT_TRUE(UiGet<BOOL>([&] { return IsWindow(bar); }));
    Ui([&] { DestroyWindow(owner); });
    EXPECT_FALSE(UiGet<BOOL>([&] { return IsWindow(bar); }));
    EXPECT_FALSE(Bar(bar).has_value());
    // With the bar gone, the soft keys are nobody's.
    Key(VK_TSOFT1);
    EXPECT_TRUE(Commands().empty());
}

}  // namespace
}  // namespace wce::shelltest
