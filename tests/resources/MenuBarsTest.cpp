/*
 * Checks the menu bars in the program's resource module against a table written out by hand. The
 * first test looks up each bar of the table by number and compares it position by position:
 * buttons, then the items of their popups. The second goes through the named resource ids and
 * checks rules shared by the bars, such as the popup's caption. Resource data is untyped, so both
 * cast it to MenuBarResource after looking it up under the MenuBar type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Windows.h"
#include "platform/shell/MenuBarResource.h"
#include "platform/user/Messages.h"
#include "resources/NerikaResources.h"
#include "resources/ResourceIds.h"

using namespace wce;

namespace {

struct ExpectedItem {
    UINT flags;
    UINT id;
    std::u16string text;  // empty for a separator
};

// Either command is nonzero and popup is empty, or command is 0 and popup has items; the first
// test checks both sides of this against the resource.
struct ExpectedButton {
    UINT command;  // 0 for a popup
    std::u16string text;
    std::vector<ExpectedItem> popup;
};

struct ExpectedBar {
    UINT id;
    std::vector<ExpectedButton> buttons;
};

// Must stay above kBars, which copies it while being initialized; within a file that happens in
// order of definition.
const ExpectedItem kSeparator = {MF_SEPARATOR, 0, u""};

// Order matters, as entries are compared by index. Bars 160 and 161 offer the same popup commands,
// but with Options and Select Dics swapped.
const std::vector<ExpectedBar> kBars = {
    {160,
     {{40043, u"Search", {}},
      {0,
       u"Menu",
       {{MF_STRING, 40008, u"About"},
        kSeparator,
        {MF_STRING, 40105, u"Select Dics"},
        {MF_STRING, 40173, u"Options"}}}}},
    {161,
     {{40002, u"Select", {}},
      {0,
       u"Menu",
       {{MF_STRING, 40008, u"About"},
        kSeparator,
        {MF_STRING, 40173, u"Options"},
        {MF_STRING, 40105, u"Select Dics"}}}}},
    {125, {{40043, u"New Search", {}}, {40040, u"Back", {}}}},
    {134, {{1, u"OK", {}}}},
    {135, {{1, u"OK", {}}, {40046, u"Cancel", {}}}},
    {141, {{6, u"Yes", {}}, {7, u"No", {}}}},
};

// A null text becomes an empty string, so a separator without text equals the u"" in the table.
// Building a std::u16string straight from null would be undefined.
std::u16string Text(LPCWSTR text) {
    return text != nullptr ? std::u16string(text) : std::u16string();
}

}  // namespace

TEST(MenuBarsTest, EachBarHasItsButtonsCaptionsCommandsAndPopupItems) {
    HINSTANCE module = LoadNerikaResources();
    for (const ExpectedBar& expected : kBars) {
        SCOPED_TRACE("menu bar " + std::to_string(expected.id));
        const ResourceEntry* entry = FindModuleResource(module, ResourceType::MenuBar, expected.id);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->data, nullptr);
        const auto* bar = static_cast<const MenuBarResource*>(entry->data);
        // Fatal, because the loop indexes expected.buttons by the resource's own count. The popup
        // count below is fatal for the same reason.
        ASSERT_EQ(bar->count, expected.buttons.size());
        for (std::size_t b = 0; b < bar->count; ++b) {
            const MenuBarButtonResource& button = bar->buttons[b];
            const ExpectedButton& want = expected.buttons[b];
            SCOPED_TRACE("button " + std::to_string(b));
            EXPECT_EQ(button.command, want.command);
            EXPECT_EQ(Text(button.text), want.text);
            ASSERT_EQ(button.count, want.popup.size());
            EXPECT_EQ(button.items != nullptr, !want.popup.empty()) << "a popup button has items, a command none";
            for (std::size_t i = 0; i < button.count; ++i) {
                const MenuItemResource& item = button.items[i];
                EXPECT_EQ(item.flags, want.popup[i].flags) << "item " << i;
                EXPECT_EQ(item.id, want.popup[i].id) << "item " << i;
                EXPECT_EQ(Text(item.text), want.popup[i].text) << "item " << i;
                EXPECT_EQ(item.items, nullptr) << "no submenus on these bars";
            }
        }
    }
}

TEST(MenuBarsTest, ThePopupOfEveryBarIsCaptionedMenuAndItsCommandsAreNamed) {
    // Ties the named constants to the plain numbers used in kBars.
    EXPECT_EQ(IDR_MAIN_MENUBAR, 160u);
    EXPECT_EQ(IDR_MENU_MB, 161u);
    HINSTANCE module = LoadNerikaResources();
    for (UINT id : {IDR_NO_MATCHES_MENUBAR, IDR_OK_MENUBAR, IDR_OK_CANCEL_MENUBAR, IDR_YES_NO_MENUBAR, IDR_MAIN_MENUBAR,
                    IDR_MENU_MB}) {
        const ResourceEntry* entry = FindModuleResource(module, ResourceType::MenuBar, id);
        ASSERT_NE(entry, nullptr) << "menu bar " << id;
        const auto* bar = static_cast<const MenuBarResource*>(entry->data);
        ASSERT_GE(bar->count, 1u);
        ASSERT_LE(bar->count, 2u) << "two soft keys";
        for (std::size_t b = 0; b < bar->count; ++b) {
            // Plain command buttons are passed over, so a bar without a popup, such as the OK bar,
            // is held just to the button count.
            if (bar->buttons[b].items != nullptr) {
                EXPECT_EQ(Text(bar->buttons[b].text), u"Menu") << "menu bar " << id;
                EXPECT_EQ(bar->buttons[b].command, 0u) << "menu bar " << id;
            }
        }
    }
}
