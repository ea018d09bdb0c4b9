// The screens of the main menu as a user meets them: About (the icon and the version, left with
// OK, Back, another program in front or a cancel by the platform), Options (the two spinners,
// OK saves at once, Cancel and Back change nothing) and Select Dics (untick a dictionary, OK,
// and it stays unticked after a restart and is left out of searches).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/BlendedBitmap.h"
#include "core/Settings.h"
#include "platform/Windows.h"
#include "platform/registry/Registry.h"
#include "platform/user/controls/ListBoxControl.h"
#include "platform/user/controls/ListViewControl.h"
#include "resources/ResourceIds.h"
#include "tests/support/ProgramDevice.h"
#include "tests/support/UiDriver.h"
#include "words/DicList.h"
#include "words/SearchFlags.h"
#include "words/SearchRun.h"

using namespace wce;

namespace {

// みず is in the tiny dictionary as well, so a search for it gives one hit with this dictionary
// unticked and two with it ticked.
const char kSecondEdict[] =
    "水曜日 [すいようび] /(n) Wednesday/(P)/\n"
    "水 [みず] /(n) cold water/\n";

// Keeps the device and the driver for one test. The program is not started in SetUp but by the
// first Open, which leaves a test free to add dictionaries or write settings beforehand. Helpers
// read controls by sending them messages directly, since the program runs in the test's own
// process.
class MenuScreensTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_device.BuildTiny(error)) << error;
    }
    void TearDown() override {
        // A test may have stopped the program itself or never started it, so Stop is called just
        // when there is something to end.
        if (m_ui.Running()) {
            EXPECT_TRUE(m_ui.Stop());
        }
    }

    // Opens the menu of the right soft key and taps the item with that text.
    void Choose(const std::u16string& item) {
        // The right soft key opens the menu only on the main screen; on the Options and dictionary
        // screens the same key is Cancel.
        ASSERT_TRUE(m_ui.SoftKey2());
        auto popup = m_ui.OpenPopup();
        ASSERT_TRUE(popup.has_value());
        ASSERT_FALSE(popup->levels.empty());
        // Only the top level of the popup is searched, and the text must match exactly.
        for (const PopupItemView& entry : popup->levels[0].items) {
            if (entry.text == item) {
                ASSERT_TRUE(m_ui.Tap(entry.rect));
                // Returning here keeps a successful tap from reaching the FAIL below.
                return;
            }
        }
        // Narrows each UTF-16 unit to a char, which is readable for the plain ASCII names used
        // here.
        FAIL() << "no menu item " << std::string(item.begin(), item.end());
    }
    // Starts on the title face and opens a screen from its menu.
    HWND Open(const std::u16string& item, const std::u16string& title) {
        // A program already running is reused, so a test can open several screens in one run;
        // after a Stop, the same call is a restart.
        if (!m_ui.Running()) {
            EXPECT_TRUE(m_ui.StartNerika());
        }
        Choose(item);
        HWND dialog = m_ui.ActiveDialog();
        // EXPECT is used because this function returns a value, so a wrong screen is reported but
        // the caller still gets the dialog and has to check it for null.
        EXPECT_NE(dialog, nullptr);
        EXPECT_EQ(m_ui.NavigationBar().text, title);
        return dialog;
    }
    // Both conditions are needed: no dialog is open, and the left button says Search, which is the
    // title face and not the grid, where it says Select.
    bool OnMainScreen() const { return m_ui.ActiveDialog() == nullptr && LeftButton() == u"Search"; }
    std::u16string LeftButton() const {
        auto bar = m_ui.MenuBar();
        // The fallback text matches no real button, so a missing bar shows up in the failed
        // comparison.
        return bar && !bar->buttons.empty() ? bar->buttons[0].text : u"(no bar)";
    }

    static std::u16string ListText(HWND dialog, int id) {
        HWND list = GetDlgItem(dialog, id);
        const auto index = SendMessage(list, LB_GETCURSEL, 0, 0);
        WCHAR text[64] = {};
        // LB_GETCURSEL gives -1 when nothing is selected; the text then stays empty. LB_GETTEXT is
        // not told the buffer's size, so entries must stay under 64 characters.
        if (index >= 0) {
            SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        }
        return text;
    }
    static DWORD StoredNumber(const WCHAR* name) {
        HKEY key = nullptr;
        // Starting from 0 covers both a missing value and one shorter than four bytes, which fills
        // only the low bytes.
        DWORD value = 0;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, 0, &key) == ERROR_SUCCESS) {
            DWORD size = sizeof value;
            RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
            RegCloseKey(key);
        }
        return value;
    }

    // Members are destroyed in reverse order, so the driver goes before the device that its
    // program runs on.
    ProgramDevice m_device;
    UiDriver m_ui;
};

// --- About -----------------------------------------------------------------------------------

TEST_F(MenuScreensTest, AboutShowsTheIconAndTheVersion) {
    HWND about = Open(u"About", u"Nerika");
    ASSERT_NE(about, nullptr);
    auto text = m_ui.Control(about, IDC_ABOUT_TEXT);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->text, u"Nerika version 1.0.39205.1");
    EXPECT_TRUE(text->visible);
    auto icon = m_ui.Control(about, IDC_ABOUT_ICON);
    ASSERT_TRUE(icon.has_value());
    // The placeholder control is hidden and serves only for its position; the picture is painted
    // on the screen at its corner, which is why the test compares pixels.
    EXPECT_FALSE(icon->visible);
    EXPECT_EQ(LeftButton(), u"OK");

    // The icon's pixels, laid over the window colour, at the placeholder's corner.
    UniqueBitmap expected(LoadBlendedBitmap(GetModuleHandle(nullptr), IDB_ABOUT_ICON));
    ASSERT_TRUE(expected);
    UniqueDC dc(CreateCompatibleDC(nullptr));
    // The previous bitmap is kept because GDI does not delete a bitmap while it is selected into a
    // device context; it is put back after the loop.
    HGDIOBJ previous = SelectObject(dc.get(), static_cast<HGDIOBJ>(expected.get()));
    int differing = 0;
    int dark = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            const COLORREF want = GetPixel(dc.get(), x, y);
            const std::uint32_t got = m_ui.Pixel(icon->rect.left + x, icon->rect.top + y);
            // The screen's pixel has red in the high byte and a COLORREF has it in the low one, so
            // the colour is rebuilt before comparing: 0x102030 on the screen becomes 0x302010.
            const COLORREF shown = RGB((got >> 16) & 0xFF, (got >> 8) & 0xFF, got & 0xFF);
            differing += shown != want ? 1 : 0;
            // Dark means that the three channels average below 128, a sum under 384.
            dark += (GetRValue(want) + GetGValue(want) + GetBValue(want)) < 3 * 128 ? 1 : 0;
        }
    }
    SelectObject(dc.get(), previous);
    // Not one of the 2500 pixels may differ, so the blending with the window colour has to match
    // exactly.
    EXPECT_EQ(differing, 0);
    EXPECT_GT(dark, 50) << "the icon is a picture, not a blank";
    // The version is drawn as dark text right of the icon.
    int ink = 0;
    for (int y = text->rect.top; y < text->rect.bottom; ++y) {
        for (int x = text->rect.left; x < text->rect.right; ++x) {
            // Judges by the lowest byte alone, the blue channel, which is enough for dark text on
            // a light background.
            ink += (m_ui.Pixel(x, y) & 0xFF) < 0x60 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 40);
    EXPECT_FALSE(m_ui.Screenshot("about").empty());
}

TEST_F(MenuScreensTest, AboutEndsWithOkBackAnotherProgramOrAPlatformCancel) {
    // The lambdas capture nothing, so they convert to plain function pointers and each row can
    // hold its own way out.
    struct Way {
        const char* name;
        bool (*act)(UiDriver&);
    };
    const Way ways[] = {
        {"OK", [](UiDriver& ui) { return ui.SoftKey1(); }},
        {"Back", [](UiDriver& ui) { return ui.Back(); }},
        {"another program", [](UiDriver& ui) { return ui.SwitchApp() && ui.ReturnApp(); }},
        {"platform cancel", [](UiDriver& ui) { return ui.PlatformCancel(); }},
    };
    // All four ways run in one program, so each must really return to the title face or the next
    // Open finds no menu to choose from.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NE(Open(u"About", u"Nerika"), nullptr);
        ASSERT_TRUE(way.act(m_ui));
        EXPECT_TRUE(OnMainScreen());
        EXPECT_EQ(m_ui.NavigationBar().text, u"Nerika");
    }
}

// --- Options ---------------------------------------------------------------------------------

TEST_F(MenuScreensTest, OptionsShowTheCurrentValuesAndTheSpinnersChangeThem) {
    HWND options = Open(u"Options", u"Options");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(ListText(options, IDC_GRID_SIZE_LIST), u"5x5");
    EXPECT_EQ(ListText(options, IDC_READING_LIST), u"Kana");
    // The list has the focus and not its spinner, so the arrow keys change the size at once, as
    // the next test relies on.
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
    // Two pixels inside the lower edge lands on the down arrow, and two inside the upper edge on
    // the up arrow.
    ASSERT_TRUE(m_ui.Tap((g.left + g.right) / 2, g.bottom - 2));
    EXPECT_EQ(ListText(options, IDC_GRID_SIZE_LIST), u"6x6");
    // Two steps up from 6x6 pass the starting 5x5 and end at 4x6, which shows the arrows work in
    // both directions from the start value.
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
    // The reading is changed through its spinner because the keys still go to the focused grid
    // list.
    ASSERT_TRUE(m_ui.Tap((readingSpin->rect.left + readingSpin->rect.right) / 2, readingSpin->rect.bottom - 2));
    ASSERT_TRUE(m_ui.SoftKey1());
    EXPECT_TRUE(OnMainScreen());
    // Written before the program ends, and what the grids are made from from now on.
    EXPECT_EQ(StoredNumber(u"gwidth"), 3u);
    // The entry 3x6 is stored as two numbers, the width first and then the height.
    EXPECT_EQ(StoredNumber(u"gheight"), 6u);
    // Only the low byte is compared, since the reading type may be stored in fewer than four
    // bytes. Romaji, one step below Kana, is 1.
    EXPECT_EQ(StoredNumber(u"rtype") & 0xFF, 1u);
    // The program shares this global with the test, so the values in use can be read directly
    // while it idles.
    EXPECT_EQ(g_settings.gwidth, 3u);
    EXPECT_EQ(g_settings.gheight, 6u);
    EXPECT_EQ(g_settings.rtype, 1);

    // The program is still running, so this is a new dialog in the same run, filled from the
    // values just saved.
    HWND again = Open(u"Options", u"Options");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ListText(again, IDC_GRID_SIZE_LIST), u"3x6");
    EXPECT_EQ(ListText(again, IDC_READING_LIST), u"Romaji");
}

TEST_F(MenuScreensTest, OptionsCancelBackAndAPlatformCancelChangeNothing) {
    // Taken before the program starts, so the comparison below also covers anything that starting
    // it might write.
    const std::string before = TemporaryDevice::ReadHostFile(m_device.Root() / "registry.txt");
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
        // Moves the choice away from 5x5 first, so that leaving without OK has something to
        // discard.
        ASSERT_TRUE(m_ui.Key(VK_DOWN));
        EXPECT_EQ(ListText(options, IDC_GRID_SIZE_LIST), u"6x6");
        // Back belongs to the focused list, which has nothing to delete: the screen stays.
        ASSERT_TRUE(m_ui.Back());
        EXPECT_EQ(m_ui.ActiveDialog(), options);
        EXPECT_EQ(ListText(options, IDC_GRID_SIZE_LIST), u"6x6");
        ASSERT_TRUE(way.act(m_ui));
        // Also what the next pass needs, since its Open goes through the main menu of the same
        // running program.
        EXPECT_TRUE(OnMainScreen());
        EXPECT_EQ(g_settings.gwidth, 5u);
        EXPECT_EQ(g_settings.gheight, 5u);
        // Compares the whole registry file as text, so a write to any setting would be noticed,
        // not just one to the grid size.
        EXPECT_EQ(TemporaryDevice::ReadHostFile(m_device.Root() / "registry.txt"), before);
    }
}

TEST_F(MenuScreensTest, AGridSizeThatIsNotOfferedShowsTheFirstAndOkSavesIt) {
    // Written while the program is not running yet; Open starts it below, and it then reads this
    // pair.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, 0, &key), ERROR_SUCCESS);
    // Both numbers occur in offered sizes, 3x6 and 5x5, but the pair 3x5 does not, so the width
    // and height have to be matched together.
    const DWORD three = 3;
    const DWORD five = 5;
    RegSetValueEx(key, u"gwidth", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&three), sizeof three);
    RegSetValueEx(key, u"gheight", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&five), sizeof five);
    RegCloseKey(key);
    HWND options = Open(u"Options", u"Options");
    ASSERT_NE(options, nullptr);
    // With no matching entry the list falls back to its first one, spelled with a capital X unlike
    // the others checked here.
    EXPECT_EQ(ListText(options, IDC_GRID_SIZE_LIST), u"2X2");
    ASSERT_TRUE(m_ui.SoftKey1());
    // Nothing was chosen by hand, yet OK stores what the list shows, so 3x5 is replaced by 2x2.
    EXPECT_EQ(StoredNumber(u"gwidth"), 2u);
    EXPECT_EQ(StoredNumber(u"gheight"), 2u);
}

// --- Select Dics -----------------------------------------------------------------------------

class DicSelectTest : public MenuScreensTest {
protected:
    // The device must exist before a dictionary can be added to it, hence the base first. It is
    // added before the program starts, so the first Open lists both.
    void SetUp() override {
        MenuScreensTest::SetUp();
        std::string error;
        ASSERT_TRUE(m_device.AddDictionary("second", kSecondEdict, error)) << error;
    }

    static int ItemCount(HWND list) { return static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0)); }
    static std::u16string ItemText(HWND list, int index) {
        WCHAR text[64] = {};
        LVITEM item{};
        item.mask = LVIF_TEXT;
        item.iItem = index;
        item.pszText = text;
        // Counts characters including the terminator, in step with the buffer above.
        item.cchTextMax = 64;
        SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
        return text;
    }
    static bool Checked(HWND list, int index) {
        const auto state = static_cast<UINT>(SendMessage(list, LVM_GETITEMSTATE, static_cast<WPARAM>(index),
                                                         LVIS_STATEIMAGEMASK));
        // The state image number sits in bits 12 to 15; a ticked box is image 2, so 0x2000 gives
        // true and 0x1000, an empty box, gives false.
        return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
    }
    // Taps the check box at the left of an item.
    void TapCheckBox(HWND list, int index) {
        RECT item{};
        // On input, left names the part of the item to measure; the message then replaces it with
        // a real coordinate.
        item.left = LVIR_BOUNDS;
        SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        // Eight pixels in from the left edge and halfway down hits the check box and not the name
        // beside it.
        POINT point{item.left + 8, (item.top + item.bottom) / 2};
        ClientToScreen(list, &point);
        ASSERT_TRUE(m_ui.Tap(point.x, point.y));
    }
    // Japanese word results of the dictionaries taking part in searches now.
    static int SearchHits(const char* kana) {
        char term[32] = {};
        // Leaves the last of the 32 zeroed bytes alone, so a long term is cut but still
        // terminated.
        std::strncpy(term, kana, sizeof term - 1);
        // Static, so one results object serves each call, and just the count is handed back.
        static SearchRunResults outcome;
        RunSearch(term, kJapaneseSearchKind, 0, SearchRunDics::Enabled, outcome);
        return outcome.count;
    }
};

TEST_F(DicSelectTest, ListsTheUsableDictionariesTicked) {
    HWND select = Open(u"Select Dics", u"Dic Selection");
    ASSERT_NE(select, nullptr);
    HWND list = GetDlgItem(select, IDC_DIC_LIST);
    ASSERT_EQ(ItemCount(list), 2);
    EXPECT_EQ(ItemText(list, 0), u"TINY");
    EXPECT_EQ(ItemText(list, 1), u"second");
    EXPECT_TRUE(Checked(list, 0));
    EXPECT_TRUE(Checked(list, 1));
    EXPECT_EQ(m_ui.Focus(), list);
    RECT client{};
    GetWindowRect(list, &client);
    EXPECT_EQ(client.top, 26);
    // Row 26 is the first below the navigation bar, and 268 rows further on the list ends.
    EXPECT_EQ(client.bottom, 26 + 268);
    EXPECT_FALSE(m_ui.Screenshot("select-dics").empty());
}

TEST_F(DicSelectTest, UntickedAndConfirmedStaysUntickedAfterARestartAndIsLeftOutOfSearches) {
    HWND select = Open(u"Select Dics", u"Dic Selection");
    ASSERT_NE(select, nullptr);
    HWND list = GetDlgItem(select, IDC_DIC_LIST);
    TapCheckBox(list, 1);
    EXPECT_FALSE(Checked(list, 1));
    EXPECT_TRUE(Checked(list, 0));
    EXPECT_FALSE(m_ui.Screenshot("select-dics-unticked").empty());
    ASSERT_TRUE(m_ui.SoftKey1());
    EXPECT_TRUE(OnMainScreen());
    // Ending the program comes first, because the test now uses the process-wide g_dicList itself.
    ASSERT_TRUE(m_ui.Stop());

    // What the next start reads: only the first dictionary takes part ("みず" is in both).
    ASSERT_TRUE(LoadDicList());
    ASSERT_EQ(g_dicList.Count(), 2);
    EXPECT_NE(g_dicList.At(0).enabled, 0);
    EXPECT_EQ(g_dicList.At(1).enabled, 0);
    EXPECT_EQ(SearchHits("\xA4\xDF\xA4\xBA"), 1);
    // Changes the list in memory and not the stored ticks, as the last check of this test shows.
    // It is the counterpart to the search above: same word, one more dictionary, one more hit.
    g_dicList.SetEnabled(1, 1);
    EXPECT_EQ(SearchHits("\xA4\xDF\xA4\xBA"), 2) << "the second dictionary holds the word too";
    // Drops the test's own copy, with its second tick, before the program starts again.
    g_dicList.Clear();

    // Starts the program anew, so the ticks shown are the stored ones.
    select = Open(u"Select Dics", u"Dic Selection");
    ASSERT_NE(select, nullptr);
    list = GetDlgItem(select, IDC_DIC_LIST);
    ASSERT_EQ(ItemCount(list), 2);
    EXPECT_TRUE(Checked(list, 0));
    EXPECT_FALSE(Checked(list, 1));
}

TEST_F(DicSelectTest, CancelBackAndAPlatformCancelKeepTheTicks) {
    struct Way {
        const char* name;
        bool (*act)(UiDriver&);
    };
    const Way ways[] = {
        {"Cancel", [](UiDriver& ui) { return ui.SoftKey2(); }},
        {"Back", [](UiDriver& ui) { return ui.Back(); }},
        {"platform cancel", [](UiDriver& ui) { return ui.PlatformCancel(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        HWND select = Open(u"Select Dics", u"Dic Selection");
        ASSERT_NE(select, nullptr);
        // The first dictionary starts ticked, so this tap unticks it and gives each way out a
        // change to throw away.
        TapCheckBox(GetDlgItem(select, IDC_DIC_LIST), 0);
        ASSERT_TRUE(way.act(m_ui));
        EXPECT_TRUE(OnMainScreen());
        // Opened again within the same run, so the tick has to be intact in memory too.
        select = Open(u"Select Dics", u"Dic Selection");
        ASSERT_NE(select, nullptr);
        EXPECT_TRUE(Checked(GetDlgItem(select, IDC_DIC_LIST), 0));
        // Leaves the main screen in front for the next pass.
        ASSERT_TRUE(m_ui.SoftKey2());
    }
}

}  // namespace
