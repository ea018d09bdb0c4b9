/*
 * Lets the user pick a grid size and a reading style, and stores the choice in the settings.
 * RunOptions builds the dialog from g_settings, runs it and, on IDOK alone, copies the values back
 * and saves them. In between, the choice lives in the list boxes: FillLists selects the current
 * values and OnOK reads the selection into the members. Rows in the lists and indices in the
 * tables are treated as the same number, so their order must match.
 */
#include "core/COptionsDlg.h"

#include "core/BlendedBitmap.h"
#include "core/Settings.h"
#include "core/TiledBackground.h"
#include "platform/user/controls/ListBoxControl.h"
#include "resources/ResourceIds.h"

using namespace wce;

namespace {

// One offered size: the text shown in the list and the numbers it stands for, kept together so
// that an index converts either way.
struct GridSize {
    const WCHAR* text;
    int columns;
    int rows;
};

// The list's order; the first text has a capital X.
constexpr GridSize kGridSizes[] = {
    {u"2X2", 2, 2}, {u"2x4", 2, 4}, {u"3x3", 3, 3}, {u"3x6", 3, 6},
    {u"4x4", 4, 4}, {u"4x6", 4, 6}, {u"5x5", 5, 5}, {u"6x6", 6, 6},
};
constexpr int kGridSizeCount = static_cast<int>(sizeof kGridSizes / sizeof kGridSizes[0]);

constexpr const WCHAR* kReadingTexts[] = {u"Kana", u"Romaji"};
// Must stay the position of the romaji text in kReadingTexts; it is used both to select the row
// and to read it back.
constexpr int kRomajiIndex = 1;

}  // namespace

COptionsDlg* COptionsDlg::s_live = nullptr;

COptionsDlg::COptionsDlg(int columns, int rows, bool romaji) : m_columns(columns), m_rows(rows), m_romaji(romaji) {
    // Registered at construction, so the dialog procedure finds the object from its first message
    // without using lParam.
    s_live = this;
}

COptionsDlg::~COptionsDlg() {
    OutputDebugString("~COptionsDlg()\n");
    if (s_live == this) {
        s_live = nullptr;
    }
}

int COptionsDlg::Run(HWND owner, HINSTANCE instance) {
    const int command = RunDialog(owner, instance, IDD_OPTIONS, OptionsDlgProc);
    // Released once the dialog is gone and no longer paints with them; the brush goes before the
    // bitmap it was made from.
    m_tileBrush.reset();
    m_tileBitmap.reset();
    return command;
}

void COptionsDlg::GetValues(int& columns, int& rows, bool& romaji) const {
    columns = m_columns;
    rows = m_rows;
    romaji = m_romaji;
}

// For example, 4 by 6 gives 5. A stored 7 by 7 gives 0, so the list shows 2X2, and pressing OK
// then stores 2 by 2.
int COptionsDlg::GridIndexFor(int columns, int rows) {
    for (int index = 0; index < kGridSizeCount; ++index) {
        if (kGridSizes[index].columns == columns && kGridSizes[index].rows == rows) {
            return index;
        }
    }
    return 0;
}

void COptionsDlg::GridSizeAt(int index, int& columns, int& rows) {
    // LB_GETCURSEL returns -1 when nothing is selected, which lands here.
    if (index < 0 || index >= kGridSizeCount) {
        columns = rows = 3;
        return;
    }
    columns = kGridSizes[index].columns;
    rows = kGridSizes[index].rows;
}

BOOL COptionsDlg::OnInitDialog(HWND dialog) {
    m_tileBitmap.reset(LoadBlendedBitmap(m_instance, IDB_OPTIONS_TILE));
    // If the bitmap does not load, the brush stays empty and OnCtlColor passes on null.
    if (m_tileBitmap) {
        m_tileBrush.reset(CreatePatternBrush(m_tileBitmap.get()));
    }
    if (!SetUpScreen(dialog, IDR_OK_CANCEL_MENUBAR)) {
        return TRUE;
    }
    FillLists();
    SetFocus(GetDlgItem(dialog, IDC_GRID_SIZE_LIST));
    return FALSE;
}

void COptionsDlg::FillLists() {
    for (const GridSize& size : kGridSizes) {
        SendDlgItemMessage(m_dialog, IDC_GRID_SIZE_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size.text));
    }
    // Selection follows the filling, because the row must exist before it can be selected.
    SendDlgItemMessage(m_dialog, IDC_GRID_SIZE_LIST, LB_SETCURSEL, GridIndexFor(m_columns, m_rows), 0);
    for (const WCHAR* text : kReadingTexts) {
        SendDlgItemMessage(m_dialog, IDC_READING_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SendDlgItemMessage(m_dialog, IDC_READING_LIST, LB_SETCURSEL, m_romaji ? kRomajiIndex : 0, 0);
}

void COptionsDlg::OnOK() {
    const auto grid = static_cast<int>(SendDlgItemMessage(m_dialog, IDC_GRID_SIZE_LIST, LB_GETCURSEL, 0, 0));
    GridSizeAt(grid, m_columns, m_rows);
    // No selection (-1) differs from kRomajiIndex and so counts as kana.
    m_romaji = SendDlgItemMessage(m_dialog, IDC_READING_LIST, LB_GETCURSEL, 0, 0) == kRomajiIndex;
    EndScreen(IDOK);
}

BOOL COptionsDlg::OnCommand(WPARAM wParam) {
    const int command = LOWORD(wParam);
    switch (command) {
        case IDOK:
            OnOK();
            return TRUE;
        // Both commands leave the members as they were; RunOptions drops the result because it is
        // not IDOK.
        case IDM_NEW_SEARCH:
        case IDCANCEL:
            EndScreen(command);
            return TRUE;
        default:
            return FALSE;
    }
}

HBRUSH COptionsDlg::OnCtlColor(UINT message, HDC dc, HWND control) {
    return TiledBackgroundBrush(m_tileBrush.get(), m_dialog, message, dc, control);
}

INT_PTR COptionsDlg::OptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    OutputDebugString("OptionsDlgProc:\t");
    COptionsDlg* options = s_live;
    if (options == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_INITDIALOG:
            return options->OnInitDialog(dialog);
        case WM_COMMAND:
            return options->OnCommand(wParam);
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<INT_PTR>(
                (options->OnCtlColor(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam))));
        case WM_HOTKEY:
            // Back belongs to the focused control.
            if (IsBackKey(message, lParam)) {
                // Press and release are both forwarded, so the focused control sees the whole
                // keystroke.
                SHSendBackToFocusWindow(message, wParam, lParam);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

void RunOptions(HWND owner) {
    // Any nonzero rtype counts as romaji; saving writes it back as exactly 1 or 0.
    COptionsDlg options(static_cast<int>(g_settings.gwidth), static_cast<int>(g_settings.gheight),
                        g_settings.rtype != 0);
    // Covers cancelling and a failed set-up alike: g_settings is untouched and nothing is saved.
    if (options.Run(owner, GetModuleHandle(nullptr)) != IDOK) {
        return;
    }
    int columns = 0;
    int rows = 0;
    bool romaji = false;
    options.GetValues(columns, rows, romaji);
    g_settings.gwidth = static_cast<DWORD>(columns);
    g_settings.gheight = static_cast<DWORD>(rows);
    g_settings.rtype = romaji ? 1 : 0;
    SaveSettings();
}
