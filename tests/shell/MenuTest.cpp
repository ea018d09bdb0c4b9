// Menus as the menu bar's popups use them: built from resources, items found by command through
// the submenus or by position, greyed and checked with the previous state returned, and
// destroyed with their submenus.
#include <gtest/gtest.h>

#include <string>

#include "platform/user/Menu.h"
#include "platform/user/User.h"

namespace wce {
namespace {

constexpr UINT kAbout = 40008;
constexpr UINT kOptions = 40173;
constexpr UINT kDevice = 40100;
constexpr UINT kStorage = 40101;
constexpr UINT kStrokes = 40167;

// Storage Card starts greyed, so enabling it later has a previous state to report. kItems gives
// this array's length by hand as 2; a new row needs that number changed too.
const MenuItemResource kExport[] = {
    {MF_STRING, kDevice, u"Device", nullptr, 0},
    {MF_STRING | MF_GRAYED, kStorage, u"Storage Card", nullptr, 0},
};
// Positions count the rows from 0, the separator included: About is 0, the separator 1, Options 2,
// the popup 3 and Show Strokes 4. The tests use these numbers, so a row added in the middle shifts
// them.
const MenuItemResource kItems[] = {
    {MF_STRING, kAbout, u"About", nullptr, 0},
    {MF_SEPARATOR, 0, nullptr, nullptr, 0},
    {MF_STRING | MF_CHECKED, kOptions, u"Options", nullptr, 0},
    {MF_POPUP, 0, u"Export Flashcard", kExport, 2},
    {MF_STRING, kStrokes, u"Show Strokes", nullptr, 0},
};
const MenuResource kMenu{kItems, 5};

class MenuTest : public testing::Test {
protected:
    void SetUp() override { m_menu = LoadMenuIndirect(&kMenu); }
    // DestroyingAMenuDestroysItsSubmenusForGood destroys m_menu itself, so the handle may be dead
    // by now.
    void TearDown() override {
        if (IsMenu(m_menu))
            DestroyMenu(m_menu);
    }

    // A lookup that writes nothing yields an empty string, because the buffer starts zeroed.
    std::u16string Text(HMENU menu, UINT item, UINT flags) {
        WCHAR buffer[64] = {};
        GetMenuString(menu, item, buffer, 64, flags);
        return buffer;
    }

    HMENU m_menu = nullptr;
};

TEST_F(MenuTest, ResourceGivesItemsInOrderWithTheirKinds) {
    ASSERT_TRUE(IsMenu(m_menu));
    ASSERT_EQ(GetMenuItemCount(m_menu), 5);
    EXPECT_EQ(GetMenuItemID(m_menu, 0), kAbout);
    EXPECT_NE(GetMenuState(m_menu, 1, MF_BYPOSITION) & MF_SEPARATOR, 0u);
    EXPECT_NE(GetMenuState(m_menu, 2, MF_BYPOSITION) & MF_CHECKED, 0u);
    EXPECT_EQ(GetMenuItemID(m_menu, 3), 0xFFFFFFFFu);  // a submenu has no command
    EXPECT_EQ(Text(m_menu, 3, MF_BYPOSITION), u"Export Flashcard");
    HMENU submenu = GetSubMenu(m_menu, 3);
    ASSERT_TRUE(IsMenu(submenu));
    EXPECT_EQ(GetMenuItemCount(submenu), 2);
    EXPECT_EQ(Text(submenu, kDevice, MF_BYCOMMAND), u"Device");
    EXPECT_EQ(GetSubMenu(m_menu, 0), nullptr);
    EXPECT_EQ(GetSubMenu(m_menu, 5), nullptr);
}

TEST_F(MenuTest, EnableMenuItemReturnsThePreviousState) {
    struct Case {
        UINT item;
        UINT flags;
        UINT previous;
    };
    // In order: grey Show Strokes, grey it again, enable it, enable the greyed submenu item by
    // command, grey About by position, and an unknown command.
    const Case cases[] = {
        {kStrokes, MF_BYCOMMAND | MF_GRAYED, MF_ENABLED}, {kStrokes, MF_BYCOMMAND | MF_GRAYED, MF_GRAYED},
        {kStrokes, MF_BYCOMMAND | MF_ENABLED, MF_GRAYED}, {kStorage, MF_BYCOMMAND | MF_ENABLED, MF_GRAYED},
        {0, MF_BYPOSITION | MF_GRAYED, MF_ENABLED},       {12345, MF_BYCOMMAND | MF_GRAYED, 0xFFFFFFFF},
    };
    // The rows share one menu and must stay in order: the second expects MF_GRAYED only because
    // the first greyed the item.
    for (const Case& c : cases)
        EXPECT_EQ(EnableMenuItem(m_menu, c.item, c.flags), c.previous) << c.item;
    EXPECT_EQ(GetMenuState(m_menu, kStrokes, MF_BYCOMMAND) & MF_GRAYED, 0u);
    // Storage Card is at position 1 of the submenu. Reading it there shows that the call made on
    // the parent with a command changed the submenu's own item.
    EXPECT_EQ(GetMenuState(GetSubMenu(m_menu, 3), 1, MF_BYPOSITION) & MF_GRAYED, 0u);
    EXPECT_NE(GetMenuState(m_menu, 0, MF_BYPOSITION) & MF_GRAYED, 0u);
}

TEST_F(MenuTest, CheckMenuItemReturnsThePreviousCheck) {
    // Without MF_CHECKED the call clears the mark. Options starts checked, so this returns
    // MF_CHECKED, and the next call finds it clear and returns 0.
    EXPECT_EQ(CheckMenuItem(m_menu, kOptions, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(m_menu, kOptions, MF_BYCOMMAND | MF_CHECKED), 0u);
    EXPECT_EQ(CheckMenuItem(m_menu, 999, MF_BYCOMMAND | MF_CHECKED), 0xFFFFFFFFu);
}

TEST_F(MenuTest, DestroyingAMenuDestroysItsSubmenusForGood) {
    // Fetched first, since the parent cannot be asked for it once destroyed.
    HMENU submenu = GetSubMenu(m_menu, 3);
    ASSERT_TRUE(DestroyMenu(m_menu));
    EXPECT_FALSE(IsMenu(m_menu));
    EXPECT_FALSE(IsMenu(submenu));
    EXPECT_FALSE(DestroyMenu(m_menu));
    EXPECT_EQ(GetMenuItemCount(m_menu), -1);
    EXPECT_EQ(EnableMenuItem(submenu, kDevice, MF_BYCOMMAND | MF_GRAYED), 0xFFFFFFFFu);
    // A new menu never takes the old handle.
    HMENU next = CreatePopupMenu();
    EXPECT_NE(next, m_menu);
    EXPECT_NE(next, submenu);
    DestroyMenu(next);
}

TEST(MenuBuildTest, AppendMenuBuildsWhatAResourceWould) {
    HMENU popup = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(popup, MF_STRING, 7, u"Seven"));
    ASSERT_TRUE(AppendMenu(popup, MF_SEPARATOR, 0, nullptr));
    HMENU bar = CreateMenu();
    // For MF_POPUP the id argument carries the submenu's handle. From here the popup goes with the
    // bar: destroying the bar at the end destroys it too.
    ASSERT_TRUE(AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), u"Menu"));
    EXPECT_FALSE(AppendMenu(bar, MF_POPUP, 12345, u"Not a menu"));
    EXPECT_EQ(GetSubMenu(bar, 0), popup);
    EXPECT_EQ(GetMenuItemCount(popup), 2);
    WCHAR shortBuffer[4] = {};
    // Command 7 is asked of the bar but sits in its popup. The size of 4 includes the terminator,
    // so "Seven" is cut to three characters.
    EXPECT_EQ(GetMenuString(bar, 7, shortBuffer, 4, MF_BYCOMMAND), 3);
    EXPECT_EQ(std::u16string(shortBuffer), u"Sev");
    // With no buffer the call returns the full length, 5 for "Seven".
    EXPECT_EQ(GetMenuString(bar, 7, nullptr, 0, MF_BYCOMMAND), 5);
    DestroyMenu(bar);
    EXPECT_FALSE(IsMenu(popup));
}

TEST(MenuBuildTest, LoadMenuFindsTheModulesMenuResourceOrFails) {
    static const StringResource kStrings[] = {{1, u"menu test"}};
    static const ResourceEntry kResources[] = {{ResourceType::Menu, 300, &kMenu, 0}};
    HINSTANCE module = RegisterModule(kStrings, 1);
    ASSERT_TRUE(AddModuleResources(module, kResources, 1));
    HMENU menu = LoadMenu(module, MAKEINTRESOURCE(300));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 5);
    DestroyMenu(menu);
    // Cleared so that the error read below must come from the failed lookup of 301.
    SetLastError(0);
    EXPECT_EQ(LoadMenu(module, MAKEINTRESOURCE(301)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

}  // namespace
}  // namespace wce
