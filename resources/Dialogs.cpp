/*
 * Defines the templates of five screens as constant data and lists them by number in one table.
 * Each template points to its array of controls and carries that array's length, and the table
 * points to the templates, so the order has to stay controls, template, table. LoadNerikaResources
 * hands the table to the program module. Everything here has static storage, so the stored
 * pointers stay good for the whole run.
 */
#include "resources/Dialogs.h"

#include "platform/user/Dialog.h"
#include "platform/user/controls/EditControl.h"
#include "platform/user/controls/ListBoxControl.h"
#include "platform/user/controls/ListViewControl.h"
#include "platform/user/controls/StaticControl.h"
#include "platform/user/controls/UpDownControl.h"
#include "resources/ResourceIds.h"

using wce::DialogItemResource;
using wce::DialogResource;

namespace {

// Takes the array by reference, so the length comes from its type. A pointer or nullptr does not
// compile here, which is why kTextScreen, having no controls, writes its count of 0 by hand.
template <typename T, std::size_t N>
constexpr std::size_t CountOf(const T (&)[N]) {
    return N;
}

// Every screen is made full screen when it starts; the templates' own size is a starting point
// in dialog units of the system font.
constexpr short kScreenWidth = 160;
constexpr short kScreenHeight = 165;
constexpr wce::DWORD kScreenStyle = wce::WS_POPUP | wce::WS_VISIBLE;
constexpr wce::DWORD kShown = wce::WS_VISIBLE;

// 145: the message box. Its caption is the box's.
const DialogItemResource kMessageBoxItems[] = {
    {u"EDIT", nullptr, IDC_MESSAGE_TEXT, kShown | wce::ES_MULTILINE | wce::ES_READONLY | wce::WS_VSCROLL, 0, 1, 0, 145,
     134},
};

// 132: About. The icon is painted where the hidden bitmap control is.
const DialogItemResource kAboutItems[] = {
    {u"STATIC", wce::MAKEINTRESOURCE(IDB_ABOUT_ICON), IDC_ABOUT_ICON, kShown | wce::SS_BITMAP, 0, 2, 2, 29, 29},
    {u"STATIC", u"Nerika version 1.0.39205.1", IDC_ABOUT_TEXT, kShown | wce::SS_LEFT, 0, 33, 2, 48, 25},
};

// 169: Options, two one-line lists with a spinner each.
constexpr wce::DWORD kSpinList = kShown | wce::WS_TABSTOP | wce::WS_BORDER | wce::LBS_NOTIFY;
// UDS_AUTOBUDDY makes a spinner the partner of the control created just before it, so in
// kOptionsItems each spinner has to follow its own list directly. A control put between the two
// would become the partner instead.
constexpr wce::DWORD kSpinner = kShown | wce::UDS_AUTOBUDDY | wce::UDS_ALIGNRIGHT | wce::UDS_ARROWKEYS;
const DialogItemResource kOptionsItems[] = {
    {u"STATIC", u"Kanji grid dimensions", IDC_GRID_SIZE_LABEL, kShown | wce::SS_LEFT, 0, 4, 8, 120, 10},
    {u"LISTBOX", nullptr, IDC_GRID_SIZE_LIST, kSpinList, 0, 4, 20, 60, 10},
    {u"msctls_updown32", u"Spin1", IDC_GRID_SIZE_SPIN, kSpinner, 0, 64, 20, 11, 10},
    {u"STATIC", u"Show readings as", IDC_READING_LABEL, kShown | wce::SS_LEFT, 0, 4, 44, 120, 10},
    {u"LISTBOX", nullptr, IDC_READING_LIST, kSpinList, 0, 4, 56, 60, 10},
    {u"msctls_updown32", u"Spin2", IDC_READING_SPIN, kSpinner, 0, 64, 56, 11, 10},
};

// 154: Dic Selection, one list view laid over the whole screen when it is filled.
const DialogItemResource kDicSelectItems[] = {
    {u"SysListView32", nullptr, IDC_DIC_LIST,
     kShown | wce::WS_TABSTOP | wce::LVS_REPORT | wce::LVS_SINGLESEL | wce::LVS_SHOWSELALWAYS | wce::LVS_NOCOLUMNHEADER,
     0, 0, 0, kScreenWidth, kScreenHeight},
};

const DialogResource kMessageBox = {nullptr,
                                    kScreenStyle,
                                    0,
                                    nullptr,
                                    0,
                                    0,
                                    0,
                                    kScreenWidth,
                                    kScreenHeight,
                                    kMessageBoxItems,
                                    CountOf(kMessageBoxItems)};
const DialogResource kAbout = {u"Nerika",   kScreenStyle,        0, nullptr, 0, 0, 0, kScreenWidth, kScreenHeight,
                               kAboutItems, CountOf(kAboutItems)};
// Each list starts at 4 and is 60 wide, so it ends at 64, where its spinner begins. Change one and
// the other has to move with it.
const DialogResource kOptions = {u"Options",    kScreenStyle,          0, nullptr, 0, 0, 0, kScreenWidth, kScreenHeight,
                                 kOptionsItems, CountOf(kOptionsItems)};
const DialogResource kDicSelect = {
    u"Dic Selection",        kScreenStyle, 0, nullptr, 0, 0, 0, kScreenWidth, kScreenHeight, kDicSelectItems,
    CountOf(kDicSelectItems)};
// 130: the text screen; its viewer is made when it starts.
const DialogResource kTextScreen = {u"Nerika",    kScreenStyle,  0,       nullptr, 0, 0, 0,
                                    kScreenWidth, kScreenHeight, nullptr, 0};

}  // namespace

// The type tag has to agree with what the pointer leads to, since entries for menu bars keep their
// address in the same field.
const wce::ResourceEntry kDialogResources[] = {
    {wce::ResourceType::Dialog, IDD_TEXT_SCREEN, &kTextScreen, 0},
    {wce::ResourceType::Dialog, IDD_ABOUT, &kAbout, 0},
    {wce::ResourceType::Dialog, IDD_MESSAGE_BOX, &kMessageBox, 0},
    {wce::ResourceType::Dialog, IDD_DIC_SELECT, &kDicSelect, 0},
    {wce::ResourceType::Dialog, IDD_OPTIONS, &kOptions, 0},
};

// Counted here because the header declares the array without a bound, so a file that includes it
// cannot work out the length.
const std::size_t kDialogResourcesSize = CountOf(kDialogResources);
