/*
 * Describes six menu bars as constant data, built up from popup items through buttons to bars, and
 * lists the bars by number for LoadNerikaResources. A button either sends its own command or, with
 * command 0, opens the popup it points to. Popups, buttons and bars each travel with a count taken
 * from the array itself, so an added item needs no other change.
 */
#include "resources/MenuBars.h"

#include "platform/shell/MenuBarResource.h"
#include "platform/user/Messages.h"
#include "resources/ResourceIds.h"

using wce::MenuBarButtonResource;
using wce::MenuBarResource;
using wce::MenuItemResource;

namespace {

template <typename T, std::size_t N>
constexpr std::size_t CountOf(const T (&)[N]) {
    return N;
}

// A separator is a full entry and is counted like one: kTitleMenu has 4 items, not 3.
constexpr MenuItemResource kSeparator = {wce::MF_SEPARATOR, 0, nullptr, nullptr, 0};

// The two faces of the main screen share their popup's items in different orders.
const MenuItemResource kTitleMenu[] = {
    {wce::MF_STRING, IDM_ABOUT, u"About", nullptr, 0},
    kSeparator,
    {wce::MF_STRING, IDM_SELECT_DICS, u"Select Dics", nullptr, 0},
    {wce::MF_STRING, IDM_OPTIONS, u"Options", nullptr, 0},
};
const MenuBarButtonResource kTitleButtons[] = {
    {IDM_SEARCH, u"Search", nullptr, 0},
    {0, u"Menu", kTitleMenu, CountOf(kTitleMenu)},
};

const MenuItemResource kGridMenu[] = {
    {wce::MF_STRING, IDM_ABOUT, u"About", nullptr, 0},
    kSeparator,
    {wce::MF_STRING, IDM_OPTIONS, u"Options", nullptr, 0},
    {wce::MF_STRING, IDM_SELECT_DICS, u"Select Dics", nullptr, 0},
};
const MenuBarButtonResource kGridButtons[] = {
    {IDM_SELECT, u"Select", nullptr, 0},
    {0, u"Menu", kGridMenu, CountOf(kGridMenu)},
};

// New Search sends IDM_SEARCH (40043) here, not IDM_NEW_SEARCH (40046). Code that reacts to the
// button has to go by the command, not by the caption.
const MenuBarButtonResource kNoMatchesButtons[] = {
    {IDM_SEARCH, u"New Search", nullptr, 0},
    {IDM_BACK, u"Back", nullptr, 0},
};
const MenuBarButtonResource kOkButtons[] = {
    {IDM_OK, u"OK", nullptr, 0},
};
// Cancel has no number of its own: it sends IDM_NEW_SEARCH.
const MenuBarButtonResource kOkCancelButtons[] = {
    {IDM_OK, u"OK", nullptr, 0},
    {IDM_NEW_SEARCH, u"Cancel", nullptr, 0},
};
const MenuBarButtonResource kYesNoButtons[] = {
    {IDM_YES, u"Yes", nullptr, 0},
    {IDM_NO, u"No", nullptr, 0},
};

const MenuBarResource kTitleBar = {kTitleButtons, CountOf(kTitleButtons)};
const MenuBarResource kGridBar = {kGridButtons, CountOf(kGridButtons)};
const MenuBarResource kNoMatchesBar = {kNoMatchesButtons, CountOf(kNoMatchesButtons)};
const MenuBarResource kOkBar = {kOkButtons, CountOf(kOkButtons)};
const MenuBarResource kOkCancelBar = {kOkCancelButtons, CountOf(kOkCancelButtons)};
const MenuBarResource kYesNoBar = {kYesNoButtons, CountOf(kYesNoButtons)};

}  // namespace

// Numbers need to be unique only within one resource type: 161 is both IDR_MENU_MB here and the
// bitmap IDB_PRACTICE_PAPER.
const wce::ResourceEntry kMenuBarResources[] = {
    {wce::ResourceType::MenuBar, IDR_NO_MATCHES_MENUBAR, &kNoMatchesBar, 0},
    {wce::ResourceType::MenuBar, IDR_OK_MENUBAR, &kOkBar, 0},
    {wce::ResourceType::MenuBar, IDR_OK_CANCEL_MENUBAR, &kOkCancelBar, 0},
    {wce::ResourceType::MenuBar, IDR_YES_NO_MENUBAR, &kYesNoBar, 0},
    {wce::ResourceType::MenuBar, IDR_MAIN_MENUBAR, &kTitleBar, 0},
    {wce::ResourceType::MenuBar, IDR_MENU_MB, &kGridBar, 0},
};

const std::size_t kMenuBarResourcesSize = CountOf(kMenuBarResources);
