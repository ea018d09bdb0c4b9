// The options screen from the main menu: the two spinners, OK saves at once, Cancel, Back and a
// cancel by the platform change nothing.
#include <gtest/gtest.h>

#include "core/Settings.h"
#include "platform/registry/Registry.h"
#include "platform/user/controls/ListBoxControl.h"
#include "resources/ResourceIds.h"
#include "tests/app/MenuScreenFixture.h"

using namespace wce;

namespace {

// The list's selected text.
std::u16string ListText(HWND dialog, int id) {
    // With nothing selected LB_GETCURSEL gives a negative index, the zeroed buffer is left alone
    // and the result is an empty string. LB_GETTEXT takes no buffer size, so the list's items must
    // stay shorter than 64 characters.
    HWND list = GetDlgItem(dialog, id);
    const auto index = SendMessage(list, LB_GETCURSEL, 0, 0);
    WCHAR text[64] = {};
    if (index >= 0) {
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    }
    return text;
}

TEST_F(MenuScreensTest, OptionsShowTheCurrentValuesAndTheSpinnersChangeThem) {
    HWND options = Open(u"Options", u"Options");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(ListText(options, IDC_GRID_SIZE_LIST), u"5x5");
    EXPECT_EQ(ListText(options, IDC_READING_LIST), u"Kana");
    EXPECT_EQ(m_ui.Focus(), GetDlgItem(options, IDC_GRID_SIZE_LIST));
    auto bar = m_ui.MenuBar();
    ASSERT_TRUE(bar.has_value());
    ASSERT_EQ(bar->buttons.size(), 2u);
    EXPECT_EQ(bar->buttons[0].text, u"OK");
    EXPECT_EQ(bar->buttons[1].text, u"Cancel");
    EXPECT_FALSE(m_ui.Screenshot("options").empty());

    // The spinner's arrows step through the list: down to the next size, up to the one before.
    auto gridSpin = m_ui.Control(options, IDC_GRID_SIZE_SPIN);
    ASSERT_TRUE(gridSpin.has_value());
    const RECT& g = gridSpin->rect;
    // The spinner is one control with two arrows, so a tap is aimed by height: 2 pixels inside the
    // bottom edge hits the down arrow, 2 pixels inside the top edge the up arrow.
    ASSERT_TRUE(m_ui.Tap((g.left + g.right) / 2, g.bottom - 2));
    EXPECT_EQ(ListText(options, IDC_GRID_SIZE_LIST), u"6x6");
    // Two steps up from 6x6 pass 5x5 and end on 4x6, so the arrows are shown to work on both sides
    // of the starting value.
    ASSERT_TRUE(m_ui.Tap((g.left + g.right) / 2, g.top + 2));
    ASSERT_TRUE(m_ui.Tap((g.left + g.right) / 2, g.top + 2));
    EXPECT_EQ(ListText(options, IDC_GRID_SIZE_LIST), u"4x6");
    auto readingSpin = m_ui.Control(options, IDC_READING_SPIN);
    ASSERT_TRUE(readingSpin.has_value());
    const RECT& r = readingSpin->rect;
    ASSERT_TRUE(m_ui.Tap((r.left + r.right) / 2, r.bottom - 2));
    EXPECT_EQ(ListText(options, IDC_READING_LIST), u"Romaji");
    EXPECT_FALSE(m_ui.Screenshot("options-changed").empty());
}

TEST_F(MenuScreensTest, OptionsOkSavesAtOnceAndTheNextRunShowsTheNewValues) {
    HWND options = Open(u"Options", u"Options");
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(m_ui.Key(VK_UP));  // the focused grid list's spinner: 5x5 -> 4x6
    ASSERT_TRUE(m_ui.Key(VK_UP));  // -> 4x4
    ASSERT_TRUE(m_ui.Key(VK_UP));  // -> 3x6
    EXPECT_EQ(ListText(options, IDC_GRID_SIZE_LIST), u"3x6");
    auto readingSpin = m_ui.Control(options, IDC_READING_SPIN);
    ASSERT_TRUE(readingSpin.has_value());
    // One step down moves the readings from Kana to Romaji, which is the rtype 1 expected below.
    ASSERT_TRUE(m_ui.Tap((readingSpin->rect.left + readingSpin->rect.right) / 2, readingSpin->rect.bottom - 2));
    ASSERT_TRUE(m_ui.SoftKey1());
    EXPECT_TRUE(OnMainScreen());
    // Written before the program ends, and what the grids are made from from now on.
    EXPECT_EQ(StoredNumber(u"gwidth"), 3u);
    EXPECT_EQ(StoredNumber(u"gheight"), 6u);
    // Only the low byte is compared: rtype is a single binary byte, as StartUpTest writes it,
    // while gwidth and gheight are DWORDs.
    EXPECT_EQ(StoredNumber(u"rtype") & 0xFF, 1u);
    EXPECT_EQ(g_settings.gwidth, 3u);
    EXPECT_EQ(g_settings.gheight, 6u);
    EXPECT_EQ(g_settings.rtype, 1);

    // A second opening has to select the entries that match the settings just saved, not the 5x5
    // and Kana it began with.
    HWND again = Open(u"Options", u"Options");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ListText(again, IDC_GRID_SIZE_LIST), u"3x6");
    EXPECT_EQ(ListText(again, IDC_READING_LIST), u"Romaji");
}

TEST_F(MenuScreensTest, OptionsCancelBackAndAPlatformCancelChangeNothing) {
    // The whole registry file is kept, so a write to any value would show, not only one to the
    // grid size. One copy serves both passes, as neither may change the file.
    const std::string before = TemporaryDevice::ReadHostFile(m_device.Root() / "registry.txt");
    // The name labels a failure in the trace. The lambdas below capture nothing, which is what
    // lets them convert to a plain function pointer.
    struct Way {
        const char* name;
        bool (*act)(UiDriver&);
    };
    const Way ways[] = {
        {"Cancel", [](UiDriver& ui) { return ui.SoftKey2(); }},
        {"platform cancel", [](UiDriver& ui) { return ui.PlatformCancel(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        HWND options = Open(u"Options", u"Options");
        ASSERT_NE(options, nullptr);
        // Makes a pending change for the cancel to drop. It also guards the second pass: had the
        // first one kept 6x6, one step down would no longer end on 6x6.
        ASSERT_TRUE(m_ui.Key(VK_DOWN));
        EXPECT_EQ(ListText(options, IDC_GRID_SIZE_LIST), u"6x6");
        // Back belongs to the focused list, which has nothing to delete: the screen stays.
        ASSERT_TRUE(m_ui.Back());
        EXPECT_EQ(m_ui.ActiveDialog(), options);
        EXPECT_EQ(ListText(options, IDC_GRID_SIZE_LIST), u"6x6");
        ASSERT_TRUE(way.act(m_ui));
        EXPECT_TRUE(OnMainScreen());
        // The settings in memory and the registry file are checked separately, since a cancelled
        // change could leak into either one.
        EXPECT_EQ(g_settings.gwidth, 5u);
        EXPECT_EQ(g_settings.gheight, 5u);
        EXPECT_EQ(TemporaryDevice::ReadHostFile(m_device.Root() / "registry.txt"), before);
    }
}

TEST_F(MenuScreensTest, AGridSizeThatIsNotOfferedShowsTheFirstAndOkSavesIt) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, 0, &key), ERROR_SUCCESS);
    // Both numbers occur in offered sizes, 3 in 3x6 and 5 in 5x5, but not together. The list must
    // therefore match width and height as a pair; matching one of them would select a wrong entry.
    const DWORD three = 3;
    const DWORD five = 5;
    RegSetValueEx(key, u"gwidth", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&three), sizeof three);
    RegSetValueEx(key, u"gheight", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&five), sizeof five);
    RegCloseKey(key);
    HWND options = Open(u"Options", u"Options");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(ListText(options, IDC_GRID_SIZE_LIST), u"2X2");
    // OK stores what the list shows even though nothing was touched, so the 3x5 in the registry
    // becomes 2x2.
    ASSERT_TRUE(m_ui.SoftKey1());
    EXPECT_EQ(StoredNumber(u"gwidth"), 2u);
    EXPECT_EQ(StoredNumber(u"gheight"), 2u);
}

}  // namespace
