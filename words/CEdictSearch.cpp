#include "words/CEdictSearch.h"

#include <algorithm>
#include <memory>
#include <new>

#include "platform/Windows.h"
#include "words/CIndexWordSearch.h"
#include "words/KeyText.h"
#include "words/WordDicFile.h"
#include "words/WordDicReader.h"

using namespace wce;

namespace {

constexpr BYTE kTermFoldings = SF_FOLD_CASE | SF_FOLD_KANA;

// A word of the term: its bytes up to the next space or the end.
struct TermWord {
    const char* text;
    std::size_t length;
};

TermWord WordAt(const char* text) {
    std::size_t length = 0;
    while (text[length] != 0 && text[length] != ' ') {
        ++length;
    }
    return TermWord{text, length};
}

// The word after the given one, past its spaces; its length is 0 when only the end follows.
TermWord NextWord(const TermWord& word) {
    const char* next = word.text + word.length;
    while (*next == ' ') {
        ++next;
    }
    return WordAt(next);
}

using HitList = std::unique_ptr<SearchHit[]>;

HitList AllocateHits(int capacity) {
    return HitList(new (std::nothrow) SearchHit[capacity > 0 ? capacity : 1]);
}

// Keeps the hits of kept whose line start is among those of other, in kept's order.
int KeepCommonLines(SearchHit* kept, int keptCount, SearchHit* other, int otherCount) {
    auto byLine = [](const SearchHit& a, const SearchHit& b) { return a.lineStart < b.lineStart; };
    std::sort(other, other + otherCount, byLine);
    int count = 0;
    for (int i = 0; i < keptCount; ++i) {
        if (std::binary_search(other, other + otherCount, kept[i], byLine)) {
            kept[count++] = kept[i];
        }
    }
    return count;
}

// Merges neighbours with the same line start into one with the higher priority.
int RemoveDuplicateLines(SearchHit* hits, int count) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (kept > 0 && hits[kept - 1].lineStart == hits[i].lineStart) {
            hits[kept - 1].priority = std::max(hits[kept - 1].priority, hits[i].priority);
        } else {
            hits[kept++] = hits[i];
        }
    }
    return kept;
}

}  // namespace

CEdictSearch::CEdictSearch(const WCHAR* indexPath, const WCHAR* textPath, WORD dicId) : m_dicId(dicId) {
    m_indexPath[0] = 0;
    m_textPath[0] = 0;
    if (indexPath != nullptr) {
        wcsncat(m_indexPath, indexPath, MAX_PATH - 1);
    }
    if (textPath != nullptr) {
        wcsncat(m_textPath, textPath, MAX_PATH - 1);
    }
}

CEdictSearch::~CEdictSearch() {
    OutputDebugString("~CEdictSearch()\n");
}

bool CEdictSearch::Search(char* term, WordResult* results, int* count, BYTE flags) {
    const int capacity = *count > 0 ? *count : 0;
    *count = 0;
    if (term == nullptr || term[0] == 0) {
        return false;
    }
    FoldKeyText(term, flags & kTermFoldings);

    WordDicFile index = OpenWordDicFile(m_indexPath);
    if (!index) {
        return false;
    }
    WordDicFile text = OpenWordDicFile(m_textPath);
    if (!text) {
        return false;
    }
    DWORD entryCount = 0;
    if (!GetIndexEntryCount(index.get(), &entryCount)) {
        return false;
    }
    HitList hits = AllocateHits(capacity);
    if (!hits) {
        return false;
    }

    TermWord word = WordAt(term);
    CIndexWordSearch first(index.get(), text.get(), entryCount, flags, word.text, word.length);
    int hitCount = first.CollectHits(hits.get(), capacity);
    for (word = NextWord(word); word.length > 0 && hitCount > 0; word = NextWord(word)) {
        HitList more = AllocateHits(capacity);
        if (!more) {
            return false;
        }
        CIndexWordSearch next(index.get(), text.get(), entryCount, flags, word.text, word.length);
        const int moreCount = next.CollectHits(more.get(), capacity);
        hitCount = KeepCommonLines(hits.get(), hitCount, more.get(), moreCount);
    }

    std::sort(hits.get(), hits.get() + hitCount,
              [](const SearchHit& a, const SearchHit& b) { return a.lineStart > b.lineStart; });
    OutputDebugString("Sorted Results:\n");
    hitCount = RemoveDuplicateLines(hits.get(), hitCount);
    OutputDebugString("No Dupe Results:\n");
    std::stable_sort(hits.get(), hits.get() + hitCount,
                     [](const SearchHit& a, const SearchHit& b) { return a.priority > b.priority; });
    for (int i = 0; i < hitCount; ++i) {
        results[i] = WordResult{hits[i].lineStart, m_dicId};
    }
    OutputDebugString("Final Results:\n");
    *count = hitCount;
    return true;
}
