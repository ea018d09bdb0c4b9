/*
 * Runs the main window from creation to shut-down, with its state in g_main. WM_CREATE leads
 * through InitMainWindow to RunCreationSteps, which fills g_main in a fixed order; a failed step
 * releases what was made and refuses the window. After that MainWndProc hands commands, the Back
 * key, activation and grid choices to the small handlers above it, which check whether the grid or
 * the title is showing before they act. ShutDown saves the history, releases the objects and then
 * writes the settings.
 */
#include "core/app/MainWindow.h"

#include <memory>
#include <new>

#include "core/BlendedBitmap.h"
#include "core/CAboutDlg.h"
#include "core/CBaseWindow.h"
#include "core/COptionsDlg.h"
#include "core/DataFiles.h"
#include "core/MessageBox.h"
#include "core/SearchFolders.h"
#include "core/Settings.h"
#include "core/app/MainModule.h"
#include "core/app/SearchController.h"
#include "gridmenu/CGridMenuItem.h"
#include "gridmenu/CTitledGridMenu.h"
#include "gridmenu/GridMenuSelected.h"
#include "history/CSearchHistory.h"
#include "history/ForegroundLoss.h"
#include "history/HistoryFile.h"
#include "history/HistoryRecord.h"
#include "platform/shell/Shell.h"
#include "render/CBMPWindow.h"
#include "render/CHBFBitmapFont.h"
#include "render/CJpnTextDlg.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"
#include "words/CDicSelectDlg.h"
#include "words/CESearchTermDlg.h"
#include "words/CJSearchTermDlg.h"
#include "words/CRowImageCache.h"
#include "words/CSearchResultsJpn.h"
#include "words/CWordSearchParamDlg.h"
#include "words/DicList.h"
#include "words/WordDisplay.h"

using namespace wce;

namespace {

// Settings-change codes that move the work area (SPI_SETWORKAREA and its neighbours).
constexpr WPARAM kWorkAreaChangeBits = 0x2F;

// The main window is not usable yet: the report has no owner.
void ReportStartupFailure(UINT textId) {
    MessageBoxById(nullptr, textId, IDS_MESSAGE_CAPTION, MB_OK);
}

// Returns null on failure. The override set at the end is what brings the Back key to MainWndProc
// as WM_HOTKEY; its two words are the mask of the flags to change and their new values.
HWND CreateMenuBar(HWND window, UINT resourceId) {
    SHMENUBARINFO info{};
    info.cbSize = sizeof info;
    info.hwndParent = window;
    info.nToolBarId = resourceId;
    info.hInstRes = g_main.instance;
    if (!SHCreateMenuBar(&info)) {
        return nullptr;
    }
    // The Back key reaches the main window as a notification; navigating back is its choice.
    SendMessage(info.hwndMB, SHCMBM_OVERRIDEKEY, VK_TBACK,
                MAKELPARAM(SHMBOF_NODEFAULT | SHMBOF_NOTIFY, SHMBOF_NODEFAULT | SHMBOF_NOTIFY));
    return info.hwndMB;
}

// Both bars belong to the same window, so only one may show at a time: the title's bar at the
// start, the grid's once ShowSearchGrid swaps them.
bool CreateMenuBars(HWND window) {
    g_main.titleMenuBar = CreateMenuBar(window, IDR_MAIN_MENUBAR);
    if (g_main.titleMenuBar == nullptr) {
        OutputDebugString("Couldn't create the menu bar IDR_MAIN_MENUBAR.\n");
        return false;
    }
    g_main.gridMenuBar = CreateMenuBar(window, IDR_MENU_MB);
    if (g_main.gridMenuBar == nullptr) {
        OutputDebugString("Couldn't create the menu bar IDR_MENU_MB.\n");
        return false;
    }
    ShowWindow(g_main.gridMenuBar, SW_HIDE);
    return true;
}

// Reports no failure itself: a bitmap that does not load leaves a null handle, which
// ReleaseObjects later skips.
void LoadBitmaps() {
    g_main.titleBitmap = LoadBitmap(g_main.instance, MAKEINTRESOURCE(IDB_TITLE));
    const UINT cellIds[4] = {IDB_CELL_NORMAL, IDB_CELL_SELECTED, IDB_CELL_DISABLED, IDB_CELL_SPARE};
    for (int i = 0; i < 4; ++i) {
        g_main.cellBitmaps[i] = LoadBitmap(g_main.instance, MAKEINTRESOURCE(cellIds[i]));
    }
    g_main.backgroundBitmap = LoadBlendedBitmap(g_main.instance, IDB_WAVES);
    g_main.blendedBitmap161 = LoadBlendedBitmap(g_main.instance, IDB_PRACTICE_PAPER);
    // The brush is made from this bitmap, so without the bitmap it stays null.
    if (g_main.backgroundBitmap != nullptr) {
        g_main.backgroundBrush = CreatePatternBrush(g_main.backgroundBitmap);
    }
}

bool CreateTitleWindow(HWND window) {
    const RECT& r = g_main.contentRectangle;
    g_main.titleWindow = std::make_unique<CBMPWindow>();
    return g_main.titleWindow->Create(r.left, r.top, r.right - r.left, r.bottom - r.top, g_main.titleBitmap, window,
                                      g_main.instance, u"BmpWindow", static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

// Makes one of the two Japanese fonts; the failure text when it cannot be used.
UINT LoadFont(bool large, std::unique_ptr<CHBFBitmapFont>& font) {
    // The text for the caller to report. A font file that is found but cannot be used is announced
    // below with its own text, and this one is returned as well.
    const UINT missing = large ? IDS_NO_LARGE_FONT : IDS_NO_SMALL_FONT;
    WCHAR path[MAX_PATH];
    if (!GetFontFilePath(large, path, MAX_PATH)) {
        return missing;
    }
    font = std::make_unique<CHBFBitmapFont>(path);
    if (!font->IsOpen()) {
        MessageBoxById(g_main.mainWindow, large ? IDS_LARGE_FONT_UNUSABLE : IDS_SMALL_FONT_UNUSABLE,
                       IDS_MESSAGE_CAPTION, MB_OK);
        // Leaves no unusable font behind in g_main.
        font.reset();
        return missing;
    }
    return 0;
}

// Every word entry shown goes into the history.
void RememberEntry(const WordResult& result) {
    if (g_main.history != nullptr) {
        g_main.history->AddToHistory(MakeWordRecord(result));
    }
}

// The screen objects, in the order of their creation step.
bool CreateScreens() {
    // The screens take bare font pointers and the results screen a reference to the row cache, so
    // the fonts must be loaded and the cache made before this point.
    g_main.rowCache = std::make_unique<CRowImageCache>();
    g_main.resultsScreen = std::make_unique<CSearchResultsJpn>(g_main.smallFont.get(), *g_main.rowCache);
    g_main.searchOptions = std::make_unique<CWordSearchParamDlg>();
    g_main.searchOptions->SetFont(g_main.largeFont.get());
    g_main.englishTerm = std::make_unique<CESearchTermDlg>();
    g_main.japaneseTerm = std::make_unique<CJSearchTermDlg>(g_main.smallFont.get());
    g_main.textScreen = std::make_unique<CJpnTextDlg>(g_main.smallFont.get());
    return true;
}

// The steps of creation in their order; the failure text of the first that fails (0: a failure
// reported by the step itself without a text).
bool RunCreationSteps(HWND window, UINT& failureText) {
    // Covers the title window and the grid, whose steps give no text of their own.
    failureText = IDS_WINDOW_CREATION_FAILED;
    g_main.mainWindow = window;
    g_main.firstRunAsked = false;
    LoadSettings();
    if (!CreateMenuBars(window)) {
        // CreateMenuBars has already written its failure to the debug output, so no box follows.
        failureText = 0;
        return false;
    }
    // Must come before LoadFont, which finds its files through this folder list.
    BuildSearchFolders();
    // Measured before the title window and the grid are made, since both are placed in it.
    g_main.contentRectangle = ContentRectangle(window);
    LoadBitmaps();
    if (!CreateTitleWindow(window) || !BuildSearchGrid(window, g_main.contentRectangle)) {
        return false;
    }
    // Each call overwrites failureText and leaves 0 on success, so the history and dictionary
    // steps below set their own text.
    if ((failureText = LoadFont(true, g_main.largeFont)) != 0 ||
        (failureText = LoadFont(false, g_main.smallFont)) != 0) {
        return false;
    }
    if (!CreateScreens()) {
        return false;
    }
    // The nothrow form turns a failed allocation into a null pointer, which can be reported like
    // the other failures.
    g_main.history.reset(new (std::nothrow) CSearchHistory());
    if (g_main.history == nullptr) {
        failureText = IDS_HISTORY_CREATION_FAILED;
        return false;
    }
    if (!LoadDicList()) {
        failureText = IDS_DICTIONARIES_FAILED;
        return false;
    }
    LoadHistoryFile(*g_main.history);
    // Comes last because it hands out pointers to the screens and RememberEntry, which adds to the
    // history.
    SetWordDisplay({window, g_main.instance, g_main.resultsScreen.get(), g_main.textScreen.get(), RememberEntry});
    return true;
}

// saveHistory: at shut-down; a start-up that failed saves nothing.
void ReleaseObjects(bool saveHistory) {
    // Replaces the record that points at the screens before they are destroyed. Since a failed
    // start-up also comes here, each step below has to cope with objects that were never made.
    SetWordDisplay({});
    g_main.titleWindow.reset();
    g_main.searchGrid.reset();
    g_main.resultsScreen.reset();
    g_main.searchOptions.reset();
    g_main.englishTerm.reset();
    g_main.japaneseTerm.reset();
    g_main.largeFont.reset();
    g_main.smallFont.reset();
    g_main.textScreen.reset();
    if (g_main.history != nullptr && saveHistory) {
        // Has to run before the reset below, which destroys the records.
        SaveHistoryFile(*g_main.history);
    }
    g_main.history.reset();
    // The cells are deleted only after the grid that shows them is gone.
    DeleteSearchCells();
    // The brush stands first in the list, so it goes before the bitmap it was made from.
    for (HGDIOBJ object :
         {static_cast<HGDIOBJ>(g_main.backgroundBrush), static_cast<HGDIOBJ>(g_main.titleBitmap),
          static_cast<HGDIOBJ>(g_main.backgroundBitmap), static_cast<HGDIOBJ>(g_main.blendedBitmap161)}) {
        if (object != nullptr) {
            DeleteObject(object);
        }
    }
    for (HBITMAP& bitmap : g_main.cellBitmaps) {
        if (bitmap != nullptr) {
            DeleteObject(bitmap);
        }
        bitmap = nullptr;
    }
    // Cleared so that a second call finds no handle to delete again.
    g_main.backgroundBrush = nullptr;
    g_main.titleBitmap = g_main.backgroundBitmap = g_main.blendedBitmap161 = nullptr;
    g_main.rowCache.reset();  // after the screens that draw with it
    g_dicList.Clear();
}

bool SearchGridVisible() {
    return g_main.searchGrid != nullptr && g_main.searchGrid->IsVisible();
}
bool TitleVisible() {
    return g_main.titleWindow != nullptr && g_main.titleWindow->IsVisible();
}

// Measures the window anew and refits its children. The grid gets the new rectangle even while
// hidden, through a different call; a hidden title window is left where it was.
void OnWorkAreaChanged(HWND window) {
    g_main.contentRectangle = ContentRectangle(window);
    const RECT& r = g_main.contentRectangle;
    if (TitleVisible()) {
        g_main.titleWindow->Move(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    if (g_main.searchGrid != nullptr) {
        if (g_main.searchGrid->IsVisible()) {
            g_main.searchGrid->Move(r.left, r.top, r.right - r.left, r.bottom - r.top);
        } else {
            g_main.searchGrid->MoveTo(r);
        }
    }
}

void OnGridMenuSelected(LPARAM cellParameter) {
    // The message carries the cell's address as a number, so the sender must pass a CGridMenuItem
    // that still exists, or null.
    auto* cell = reinterpret_cast<CGridMenuItem*>(cellParameter);
    OutputDebugString("Gridmenu selected\n");
    OutputDebugString("item text: ");
    if (cell != nullptr) {
        OutputDebugString(cell->GetCaption().c_str());
    }
    OutputDebugString("\n");
    // A choice that arrives when the grid is not showing starts no search.
    if (cell != nullptr && SearchGridVisible()) {
        StartSearch(cell->GetId());
    }
}

// The low word of wParam holds the command number. Select acts on the grid's current cell and does
// nothing unless the grid is visible; unknown commands go to the default procedure.
LRESULT OnCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case IDM_SELECT:
            if (SearchGridVisible()) {
                StartSearch(g_main.searchGrid->GetSelection());
            }
            return 0;
        case IDM_SEARCH:
            ShowSearchGrid();
            return 0;
        case IDM_ABOUT:
            RunAbout(window);
            return 0;
        case IDM_OPTIONS:
            RunOptions(window);
            return 0;
        case IDM_SELECT_DICS:
            RunDicSelection(window);
            return 0;
        default:
            OutputDebugString("DefWindowProc\n");
            return DefWindowProc(window, message, wParam, lParam);
    }
}

// The Back key arrives as a notification on press and on release; it acts on the release, so the
// release of one press never reaches the screen that the press opened.
LRESULT OnBackKey(UINT message, WPARAM wParam, LPARAM lParam) {
    // On the grid or the title, Back leaves the program's window. Elsewhere both press and release
    // are passed on to the window with the focus.
    if (SearchGridVisible() || TitleVisible()) {
        if ((LOWORD(lParam) & MOD_KEYUP) != 0) {
            SHNavigateBack();
        }
    } else {
        SHSendBackToFocusWindow(message, wParam, lParam);
    }
    return 0;
}

// Put once per run at most: a settings key that is missing or cannot be written reports a first
// run every time it is asked, and every activation (the box's own ending among them) would ask
// again.
void OnActivate(HWND window, WPARAM state) {
    // Activate is answered without the default procedure, which would have focused the window:
    // the grid takes the keys again when a chain's last screen closes.
    if (LOWORD(state) != WA_INACTIVE && SearchGridVisible()) {
        SetFocus(g_main.searchGrid->GetHandle());
    }
    // Only WA_ACTIVE asks; activation by a click (WA_CLICKACTIVE) moves the focus above but puts
    // no question.
    if (LOWORD(state) != WA_ACTIVE || g_main.firstRunAsked) {
        return;
    }
    // Set before the box opens, because the box makes this window inactive and active again while
    // this call is still running.
    g_main.firstRunAsked = true;
    if (IsFirstRun()) {
        AskReadingDisplay(window);
    }
}

}  // namespace

// Only Yes selects romaji. No, Back (40040) and a box that lost the foreground (2) all give 0,
// kana. The choice reaches the registry when SaveSettings next runs.
void AskReadingDisplay(HWND owner) {
    const int answer = MessageBoxById(owner, IDS_ASK_ROMAJI, IDS_APP_TITLE, MB_YESNO);
    g_settings.rtype = answer == IDYES ? 1 : 0;
}

RECT ContentRectangle(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    RECT onScreen{};
    GetWindowRect(window, &onScreen);
    // Takes the window's top offset off twice, once for the strip above and once for an equal
    // strip below. On a screen 320 high with the window's top at 26, the bottom is 320 - 52 = 268.
    client.bottom = GetSystemMetrics(SM_CYSCREEN) - 2 * onScreen.top;
    return client;
}

// Returns 0 on success and -1 on failure. The failure is reported before the release, and the
// history file is not written, so a half-finished start cannot replace it.
int InitMainWindow(HWND window) {
    UINT failureText = 0;
    if (RunCreationSteps(window, failureText)) {
        return 0;
    }
    if (failureText != 0) {
        ReportStartupFailure(failureText);
    }
    ReleaseObjects(false);
    return -1;
}

// Brings up the grid from the title or from wherever it was, scrolled back to the top. Does
// nothing before the grid exists.
void ShowSearchGrid() {
    if (g_main.searchGrid == nullptr) {
        return;
    }
    ShowWindow(g_main.gridMenuBar, SW_SHOW);
    ShowWindow(g_main.titleMenuBar, SW_HIDE);
    g_main.searchGrid->ScrollToTop();
    g_main.searchGrid->ShowMenu(true);
    if (g_main.titleWindow != nullptr) {
        g_main.titleWindow->Show(false);
    }
    // Changes only the stacking order; the zeros are ignored because of the two flags.
    SetWindowPos(g_main.searchGrid->GetHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// The settings outlive the released objects because g_settings is not part of g_main.
void ShutDown() {
    ReleaseObjects(true);
    SaveSettings();
}

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    OutputDebugString("WndProc: \t");
    switch (message) {
        case WM_CREATE:
            // Returning -1 from WM_CREATE makes the system destroy the window, so its creation
            // fails.
            if (InitMainWindow(window) != 0) {
                PostQuitMessage(-1);
                return -1;
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_ACTIVATE:
            // Passes the bare pointer, which is null while the window is still being created or
            // after a release.
            SaveHistoryOnDeactivate(g_main.history.get(), wParam, lParam);
            OnActivate(window, wParam);
            return 0;
        case WM_ACTIVATEAPP:
            // Another program in front while one of our screens was: the system may end us there.
            if (wParam == FALSE && g_main.history != nullptr) {
                SaveHistoryNow(*g_main.history);
            }
            return 0;
        case WM_SETFOCUS:
            // The main window keeps no focus for itself while the grid shows, so the keys go to
            // the grid.
            if (SearchGridVisible()) {
                SetFocus(g_main.searchGrid->GetHandle());
                return 0;
            }
            break;
        case WM_SETTINGCHANGE:
            // One shared bit is enough: code 0x01 passes the test, 0x40 does not.
            if ((wParam & kWorkAreaChangeBits) != 0) {
                OnWorkAreaChanged(window);
                return 0;
            }
            break;
        case WM_COMMAND:
            return OnCommand(window, message, wParam, lParam);
        case WM_HOTKEY:
            // The high word of lParam is the key and the low word its modifiers, where OnBackKey
            // looks for the release.
            if (HIWORD(lParam) == VK_TBACK) {
                return OnBackKey(message, wParam, lParam);
            }
            break;
        case GridMenuSelected:
            OnGridMenuSelected(lParam);
            return 0;
        default:
            break;
    }
    OutputDebugString("DefWindowProc\n");
    return DefWindowProc(window, message, wParam, lParam);
}
