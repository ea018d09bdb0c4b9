// The screen pattern on a small screen of the test's own: full screen under the navigation bar
// with its menu bar, a greyed menu-bar button that a tap cannot press, the command the screen
// ends with, and the failure result when its menu bar cannot be made.
#include <gtest/gtest.h>

#include "core/CScreen.h"
#include "core/EnableMenuBarButton.h"
#include "platform/Windows.h"
#include "resources/ResourceIds.h"
#include "tests/support/ProgramEnd.h"
#include "tests/support/TemporaryDevice.h"
#include "tests/support/UiDriver.h"

using namespace wce;

namespace {

constexpr UINT kMissingMenuBar = 9999;

// OK and Cancel, OK greyed from the start.
class GreyedOkScreen : public CScreen {
public:
    explicit GreyedOkScreen(UINT menuBar) : m_menuBarId(menuBar) { s_live = this; }
    ~GreyedOkScreen() override { s_live = nullptr; }
    int Run(HWND owner, HINSTANCE instance) override {
        return RunDialog(owner, instance, IDD_TEXT_SCREEN, GreyedOkProc);
    }

private:
    static INT_PTR GreyedOkProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
        GreyedOkScreen* screen = s_live;
        switch (message) {
            case WM_INITDIALOG:
                if (screen->SetUpScreen(dialog, screen->m_menuBarId)) {
                    EnableMenuBarButton(dialog, IDOK, false);
                }
                return TRUE;
            case WM_COMMAND:
                screen->EndScreen(LOWORD(wParam));
                return TRUE;
            default:
                return FALSE;
        }
    }

    UINT m_menuBarId;
    static GreyedOkScreen* s_live;
};
GreyedOkScreen* GreyedOkScreen::s_live = nullptr;

class ScreenPatternTest : public testing::Test {
protected:
    void Start(UINT menuBar) {
        ASSERT_TRUE(m_ui.Start([menuBar](HINSTANCE instance) {
            // A window that has no menu bar is left alone.
            EnableMenuBarButton(nullptr, IDOK, false);
            GreyedOkScreen screen(menuBar);
            return screen.Run(nullptr, instance);
        }));
    }

    TemporaryDevice m_device;
    UiDriver m_ui;
};

TEST_F(ScreenPatternTest, AGreyedButtonCannotBePressedAndTheOtherEndsTheScreen) {
    Start(IDR_OK_CANCEL_MENUBAR);
    HWND dialog = m_ui.ActiveDialog();
    ASSERT_NE(dialog, nullptr);
    RECT place{};
    GetWindowRect(dialog, &place);
    EXPECT_EQ(place.top, 26);
    EXPECT_EQ(place.bottom - place.top, 268);
    EXPECT_EQ(place.right - place.left, 240);
    auto bar = m_ui.MenuBar();
    ASSERT_TRUE(bar.has_value());
    ASSERT_EQ(bar->buttons.size(), 2u);
    EXPECT_FALSE(bar->buttons[0].enabled);
    EXPECT_TRUE(bar->buttons[1].enabled);
    ASSERT_TRUE(m_ui.Tap(bar->buttons[0].rect));
    ASSERT_TRUE(m_ui.SoftKey1());
    EXPECT_EQ(m_ui.ActiveDialog(), dialog) << "a greyed OK does nothing";
    TapMenuBarButton(m_ui, 1);
    ASSERT_TRUE(WaitForProgramEnd(m_ui));
    EXPECT_EQ(m_ui.ExitCode(), static_cast<int>(IDM_NEW_SEARCH));
}

TEST_F(ScreenPatternTest, AMenuBarThatCannotBeMadeEndsTheScreenAtOnceWithTheError) {
    ASSERT_TRUE(m_ui.Start([](HINSTANCE instance) {
        GreyedOkScreen screen(kMissingMenuBar);
        return screen.Run(nullptr, instance);
    }) || !m_ui.Running());
    ASSERT_TRUE(WaitForProgramEnd(m_ui));
    // The platform's error in failure-code form: 0x8007 and the missing resource's code.
    EXPECT_EQ(static_cast<unsigned>(m_ui.ExitCode()),
              0x80070000u | static_cast<unsigned>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

}  // namespace
