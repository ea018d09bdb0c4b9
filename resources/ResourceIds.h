#pragma once
// Numbers of the program module's typed resources (bitmaps, menu bars, dialog templates and
// their controls) and of the commands their buttons send. Texts are numbered in StringIds.h.
#include "platform/base/Types.h"

// Bitmaps: PNG files drawn by tools/nerika-mkpictures at build time.
inline constexpr wce::UINT IDB_TITLE = 108;           // the main screen's title picture, 176 x 180
inline constexpr wce::UINT IDB_WAVES = 136;           // tiled behind the search grid; corner mark of texts
inline constexpr wce::UINT IDB_OPTIONS_TILE = 138;    // tiled behind the options screen
inline constexpr wce::UINT IDB_PRACTICE_PAPER = 161;  // behind the stroke-order animation
inline constexpr wce::UINT IDB_ABOUT_ICON = 162;      // the about screen's icon, 50 x 50
inline constexpr wce::UINT IDB_CELL_SELECTED = 165;   // grid cell backgrounds, stretched to the cell
inline constexpr wce::UINT IDB_CELL_NORMAL = 166;
inline constexpr wce::UINT IDB_CELL_DISABLED = 167;
inline constexpr wce::UINT IDB_CELL_SPARE = 168;  // handed to the grids with the others, not drawn
// The cell bitmaps' pixels of this colour (RGB 255, 128, 128) are not drawn.
inline constexpr wce::DWORD kCellTransparentColour = 0x8080FF;

// Menu bars.
inline constexpr wce::UINT IDR_NO_MATCHES_MENUBAR = 125;  // New Search, Back
inline constexpr wce::UINT IDR_OK_MENUBAR = 134;          // OK
inline constexpr wce::UINT IDR_OK_CANCEL_MENUBAR = 135;   // OK, Cancel
inline constexpr wce::UINT IDR_YES_NO_MENUBAR = 141;      // Yes, No
inline constexpr wce::UINT IDR_MAIN_MENUBAR = 160;        // the title face: Search, Menu
inline constexpr wce::UINT IDR_MENU_MB = 161;             // the grid face: Select, Menu

// Dialog templates.
inline constexpr wce::UINT IDD_TEXT_SCREEN = 130;  // no controls: the viewer is made at initialisation
inline constexpr wce::UINT IDD_ABOUT = 132;
inline constexpr wce::UINT IDD_MESSAGE_BOX = 145;
inline constexpr wce::UINT IDD_DIC_SELECT = 154;
inline constexpr wce::UINT IDD_OPTIONS = 169;

// Controls of the templates.
inline constexpr int IDC_MESSAGE_TEXT = 1034;  // 145: the read-only text field
inline constexpr int IDC_ABOUT_TEXT = 1035;    // 132: the version text
inline constexpr int IDC_ABOUT_ICON = 1037;    // 132: where the icon is painted (hidden)
inline constexpr int IDC_DIC_LIST = 1040;      // 154: the list view with check boxes
inline constexpr int IDC_GRID_SIZE_LABEL = 1043;
inline constexpr int IDC_GRID_SIZE_LIST = 1044;  // 169: one-line list of the grid sizes
inline constexpr int IDC_GRID_SIZE_SPIN = 1045;
inline constexpr int IDC_READING_LABEL = 1046;
inline constexpr int IDC_READING_LIST = 1047;  // 169: "Kana", "Romaji"
inline constexpr int IDC_READING_SPIN = 1048;

// Commands of the menu bars (the numbers screens end with).
inline constexpr wce::UINT IDM_OK = 1;
inline constexpr wce::UINT IDM_YES = 6;
inline constexpr wce::UINT IDM_NO = 7;
inline constexpr wce::UINT IDM_SELECT = 40002;  // also Next
inline constexpr wce::UINT IDM_ABOUT = 40008;
inline constexpr wce::UINT IDM_BACK = 40040;
inline constexpr wce::UINT IDM_SEARCH = 40043;        // Search on the title face, New Search on result screens
inline constexpr wce::UINT IDM_NEW_SEARCH = 40046;    // also Cancel on option screens
inline constexpr wce::UINT IDM_APP_SWITCHED = 40076;  // a screen ended without a command of its own
inline constexpr wce::UINT IDM_DEVICE = 40100;
inline constexpr wce::UINT IDM_STORAGE_CARD = 40101;
inline constexpr wce::UINT IDM_SELECT_DICS = 40105;
inline constexpr wce::UINT IDM_ANALYZE_KANJI = 40170;
inline constexpr wce::UINT IDM_OPTIONS = 40173;
