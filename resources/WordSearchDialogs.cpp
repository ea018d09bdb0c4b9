/*
 * Describes the two term screens, the options screen for a kanji's compounds and the two menu bars
 * that go with them, all as constant data. Controls lead to templates, items and buttons lead to
 * bars, and the closing table lists both kinds for LoadNerikaResources. The templates fix only the
 * starting layout and styles; reading the fields and drawing the kana or the kanji is left to the
 * screens.
 */
#include "resources/WordSearchDialogs.h"

#include "platform/shell/MenuBarResource.h"
#include "platform/user/Dialog.h"
#include "platform/user/Messages.h"
#include "platform/user/controls/ButtonControl.h"
#include "platform/user/controls/EditControl.h"
#include "platform/user/controls/StaticControl.h"
#include "resources/ResourceIds.h"
#include "resources/WordSearchIds.h"

using wce::DialogItemResource;
using wce::DialogResource;
using wce::MenuBarButtonResource;
using wce::MenuBarResource;
using wce::MenuItemResource;

namespace {

// N is deduced from the argument's type, so each count follows its array when a control or button
// is added.
template <typename T, std::size_t N>
constexpr std::size_t CountOf(const T (&)[N]) {
    return N;
}

// Made full screen when they start; the size is a starting point in dialog units.
constexpr short kScreenWidth = 160;
constexpr short kScreenHeight = 165;
constexpr wce::DWORD kScreenStyle = wce::WS_POPUP | wce::WS_VISIBLE;
constexpr wce::DWORD kShown = wce::WS_VISIBLE;
// ES_AUTOHSCROLL lets a term grow past the visible width; without it, typing would stop at the
// right edge of the field.
constexpr wce::DWORD kField = kShown | wce::WS_TABSTOP | wce::WS_BORDER | wce::ES_LEFT | wce::ES_AUTOHSCROLL;
// BS_AUTOCHECKBOX makes the box switch its own tick when tapped, so a screen needs no code for
// that and can just read the state.
constexpr wce::DWORD kCheckBox = kShown | wce::WS_TABSTOP | wce::BS_AUTOCHECKBOX;
// A tap on a box's label ticks the box as a tap on the box does.
constexpr wce::DWORD kBoxLabel = kShown | wce::SS_LEFT | wce::SS_NOTIFY;

// 116: the English term.
const DialogItemResource kEnglishTermItems[] = {
    {u"STATIC", u"Search Term:", IDC_TERM_LABEL, kShown | wce::SS_LEFT, 0, 4, 6, 100, 10},
    {u"EDIT", nullptr, IDC_ENGLISH_TERM, kField, 0, 4, 18, 152, 12},
    {u"BUTTON", nullptr, IDC_EXACT_MATCH, kCheckBox, 0, 4, 38, 10, 10},
    {u"STATIC", u"Exact match", IDC_EXACT_LABEL, kBoxLabel, 0, 17, 39, 80, 10},
};

// 121: the romaji term; the kana term is drawn where the hidden button lies.
const DialogItemResource kJapaneseTermItems[] = {
    {u"STATIC", u"Search Term:", IDC_TERM_LABEL, kShown | wce::SS_LEFT, 0, 4, 6, 100, 10},
    {u"EDIT", nullptr, IDC_ROMAJI_TERM, kField, 0, 4, 18, 152, 12},
    {u"BUTTON", u"Kana", IDC_KANA_AREA, wce::BS_PUSHBUTTON, 0, 4, 32, 152, 12},
    {u"BUTTON", nullptr, IDC_EXACT_MATCH, kCheckBox, 0, 4, 50, 10, 10},
    {u"STATIC", u"Exact match", IDC_EXACT_LABEL, kBoxLabel, 0, 17, 51, 80, 10},
};

// 113: the compounds of a kanji, drawn large above the boxes.
const DialogItemResource kSearchOptionsItems[] = {
    {u"BUTTON", u"Limit to start", IDC_LIMIT_TO_START, kCheckBox, 0, 30, 80, 100, 12},
    {u"BUTTON", u"Exact match", IDC_OPTIONS_EXACT, kCheckBox, 0, 30, 96, 100, 12},
};

// The box covers 4 to 14 across and its label starts at 17, leaving a gap of 3.
const DialogResource kEnglishTerm = {
    u"Word Search-Eng",        kScreenStyle, 0, nullptr, 0, 0, 0, kScreenWidth, kScreenHeight, kEnglishTermItems,
    CountOf(kEnglishTermItems)};
// The Kana button lacks WS_VISIBLE and serves only as a rectangle. The romaji field ends at 18 +
// 12 = 30, the kana area runs from 32 to 44, and the exact match row therefore sits 12 lower than
// on the English screen.
const DialogResource kJapaneseTerm = {
    u"Word Search-Jpn",         kScreenStyle, 0, nullptr, 0, 0, 0, kScreenWidth, kScreenHeight, kJapaneseTermItems,
    CountOf(kJapaneseTermItems)};
// These boxes carry their own captions, so there are no label controls. Exact match is
// IDC_OPTIONS_EXACT here, not the IDC_EXACT_MATCH of the term screens.
const DialogResource kSearchOptions = {
    u"Search Options",           kScreenStyle, 0, nullptr, 0, 0, 0, kScreenWidth, kScreenHeight, kSearchOptionsItems,
    CountOf(kSearchOptionsItems)};

// Next sends IDM_SELECT, the same command as Select on other bars.
const MenuBarButtonResource kTermButtons[] = {
    {IDM_SELECT, u"Next", nullptr, 0},
    {IDM_NEW_SEARCH, u"New Search", nullptr, 0},
};
const MenuItemResource kOptionsMenu[] = {
    {wce::MF_STRING, IDM_BACK, u"Back", nullptr, 0},
    {wce::MF_STRING, IDM_NEW_SEARCH, u"New Search", nullptr, 0},
};
const MenuBarButtonResource kOptionsButtons[] = {
    {IDM_SELECT, u"Next", nullptr, 0},
    {0, u"Menu", kOptionsMenu, CountOf(kOptionsMenu)},
};
const MenuBarResource kTermBar = {kTermButtons, CountOf(kTermButtons)};
const MenuBarResource kOptionsBar = {kOptionsButtons, CountOf(kOptionsButtons)};

}  // namespace

// A new template or bar can be found by its number only once it has a line here.
const wce::ResourceEntry kWordSearchResources[] = {
    {wce::ResourceType::Dialog, IDD_SEARCH_OPTIONS, &kSearchOptions, 0},
    {wce::ResourceType::Dialog, IDD_ENGLISH_TERM, &kEnglishTerm, 0},
    {wce::ResourceType::Dialog, IDD_JAPANESE_TERM, &kJapaneseTerm, 0},
    {wce::ResourceType::MenuBar, IDR_TERM_MENUBAR, &kTermBar, 0},
    {wce::ResourceType::MenuBar, IDR_OPTIONS_MENUBAR, &kOptionsBar, 0},
};

const std::size_t kWordSearchResourcesSize = CountOf(kWordSearchResources);
