#include "words/SearchRun.h"

#include "platform/user/User.h"
#include "words/CEdictSearch.h"
#include "words/DicList.h"

using namespace wce;

namespace {

bool Qualifies(const DicInfo& info, SearchRunDics which) {
    return info.enabled != 0 && (which == SearchRunDics::Enabled || info.IsUsable());
}

// The wait cursor a run shows (for the English and Japanese word searches it is first moved to
// the centre of the screen) and the cursor it puts back afterwards.
HCURSOR g_cursorBeforeRun = nullptr;

void ShowSearchWaitCursor(BYTE kind) {
    if (kind == kEnglishSearchKind || kind == kJapaneseSearchKind) {
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
    }
    g_cursorBeforeRun = SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

void RestoreSearchCursor() {
    SetCursor(g_cursorBeforeRun);
}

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
