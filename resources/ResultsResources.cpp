/*
 * Holds the template of the results list and the menu bars of the results and entry screens, and
 * lists them in one table for LoadNerikaResources. The list is owner-drawn, so the template gives
 * only its place and style, and the rows have to be painted by the window that owns it. The entry
 * screen has two bars, which differ only in the export submenu.
 */
#include "resources/ResultsResources.h"

#include "platform/shell/MenuBarResource.h"
#include "platform/user/Dialog.h"
#include "platform/user/Messages.h"
#include "platform/user/controls/ListViewControl.h"
#include "resources/ResourceIds.h"
#include "resources/ResultsResourceIds.h"

using wce::DialogItemResource;
using wce::DialogResource;
using wce::MenuBarButtonResource;
using wce::MenuBarResource;
using wce::MenuItemResource;

namespace {

// Works only on real arrays, so a count cannot silently be taken from a pointer.
template <typename T, std::size_t N>
constexpr std::size_t CountOf(const T (&)[N]) {
    return N;
}

// 115: one list view, laid over the whole screen when it is filled.
const DialogItemResource kResultsItems[] = {
    {u"SysListView32", nullptr, IDC_RESULTS_LIST,
     wce::WS_VISIBLE | wce::WS_TABSTOP | wce::LVS_REPORT | wce::LVS_SINGLESEL | wce::LVS_SHOWSELALWAYS |
         wce::LVS_NOCOLUMNHEADER | wce::LVS_OWNERDRAWFIXED,
     0, 0, 0, 160, 165},
};
// The list and its screen both state 160 by 165; keep the two pairs equal.
const DialogResource kResults = {u"Search Results", wce::WS_POPUP | wce::WS_VISIBLE, 0, nullptr, 0, 0, 0, 160, 165,
                                 kResultsItems,     CountOf(kResultsItems)};

// New Search sends IDM_NEW_SEARCH from this popup, while the button with the same caption on both
// entry bars sends IDM_SEARCH.
const MenuItemResource kResultsMenu[] = {
    {wce::MF_STRING, IDM_BACK, u"Back", nullptr, 0},
    {wce::MF_STRING, IDM_NEW_SEARCH, u"New Search", nullptr, 0},
};
const MenuBarButtonResource kResultsButtons[] = {
    {IDM_SELECT, u"Select", nullptr, 0},
    {0, u"Menu", kResultsMenu, CountOf(kResultsMenu)},
};

// Has to stand before kEntryCompanionMenu, which takes its address and length.
const MenuItemResource kExportMenu[] = {
    {wce::MF_STRING, IDM_DEVICE, u"Device", nullptr, 0},
    {wce::MF_STRING, IDM_STORAGE_CARD, u"Storage Card", nullptr, 0},
};
// The MF_POPUP item sends no command itself, hence the 0; its last two fields name the submenu
// that opens in its place.
const MenuItemResource kEntryCompanionMenu[] = {
    {wce::MF_STRING, IDM_BACK, u"Back", nullptr, 0},
    {wce::MF_STRING, IDM_ANALYZE_KANJI, u"Analyze Kanji", nullptr, 0},
    {wce::MF_POPUP, 0, u"Export Flashcard", kExportMenu, CountOf(kExportMenu)},
};
const MenuBarButtonResource kEntryCompanionButtons[] = {
    {IDM_SEARCH, u"New Search", nullptr, 0},
    {0, u"Menu", kEntryCompanionMenu, CountOf(kEntryCompanionMenu)},
};

// The companion's popup without its export item. A change to Back or Analyze Kanji has to be made
// in both arrays.
const MenuItemResource kEntryMenu[] = {
    {wce::MF_STRING, IDM_BACK, u"Back", nullptr, 0},
    {wce::MF_STRING, IDM_ANALYZE_KANJI, u"Analyze Kanji", nullptr, 0},
};
const MenuBarButtonResource kEntryButtons[] = {
    {IDM_SEARCH, u"New Search", nullptr, 0},
    {0, u"Menu", kEntryMenu, CountOf(kEntryMenu)},
};

const MenuBarResource kResultsBar = {kResultsButtons, CountOf(kResultsButtons)};
const MenuBarResource kEntryCompanionBar = {kEntryCompanionButtons, CountOf(kEntryCompanionButtons)};
const MenuBarResource kEntryBar = {kEntryButtons, CountOf(kEntryButtons)};

}  // namespace

// Dialogs and menu bars share this table, so the tag on each line has to fit its pointer.
const wce::ResourceEntry kResultsResources[] = {
    {wce::ResourceType::Dialog, IDD_SEARCH_RESULTS, &kResults, 0},
    {wce::ResourceType::MenuBar, IDR_RESULTS_MENUBAR, &kResultsBar, 0},
    {wce::ResourceType::MenuBar, IDR_ENTRY_COMPANION_MENUBAR, &kEntryCompanionBar, 0},
    {wce::ResourceType::MenuBar, IDR_ENTRY_MENUBAR, &kEntryBar, 0},
};

const std::size_t kResultsResourcesSize = CountOf(kResultsResources);
