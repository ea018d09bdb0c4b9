#pragma once
// The search grid of the main screen and the chains of screens its seven search types start.
#include "platform/Windows.h"
#include "platform/user/User.h"

enum SearchType {
    kSearchEnglish = 1,
    kSearchJapanese = 2,
    kSearchKanjiRadicals = 3,
    kSearchKanjiStrokes = 4,
    kSearchKanjiReading = 5,
    kSearchKanjiMeaning = 6,
    kSearchHistory = 7,
};

// Creates the titled grid over the content rectangle, fills its seven cells and hides it.
bool BuildSearchGrid(wce::HWND parent, const wce::RECT& contentRectangle);
// Runs the chain of the type to its end; types outside 1..7 do nothing.
void StartSearch(int type);
// Deletes the grid's cells (the grid itself is deleted by shut-down).
void DeleteSearchCells();
