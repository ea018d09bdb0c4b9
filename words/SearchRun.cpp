#include "words/SearchRun.h"

#include "words/CEdictSearch.h"
#include "words/DicList.h"

using namespace wce;

namespace {

bool Qualifies(const DicInfo& info, SearchRunDics which) {
    return info.enabled != 0 && (which == SearchRunDics::Enabled || info.IsUsable());
}

// Hook points for the wait cursor a run shows (moved to the screen centre first for the English
// and Japanese word searches) and the cursor it restores. The device layer offers no cursors
// yet, so a run shows none for now.
void ShowSearchWaitCursor(BYTE kind) {
    static_cast<void>(kind);
}

void RestoreSearchCursor() {}

}  // namespace

void RunSearch(char* term, BYTE kind, BYTE flags, SearchRunDics which, SearchRunResults& outcome) {
    outcome.count = 0;
    outcome.allSucceeded = true;
    ShowSearchWaitCursor(kind);
    for (int i = 0; i < g_dicList.Count(); ++i) {
        const DicInfo& info = g_dicList.At(i);
        if (!Qualifies(info, which)) {
            continue;
        }
        CEdictSearch search(info.indexPath, info.textPath, MakeDicId(kind, i));
        int count = kMaxSearchResults - outcome.count;
        if (!search.Search(term, outcome.results + outcome.count, &count, flags)) {
            outcome.allSucceeded = false;
        }
        outcome.count += count;
    }
    RestoreSearchCursor();
}
