#pragma once
// A search run: the word search applied to the qualifying dictionaries of g_dicList in turn,
// filling one array of at most 300 results.
#include "platform/base/Types.h"
#include "words/WordResult.h"

inline constexpr int kMaxSearchResults = 300;

// Which dictionaries a run searches.
enum class SearchRunDics {
    Enabled,        // English and Japanese word searches
    EnabledUsable,  // the compound search: enabled, present and valid
};

struct SearchRunResults {
    WordResult results[kMaxSearchResults];
    int count;
    bool allSucceeded;
};

// term is folded in place by the searches. kind: kEnglishSearchKind or kJapaneseSearchKind.
void RunSearch(char* term, wce::BYTE kind, wce::BYTE flags, SearchRunDics which, SearchRunResults& outcome);
