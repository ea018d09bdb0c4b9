// The hardware Back key: told to the owner as WM_HOTKEY on press and on release when its bar asks,
// handed to the focus as VK_BACK when the owner gives it back, and otherwise navigating back to
// the previous program until ours is brought to the front again.
#include "tests/shell/ShellFixture.h"
#include "tests/shell/ShellResources.h"

namespace wce::shelltest {
namespace {

class BackKeyTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_owner = MakeWindow(u"Nerika");
        m_focus = MakeFocusChild(m_owner);
        m_bar = MakeMenuBar(m_owner, kTitleBar);
    }
    void Override(WORD flags) {
        Ui([&] {
            SendMessage(m_bar, SHCMBM_OVERRIDEKEY, VK_TBACK, MAKELPARAM(SHMBOF_NODEFAULT | SHMBOF_NOTIFY, flags));
        });
    }
    // The messages of one kind that a window received, in order.
    std::vector<Received> Of(HWND window, UINT message) {
        std::vector<Received> found;
        for (const Received& entry : Messages().All()) {
            if (entry.window == window && entry.message == message)
                found.push_back(entry);
        }
        return found;
    }

    HWND m_owner = nullptr;
    HWND m_focus = nullptr;
    HWND m_bar = nullptr;
};

TEST_F(BackKeyTest, OverrideTellsTheOwnerOfPressAndReleaseAndDoesNothingElse) {
    Override(SHMBOF_NODEFAULT | SHMBOF_NOTIFY);
    Press(VK_TBACK);
    auto hotkeys = Of(m_owner, WM_HOTKEY);
    ASSERT_EQ(hotkeys.size(), 1u);
    EXPECT_EQ(hotkeys[0].lParam, MAKELPARAM(0, VK_TBACK));
    Release(VK_TBACK);
    hotkeys = Of(m_owner, WM_HOTKEY);
    ASSERT_EQ(hotkeys.size(), 2u);
    EXPECT_EQ(hotkeys[1].lParam, MAKELPARAM(MOD_KEYUP, VK_TBACK));
    EXPECT_TRUE(Of(m_focus, WM_KEYDOWN).empty());
    EXPECT_TRUE(Of(m_focus, WM_KEYUP).empty());
    EXPECT_EQ(Active(), m_owner);
    EXPECT_TRUE(Navigation().showsProgram);
}

TEST_F(BackKeyTest, NotifyWithoutNoDefaultTellsTheOwnerAndNavigatesBack) {
    Override(SHMBOF_NOTIFY);
    Key(VK_TBACK);
    EXPECT_EQ(Of(m_owner, WM_HOTKEY).size(), 2u);
    EXPECT_EQ(Active(), nullptr);
}

TEST_F(BackKeyTest, WithoutOverrideBackNavigatesBackUntilTheProgramReturns) {
    Press(VK_TBACK);
    EXPECT_EQ(Active(), m_owner);  // the default waits for the release
    Release(VK_TBACK);
    EXPECT_TRUE(Of(m_owner, WM_HOTKEY).empty());
    const auto activations = Of(m_owner, WM_ACTIVATE);
    ASSERT_FALSE(activations.empty());
    EXPECT_EQ(LOWORD(activations.back().wParam), WA_INACTIVE);
    EXPECT_EQ(Active(), nullptr);
    NavigationBarView navigation = Navigation();
    EXPECT_FALSE(navigation.showsProgram);
    EXPECT_EQ(navigation.text, u"Start");
    // Soft keys belong to no bar meanwhile.
    Key(VK_TSOFT1);
    EXPECT_TRUE(Commands().empty());

    Inject(InputEvent::Kind::ReturnApp);
    EXPECT_EQ(Active(), m_owner);
    navigation = Navigation();
    EXPECT_TRUE(navigation.showsProgram);
    EXPECT_EQ(navigation.text, u"Nerika");
    Key(VK_TSOFT1);
    EXPECT_EQ(Commands(), std::vector<UINT>{kSearch});
}

TEST_F(BackKeyTest, SendBackToFocusWindowDeletesInTheFocusedField) {
    Override(SHMBOF_NODEFAULT | SHMBOF_NOTIFY);
    BackToFocus() = true;
    Key(VK_TBACK);
    const auto downs = Of(m_focus, WM_KEYDOWN);
    const auto ups = Of(m_focus, WM_KEYUP);
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(downs[0].wParam, VK_BACK);
    EXPECT_EQ(ups[0].wParam, VK_BACK);
    // The message loop turns the press into the character an edit field deletes with.
    const auto chars = Of(m_focus, WM_CHAR);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>(u'\b'));
    EXPECT_EQ(Active(), m_owner);
}

TEST_F(BackKeyTest, WindowWithoutABarGetsBackAsAKey) {
    Ui([&] { DestroyWindow(m_bar); });
    Key(VK_TBACK);
    EXPECT_EQ(Of(m_focus, WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(Active(), m_owner);
}

}  // namespace
}  // namespace wce::shelltest
