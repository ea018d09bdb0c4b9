#include "words/CEdictSearch.h"

#include <algorithm>
#include <memory>

#include "platform/Windows.h"
#include "words/CIndexWordSearch.h"
#include "words/HitSelection.h"
#include "words/KeyText.h"
#include "words/SearchRun.h"
#include "words/WordDicFile.h"
#include "words/WordDicReader.h"

using namespace wce;

namespace {

constexpr BYTE kTermFoldings = SF_FOLD_CASE | SF_FOLD_KANA;
// Hits of the first word of a several-word term looked at in one go, at least.
constexpr DWORD kFirstBatch = 64;
// Entries of a run, hits and words a search holds without allocating.
constexpr std::size_t kInlineEntries = 512;
constexpr std::size_t kInlineHits = static_cast<std::size_t>(kMaxSearchResults);
constexpr std::size_t kInlineWords = 8;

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

// The words of a term: the first one, then those after it up to the end. A term that begins
// with a space has an empty first word, which finds nothing.
std::size_t CountWords(const char* term) {
    std::size_t count = 1;
    for (TermWord word = NextWord(WordAt(term)); word.length > 0; word = NextWord(word)) {
        ++count;
    }
    return count;
}

// The files and flags of one search.
struct SearchFiles {
    HANDLE index;
    HANDLE text;
    DWORD entryCount;
    BYTE flags;
};

CIndexWordSearch WordSearch(const SearchFiles& files, const TermWord& word) {
    return CIndexWordSearch(files.index, files.text, files.entryCount, files.flags, word.text, word.length);
}

// The best capacity lines of a one-word term.
bool KeepBestWordLines(CIndexWordSearch& word, const SearchFiles& files, const DWORD* entries, DWORD entryCount,
                       SearchHit* hits, int capacity, int* hitCount) {
    ScratchArray<DWORD, kInlineEntries> order(entryCount);
    ScratchArray<DWORD, kInlineHits> lineRoom(static_cast<std::size_t>(capacity));
    if (!order || !lineRoom) {
        return false;
    }
    OrderByPriority(entries, entryCount, order.get());
    *hitCount = KeepBestLines(word, files.text, entries, order.get(), entryCount, hits, capacity, lineRoom.get());
    return true;
}

// The best capacity lines of the first word's hits that all other words of the term have a hit
// on. The hits are taken by priority in batches, doubling in size, until the lines that all
// words match fill the list: most terms need one batch, and line starts are found only for it.
bool KeepBestTermLines(CIndexWordSearch& first, const SearchFiles& files, const TermWord* words, const IndexRun* runs,
                       std::size_t wordCount, std::size_t firstWord, const DWORD* entries, DWORD entryCount,
                       SearchHit* hits, int capacity, int* hitCount) {
    std::unique_ptr<DWORD[]> order = AllocateArray<DWORD>(entryCount);
    std::unique_ptr<RankedLine[]> lines = AllocateArray<RankedLine>(entryCount);
    std::unique_ptr<DWORD[]> seen = AllocateArray<DWORD>(entryCount);
    std::unique_ptr<std::unique_ptr<DWORD[]>[]> candidates = AllocateArray<std::unique_ptr<DWORD[]>>(wordCount);
    std::unique_ptr<DWORD[]> candidateCounts = AllocateArray<DWORD>(wordCount);
    if (!order || !lines || !seen || !candidates || !candidateCounts) {
        return false;
    }
    for (std::size_t i = 0; i < wordCount; ++i) {
        if (i != firstWord) {
            candidates[i] = AllocateArray<DWORD>(runs[i].Length());
            if (!candidates[i]) {
                return false;
            }
            candidateCounts[i] = WordSearch(files, words[i]).CollectCandidates(runs[i], candidates[i].get());
        }
    }
    OrderByPriority(entries, entryCount, order.get());
    DWORD seenCount = 0;
    DWORD batch = std::max<DWORD>(kFirstBatch, 2 * static_cast<DWORD>(capacity));
    for (DWORD from = 0; from < entryCount && *hitCount < capacity; batch *= 2) {
        const DWORD to = entryCount - from < batch ? entryCount : from + batch;
        DWORD lineCount = CollectRankedLines(first, files.text, entries, order.get(), from, to, lines.get());
        lineCount = KeepUnseenLines(lines.get(), lineCount, seen.get(), &seenCount);
        for (std::size_t i = 0; i < wordCount && lineCount > 0; ++i) {
            if (i != firstWord) {
                CIndexWordSearch other = WordSearch(files, words[i]);
                lineCount = KeepLinesMatchedBy(other, files.text, candidates[i].get(), candidateCounts[i], lines.get(),
                                               lineCount);
            }
        }
        *hitCount = AppendRankedLines(lines.get(), lineCount, hits, *hitCount, capacity);
        from = to;
    }
    return true;
}

// The best capacity lines of a one-word term searched with SF_EXACT: the run of the word is not
// needed, only the entries that can match exactly.
bool FindExactWordHits(const TermWord& term, const SearchFiles& files, SearchHit* hits, int capacity, int* hitCount) {
    CIndexWordSearch word = WordSearch(files, term);
    ExactRuns runs;
    if (!word.FindExactRuns(&runs)) {
        return true;  // nothing matches
    }
    ScratchArray<DWORD, kInlineEntries> entries(runs.Length());
    if (!entries) {
        return false;
    }
    const DWORD entryCount = word.CollectCandidates(runs, entries.get());
    return KeepBestWordLines(word, files, entries.get(), entryCount, hits, capacity, hitCount);
}

// Finds the hits of every word of the term and keeps the best capacity lines that all words
// match. The word with the shortest run is looked up first, and its hits give the lines their
// priorities; the other words only keep or drop those lines. False when memory runs out.
bool FindTermHits(const char* term, const SearchFiles& files, SearchHit* hits, int capacity, int* hitCount) {
    *hitCount = 0;
    const TermWord firstWord = WordAt(term);
    if ((files.flags & SF_EXACT) != 0 && NextWord(firstWord).length == 0) {
        return FindExactWordHits(firstWord, files, hits, capacity, hitCount);
    }
    const std::size_t wordCount = CountWords(term);
    ScratchArray<TermWord, kInlineWords> words(wordCount);
    ScratchArray<IndexRun, kInlineWords> runs(wordCount);
    if (!words || !runs) {
        return false;
    }
    std::size_t shortest = 0;
    for (std::size_t i = 0; i < wordCount; ++i) {
        words[i] = i == 0 ? WordAt(term) : NextWord(words[i - 1]);
        if (!WordSearch(files, words[i]).FindRun(&runs[i])) {
            return true;  // a word that matches nothing: no line matches all
        }
        shortest = runs[i].Length() < runs[shortest].Length() ? i : shortest;
    }

    CIndexWordSearch first = WordSearch(files, words[shortest]);
    ScratchArray<DWORD, kInlineEntries> entries(runs[shortest].Length());
    if (!entries) {
        return false;
    }
    const DWORD entryCount = first.CollectCandidates(runs[shortest], entries.get());
    if (wordCount == 1) {
        return KeepBestWordLines(first, files, entries.get(), entryCount, hits, capacity, hitCount);
    }

    return KeepBestTermLines(first, files, words.get(), runs.get(), wordCount, shortest, entries.get(), entryCount,
                             hits, capacity, hitCount);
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
    ScratchArray<SearchHit, kInlineHits> hits(static_cast<std::size_t>(capacity));
    if (!hits) {
        return false;
    }
    int hitCount = 0;
    const SearchFiles files{index.get(), text.get(), entryCount, flags};
    if (capacity > 0 && !FindTermHits(term, files, hits.get(), capacity, &hitCount)) {
        return false;
    }
    // The hits come in result order, each line once.
    OutputDebugString("Sorted Results:\n");
    OutputDebugString("No Dupe Results:\n");
    for (int i = 0; i < hitCount; ++i) {
        results[i] = WordResult{hits[i].lineStart, m_dicId};
    }
    OutputDebugString("Final Results:\n");
    *count = hitCount;
    return true;
}
