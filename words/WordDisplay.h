#pragma once
// What the word flows show after a search run: "No matches found.", one entry at once, or the
// results screen and the entry chosen there. Every entry shown is remembered in the history.
#include <functional>

#include "platform/Windows.h"
#include "words/WordResult.h"

class CJpnTextDlg;
class CSearchResultsJpn;

// The long-lived objects the display runs over, handed in by start-up (and by tests).
struct WordDisplay {
    wce::HWND owner = nullptr;
    wce::HINSTANCE instance = nullptr;
    CSearchResultsJpn* resultsScreen = nullptr;
    CJpnTextDlg* textScreen = nullptr;
    // Called with each entry shown (the search history's AddToHistory).
    std::function<void(const WordResult&)> addToHistory;
};

void SetWordDisplay(WordDisplay display);
const WordDisplay& GetWordDisplay();

// parts: the display parts of the rows (7, or 15 for romaji readings). The command that ends it:
// 40040 back to the term, 40043 or 40046 to the grid, 40002 after an error, 2 cancelled.
int ShowWordResults(const WordResult* results, int& count, unsigned parts);
// One entry screen; 40040 when it cannot be shown (after saying why).
int ShowWordEntry(wce::DWORD lineStart, wce::WORD dicId);
// Composes the entry into the text screen; false (the screen untouched) when the dictionary is
// not in the set, its text cannot be opened or the line cannot be read.
bool LoadWordEntry(wce::DWORD lineStart, wce::WORD dicId);
// Whether the flashcard companion's registry key is there.
bool IsCompanionInstalled();
