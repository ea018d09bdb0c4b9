/*
 * Builds the main screen's grid of search types and starts the flow for the type picked.
 * BuildSearchGrid creates the window first, then fills g_main.searchCells and hands that array to
 * the grid, which starts hidden. The cells and the grid are both held in g_main but released
 * separately, the cells through DeleteSearchCells. StartSearch dereferences the term and text
 * screen objects in g_main, so they must exist before it is called.
 */
#include "core/app/SearchController.h"

#include <cstdio>
#include <iterator>

#include "core/app/MainModule.h"
#include "gridmenu/CGridMenuItem.h"
#include "gridmenu/CTitledGridMenu.h"
#include "resources/StringIds.h"
#include "words/WordSearchFlows.h"

using namespace wce;

namespace {

// Captions of the cells, by type (the cell's id and position).
constexpr UINT kCaptionIds[kSearchTypeCount] = {
    IDS_SEARCH_ENGLISH,       IDS_SEARCH_JAPANESE,      IDS_SEARCH_KANJI_RADICALS, IDS_SEARCH_KANJI_STROKES,
    IDS_SEARCH_KANJI_READING, IDS_SEARCH_KANJI_MEANING, IDS_SEARCH_HISTORY,
};
constexpr int kCaptionChars = 50;
constexpr COLORREF kCellFace = 0x000000;
constexpr COLORREF kCellLabel = 0xFFFFFF;

bool MakeSearchCells() {
    for (int i = 0; i < kSearchTypeCount; ++i) {
        // The buffer is zeroed for each cell, so a caption that fails to load comes out empty
        // instead of repeating the one before.
        WCHAR caption[kCaptionChars + 1] = {};
        LoadString(g_main.instance, kCaptionIds[i], caption, kCaptionChars + 1);
        auto* cell = new CGridMenuItem();
        cell->SetShowNumber(true);
        cell->SetNumberFormat(kNumberAlignCenter);
        // Ids run from 1 while the loop runs from 0: the first cell gets 1, kSearchEnglish, and
        // the seventh gets 7, kSearchHistory.
        cell->Init(caption, 0, nullptr, i + 1);
        cell->SetItemColors(kCellFace, kCellLabel);
        g_main.searchCells[i] = cell;
    }
    return true;
}

}  // namespace

bool BuildSearchGrid(HWND parent, const RECT& contentRectangle) {
    g_main.searchGrid = std::make_unique<CTitledGridMenu>(u"Search", 3, 3, g_main.cellBitmaps[0], g_main.cellBitmaps[1],
                                                          g_main.cellBitmaps[2], g_main.cellBitmaps[3]);
    const RECT& r = contentRectangle;
    if (!g_main.searchGrid->CreateWithBackground(r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                                                 g_main.instance, u"TITLEDGRIDMENU", g_main.backgroundBrush)) {
        return false;
    }
    if (!MakeSearchCells()) {
        return false;
    }
    g_main.searchGrid->SetItems(g_main.searchCells, kSearchTypeCount);
    g_main.searchGrid->Show(false);
    return true;
}

void StartSearch(int type) {
    if (type < kSearchEnglish || type > kSearchHistory) {
        return;
    }
    switch (type) {
        case kSearchEnglish:
            EnglishWordSearch(g_main.mainWindow, *g_main.englishTerm, *g_main.textScreen);
            return;
        case kSearchJapanese:
            JapaneseWordSearch(g_main.mainWindow, *g_main.japaneseTerm, *g_main.textScreen);
            return;
        default:
            break;
    }
    // The other types' chains are wired here when their screens exist.
    char line[64];
    std::snprintf(line, sizeof line, "StartSearch: search type %d has no screens yet\n", type);
    OutputDebugString(line);
}

void DeleteSearchCells() {
    // The loop variable is a reference to the array slot, so each slot becomes null and a second
    // call deletes nothing.
    for (CGridMenuItem*& cell : g_main.searchCells) {
        delete cell;
        cell = nullptr;
    }
}
