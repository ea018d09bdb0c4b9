// A menu bar's popup as a user drives it: it opens upwards from its button, by the stylus or by
// the soft key with Up/Down/Enter, Left/Right for its cascading submenu; Back or a tap outside
// closes it; greyed items cannot be chosen; and its owner stays active all along.
#include "platform/gdi/Gdi.h"
#include "tests/shell/ShellFixture.h"
#include "tests/shell/ShellResources.h"

namespace wce::shelltest {
namespace {

constexpr RECT kMenuButton{120, 294, 240, 320};

class PopupMenuTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_owner = MakeWindow(u"Nerika");
        m_focus = MakeFocusChild(m_owner);
    }

    std::vector<std::u16string> Texts(const PopupLevelView& level) {
        std::vector<std::u16string> texts;
        for (const PopupItemView& item : level.items)
            texts.push_back(item.separator ? u"-" : item.text);
        return texts;
    }
    int SelectedItem(int level) {
        const auto popup = OpenPopup();
        if (!popup || static_cast<int>(popup->levels.size()) <= level)
            return -2;
        const auto& items = popup->levels[static_cast<std::size_t>(level)].items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].selected)
                return static_cast<int>(i);
        }
        return -1;
    }
    // Keys that reached the focus window: none may while the popup has them.
    int KeysAtFocus() {
        int keys = 0;
        for (const Received& entry : Messages().All()) {
            if (entry.window == m_focus && (entry.message == WM_KEYDOWN || entry.message == WM_KEYUP))
                ++keys;
        }
        return keys;
    }
    int Deactivations() {
        int count = 0;
        for (const Received& entry : Messages().All()) {
            if (entry.window == m_owner && entry.message == WM_ACTIVATE && LOWORD(entry.wParam) == WA_INACTIVE)
                ++count;
        }
        return count;
    }

    HWND m_owner = nullptr;
    HWND m_focus = nullptr;
};

TEST_F(PopupMenuTest, TapOpensThePopupUpwardsAndATapOnAnItemChoosesIt) {
    MakeMenuBar(m_owner, kTitleBar);
    Tap(kMenuButton);
    const auto popup = OpenPopup();
    ASSERT_TRUE(popup.has_value());
    ASSERT_EQ(popup->levels.size(), 1u);
    const PopupLevelView& level = popup->levels[0];
    EXPECT_EQ(Texts(level), (std::vector<std::u16string>{u"About", u"-", u"Select Dics", u"Options"}));
    EXPECT_EQ(level.rect.bottom, 294);  // sits on the bar
    EXPECT_EQ(level.rect.right, 240);   // the right button's popup ends at its right edge
    EXPECT_EQ(SelectedItem(0), -1);     // the stylus selects nothing yet
    // What the user sees: the popup's face, black text on it.
    EXPECT_EQ(Pixel(level.rect.left + 3, level.rect.top + 3), PixelFromColor(GetSysColor(COLOR_MENU)));
    EXPECT_GT(CountPixels(level.items[3].rect, GetSysColor(COLOR_MENUTEXT)), 10);
    EXPECT_TRUE(Commands().empty());

    // Pen down highlights the item, pen up chooses it.
    const RECT options = level.items[3].rect;
    PenDown((options.left + options.right) / 2, (options.top + options.bottom) / 2);
    EXPECT_EQ(SelectedItem(0), 3);
    EXPECT_GT(CountPixels(options, GetSysColor(COLOR_HIGHLIGHT)), 50);
    PenUp((options.left + options.right) / 2, (options.top + options.bottom) / 2);
    EXPECT_FALSE(OpenPopup().has_value());
    EXPECT_EQ(Commands(), std::vector<UINT>{kOptions});
    EXPECT_EQ(Deactivations(), 0);
    EXPECT_EQ(Active(), m_owner);
}

TEST_F(PopupMenuTest, TapOutsideOrOnItsButtonClosesItWithoutACommand) {
    MakeMenuBar(m_owner, kTitleBar);
    struct Case {
        const char* name;
        POINT tap;
    };
    const Case cases[] = {{"above", {60, 60}}, {"on the other button", {60, 307}}, {"on its button", {180, 307}}};
    for (const Case& c : cases) {
        Tap(kMenuButton);
        ASSERT_TRUE(OpenPopup().has_value()) << c.name;
        Messages().Clear();
        Tap(c.tap.x, c.tap.y);
        EXPECT_FALSE(OpenPopup().has_value()) << c.name;
        EXPECT_TRUE(Commands().empty()) << c.name;
        const auto pens = Messages().Take(WM_LBUTTONDOWN);
        EXPECT_TRUE(pens.empty()) << c.name;  // the closing tap reaches nothing under it
    }
}

TEST_F(PopupMenuTest, SoftKeyOpensItAndTheArrowsAndEnterChoose) {
    MakeMenuBar(m_owner, kTitleBar);
    Key(VK_TSOFT2);
    ASSERT_TRUE(OpenPopup().has_value());
    EXPECT_EQ(SelectedItem(0), 0);  // by key the first item is selected
    struct Step {
        UINT key;
        int selected;
    };
    // Down passes over the separator; the selection wraps at both ends.
    const Step steps[] = {{VK_DOWN, 2}, {VK_DOWN, 3}, {VK_DOWN, 0}, {VK_UP, 3}, {VK_UP, 2}};
    for (const Step& step : steps) {
        Key(step.key);
        EXPECT_EQ(SelectedItem(0), step.selected) << step.key;
    }
    Key(VK_RETURN);
    EXPECT_FALSE(OpenPopup().has_value());
    EXPECT_EQ(Commands(), std::vector<UINT>{kSelectDics});
    EXPECT_EQ(KeysAtFocus(), 0);
    // The same soft key again closes it.
    Key(VK_TSOFT2);
    ASSERT_TRUE(OpenPopup().has_value());
    Key(VK_TSOFT2);
    EXPECT_FALSE(OpenPopup().has_value());
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Deactivations(), 0);
}

TEST_F(PopupMenuTest, BackClosesThePopupAndIsNotTakenFurther) {
    HWND bar = MakeMenuBar(m_owner, kTitleBar);
    Ui([&] {
        SendMessage(bar, SHCMBM_OVERRIDEKEY, VK_TBACK,
                    MAKELPARAM(SHMBOF_NODEFAULT | SHMBOF_NOTIFY, SHMBOF_NODEFAULT | SHMBOF_NOTIFY));
    });
    Key(VK_TSOFT2);
    ASSERT_TRUE(OpenPopup().has_value());
    Messages().Clear();
    Key(VK_TBACK);
    EXPECT_FALSE(OpenPopup().has_value());
    EXPECT_TRUE(Messages().Take(WM_HOTKEY).empty());
    EXPECT_EQ(KeysAtFocus(), 0);
    EXPECT_EQ(Active(), m_owner);
    // Closed, Back is the owner's again.
    Key(VK_TBACK);
    EXPECT_EQ(Messages().Take(WM_HOTKEY).size(), 2u);
}

TEST_F(PopupMenuTest, OwnerIsNeverDeactivatedWhileThePopupIsUsed) {
    MakeMenuBar(m_owner, kTitleBar);
    Messages().Clear();
    Tap(kMenuButton);
    const auto popup = OpenPopup();
    ASSERT_TRUE(popup.has_value());
    Tap(popup->levels[0].items[0].rect);  // About
    Key(VK_TSOFT2);
    Key(VK_DOWN);
    Key(VK_TBACK);
    Tap(kMenuButton);
    Tap(20, 100);
    EXPECT_EQ(Commands(), std::vector<UINT>{kAbout});
    EXPECT_EQ(Deactivations(), 0);
    EXPECT_EQ(Active(), m_owner);
}

TEST_F(PopupMenuTest, CascadingSubmenuOpensBesideItsItemByKeysAndByStylus) {
    MakeMenuBar(m_owner, kCascadeBar);
    Key(VK_TSOFT2);
    for (int i = 0; i < 3; ++i)
        Key(VK_DOWN);
    EXPECT_EQ(SelectedItem(0), 3);
    Key(VK_RIGHT);
    auto popup = OpenPopup();
    ASSERT_TRUE(popup.has_value());
    ASSERT_EQ(popup->levels.size(), 2u);
    EXPECT_TRUE(popup->levels[0].items[3].submenu);
    EXPECT_EQ(Texts(popup->levels[1]), (std::vector<std::u16string>{u"Device", u"Storage Card"}));
    EXPECT_FALSE(popup->levels[1].items[1].enabled);
    // Beside its parent, level with the item, and drawn there.
    const RECT parent = popup->levels[0].rect;
    const RECT child = popup->levels[1].rect;
    EXPECT_TRUE(child.left >= parent.right - 2 || child.right <= parent.left + 2);
    EXPECT_LE(child.bottom, 294);
    EXPECT_GT(CountPixels(popup->levels[1].items[0].rect, GetSysColor(COLOR_HIGHLIGHT)), 50);
    EXPECT_EQ(SelectedItem(1), 0);
    // Left closes the submenu only; Right opens it again; the greyed item cannot be chosen.
    Key(VK_LEFT);
    EXPECT_EQ(OpenPopup()->levels.size(), 1u);
    Key(VK_RIGHT);
    Key(VK_DOWN);
    EXPECT_EQ(SelectedItem(1), 1);
    Key(VK_RETURN);
    ASSERT_TRUE(OpenPopup().has_value());
    EXPECT_TRUE(Commands().empty());
    Key(VK_UP);
    Key(VK_RETURN);
    EXPECT_FALSE(OpenPopup().has_value());
    EXPECT_EQ(Commands(), std::vector<UINT>{kDevice});

    // By the stylus: a tap on the submenu's item opens it, a tap on its entry chooses it.
    Tap(kMenuButton);
    popup = OpenPopup();
    ASSERT_TRUE(popup.has_value());
    Tap(popup->levels[0].items[3].rect);
    popup = OpenPopup();
    ASSERT_TRUE(popup.has_value());
    ASSERT_EQ(popup->levels.size(), 2u);
    Tap(popup->levels[1].items[1].rect);  // greyed: nothing
    ASSERT_TRUE(OpenPopup().has_value());
    Tap(popup->levels[1].items[0].rect);
    EXPECT_FALSE(OpenPopup().has_value());
    EXPECT_EQ(Commands(), std::vector<UINT>{kDevice});
    EXPECT_EQ(Deactivations(), 0);
}

TEST_F(PopupMenuTest, PopupItemGreyedThroughTheBarsSubmenuCannotBeChosen) {
    HWND bar = MakeMenuBar(m_owner, kCascadeBar);
    // The device's way: the popup of a button by its position, then EnableMenuItem.
    const UINT previous = UiGet<UINT>([&] {
        HMENU menu = reinterpret_cast<HMENU>(SendMessage(bar, SHCMBM_GETSUBMENU, 0, 1));
        return EnableMenuItem(menu, kStrokes, MF_BYCOMMAND | MF_GRAYED);
    });
    EXPECT_EQ(previous, MF_ENABLED);
    EXPECT_EQ(UiGet<LRESULT>([&] { return SendMessage(bar, SHCMBM_GETSUBMENU, 0, 0); }), 0);  // a command button
    Tap(kMenuButton);
    auto popup = OpenPopup();
    ASSERT_TRUE(popup.has_value());
    const PopupItemView strokes = popup->levels[0].items[2];
    EXPECT_EQ(strokes.text, u"Show Strokes");
    EXPECT_FALSE(strokes.enabled);
    EXPECT_GT(CountPixels(strokes.rect, GetSysColor(COLOR_GRAYTEXT)), 10);
    EXPECT_EQ(CountPixels(strokes.rect, GetSysColor(COLOR_MENUTEXT)), 0);
    Tap(strokes.rect);
    EXPECT_TRUE(OpenPopup().has_value());
    EXPECT_EQ(SelectedItem(0), 2);  // a greyed item may be selected, not chosen
    Key(VK_RETURN);
    EXPECT_TRUE(OpenPopup().has_value());
    EXPECT_TRUE(Commands().empty());
    Key(VK_TBACK);
}

}  // namespace
}  // namespace wce::shelltest
