#pragma once
// The process-wide objects of the main module, made by InitMainWindow in the order of its steps
// and destroyed by ShutDown. Screens of later steps join here as they are built.
#include <memory>

#include "platform/Windows.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

class CBMPWindow;
class CESearchTermDlg;
class CGridMenuItem;
class CHBFBitmapFont;
class CJSearchTermDlg;
class CJpnTextDlg;
class CRowImageCache;
class CSearchHistory;
class CSearchResultsJpn;
class CTitledGridMenu;
class CWordSearchParamDlg;

inline constexpr int kSearchTypeCount = 7;

struct MainModule {
    wce::HINSTANCE instance = nullptr;
    wce::HWND mainWindow = nullptr;
    wce::HANDLE mutex = nullptr;

    wce::HWND titleMenuBar = nullptr;
    wce::HWND gridMenuBar = nullptr;
    wce::RECT contentRectangle{};

    wce::HBITMAP titleBitmap = nullptr;       // 108
    wce::HBITMAP cellBitmaps[4] = {};         // 166, 165, 167, 168 in the order the grid takes them
    wce::HBITMAP backgroundBitmap = nullptr;  // 136 (IDB_WAVES), blended
    wce::HBITMAP blendedBitmap161 = nullptr;  // 161 (IDB_PRACTICE_PAPER), blended
    wce::HBRUSH backgroundBrush = nullptr;    // the search grid's pattern brush from 136

    std::unique_ptr<CBMPWindow> titleWindow;
    std::unique_ptr<CTitledGridMenu> searchGrid;
    CGridMenuItem* searchCells[kSearchTypeCount] = {};  // owned here, deleted at shut-down

    std::unique_ptr<CHBFBitmapFont> largeFont;
    std::unique_ptr<CHBFBitmapFont> smallFont;
    std::unique_ptr<CRowImageCache> rowCache;  // the drawn word rows of the results, for the whole run
    std::unique_ptr<CSearchResultsJpn> resultsScreen;
    std::unique_ptr<CWordSearchParamDlg> searchOptions;
    std::unique_ptr<CESearchTermDlg> englishTerm;
    std::unique_ptr<CJSearchTermDlg> japaneseTerm;
    std::unique_ptr<CJpnTextDlg> textScreen;
    std::unique_ptr<CSearchHistory> history;

    bool firstRunAsked = false;  // the first-run question is put at most once per run
};

extern MainModule g_main;
