// The dictionary selection screen from the main menu: the usable dictionaries ticked, an unticked
// one confirmed with OK stays unticked after a restart and is left out of searches; Cancel, Back
// and a cancel by the platform keep the ticks.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/user/controls/ListViewControl.h"
#include "resources/ResourceIds.h"
#include "tests/app/MenuScreenFixture.h"
#include "words/DicList.h"
#include "words/SearchFlags.h"
#include "words/SearchRun.h"

using namespace wce;

namespace {

// Shares みず with the tiny dictionary, so a search for it finds one more word when this dictionary
// takes part.
const char kSecondEdict[] =
    "水曜日 [すいようび] /(n) Wednesday/(P)/\n"
    "水 [みず] /(n) cold water/\n";

class DicSelectTest : public MenuScreensTest {
protected:
    // The base builds the device first, because the dictionary is added to it; both happen before
    // Open starts the program, which then finds two dictionaries.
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
        // The limit counts characters, not bytes, and includes the terminator.
        item.cchTextMax = 64;
        SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
        return text;
    }
    static bool Checked(HWND list, int index) {
        const auto state =
            static_cast<UINT>(SendMessage(list, LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_STATEIMAGEMASK));
        // Bits 12 to 15 of the state hold the state image number, where 1 is an empty check box
        // and 2 a ticked one: 0x2000 >> 12 is 2.
        return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
    }
    // Taps the check box at the left of an item.
    void TapCheckBox(HWND list, int index) {
        RECT item{};
        // LVM_GETITEMRECT reads from left which part of the item is wanted, then overwrites the
        // whole rectangle with the answer.
        item.left = LVIR_BOUNDS;
        SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        POINT point{item.left + 8, (item.top + item.bottom) / 2};
        // The item's rectangle is relative to the list, but Tap takes screen coordinates.
        ClientToScreen(list, &point);
        ASSERT_TRUE(m_ui.Tap(point.x, point.y));
    }
    // Japanese word results of the dictionaries taking part in searches now.
    static int SearchHits(const char* kana) {
        char term[32] = {};
        // Copies at most 31 bytes into a zeroed buffer, so the term stays terminated even when
        // cut.
        std::strncpy(term, kana, sizeof term - 1);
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
    // The list fills the 268 rows under the 26-row navigation bar, down to row 294.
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
    // The program must have ended before the test loads, changes and clears g_dicList, which is
    // shared by the whole process.
    ASSERT_TRUE(m_ui.Stop());

    // What the next start reads: only the first dictionary takes part ("みず" is in both).
    ASSERT_TRUE(LoadDicList());
    ASSERT_EQ(g_dicList.Count(), 2);
    EXPECT_NE(g_dicList.At(0).enabled, 0);
    EXPECT_EQ(g_dicList.At(1).enabled, 0);
    EXPECT_EQ(SearchHits("\xA4\xDF\xA4\xBA"), 1);
    // Enabled in memory only: the second hit shows that the earlier count of 1 came from the
    // missing tick and not from a missing word.
    g_dicList.SetEnabled(1, 1);
    EXPECT_EQ(SearchHits("\xA4\xDF\xA4\xBA"), 2) << "the second dictionary holds the word too";
    // Empties the list the test loaded, so that the restart does not begin with the tick set just
    // above.
    g_dicList.Clear();

    // The program was stopped, so Open starts it again and the ticks come from what OK stored.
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
        // Unticks the first dictionary, so that leaving without OK has a change to discard.
        TapCheckBox(GetDlgItem(select, IDC_DIC_LIST), 0);
        ASSERT_TRUE(way.act(m_ui));
        EXPECT_TRUE(OnMainScreen());
        select = Open(u"Select Dics", u"Dic Selection");
        ASSERT_NE(select, nullptr);
        EXPECT_TRUE(Checked(GetDlgItem(select, IDC_DIC_LIST), 0));
        // Closes the screen again, because the next pass opens it from the main menu.
        ASSERT_TRUE(m_ui.SoftKey2());
    }
}

}  // namespace
