/*
 * Finds the kanji whose indexed strings match all words of a query and returns them with the
 * fewest strokes first. Search opens both files, splits the query and has CollectMatches gather
 * candidates for each word, then intersects the lists by record position, removes repeats and
 * sorts. CollectMatches locates a run of matching index entries by binary search and walks it;
 * each comparison reads an entry from the index and its string from the data file. The handles,
 * flags and entry count that these helpers use are set by Search, so they work only within a
 * running search.
 */
#include "kanji/CKanjiDicSearch.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/CFileHandle.h"
#include "kanji/CKanjiInfo.h"
#include "kanji/ReadAt.h"
#include "kanji/format/CompactReading.h"
#include "kanji/format/IndexComparison.h"
#include "kanji/format/KanjiDataLayout.h"
#include "kanji/format/KanjiFileBytes.h"
#include "kanji/format/KanjiIndexLayout.h"
#include "platform/base/Debug.h"
#include "platform/base/WideString.h"
#include "platform/files/Files.h"

using namespace wce;
using namespace kanjifile;

namespace {

// Bytes that may end an exact match under KDS_WORD_END.
constexpr char kDelimiters[] = " !\"'()*+,-./:<=>?[]`}~";

// strchr also finds the terminator of the list, so a 0 byte has to be ruled out first.
bool IsDelimiter(BYTE byte) {
    return byte != 0 && std::strchr(kDelimiters, byte) != nullptr;
}

bool IsEucTwoByte(BYTE byte) {
    return byte >= 0xA1 && byte <= 0xFE;
}

// The words of a query: the first is the text up to the first space (empty when the query starts
// with one); each further word follows a run of spaces.
std::vector<std::string> SplitWords(const char* query) {
    std::vector<std::string> words;
    const char* space = std::strchr(query, ' ');
    words.emplace_back(query, space ? space : query + std::strlen(query));
    // "to eat" gives "to" and "eat"; "eat " gives just "eat", because spaces at the end start no
    // further word.
    while (space) {
        while (*space == ' ')
            ++space;
        if (*space == 0)
            break;
        const char* start = space;
        space = std::strchr(start, ' ');
        words.emplace_back(start, space ? space : start + std::strlen(start));
    }
    return words;
}

// A word up to its first stem mark, without the mark; the word itself when it has none.
std::string StemOf(const std::string& word) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (static_cast<BYTE>(word[i]) & kCompactStemMark) {
            std::string stem = word.substr(0, i + 1);
            stem[i] = static_cast<char>(static_cast<BYTE>(stem[i]) & ~kCompactStemMark);
            return stem;
        }
    }
    return word;
}

// Compacting works in place and can leave the text shorter, so the size is cut back to the first
// terminator; later steps rely on size().
void CompactWord(std::string& word) {
    CompactReadingQuery(word.data());
    word.resize(std::strlen(word.c_str()));
}

const BYTE* Bytes(const std::string& text) {
    return reinterpret_cast<const BYTE*>(text.c_str());
}

}  // namespace

// A longer path is cut at MAX_PATH - 1 characters. The arrays start zeroed, so the last element
// stays 0 and terminates it.
CKanjiDicSearch::CKanjiDicSearch(const WCHAR* indexPath, const WCHAR* dataPath) {
    wcsncpy(m_indexPath, indexPath, MAX_PATH - 1);
    wcsncpy(m_dataPath, dataPath, MAX_PATH - 1);
}

CKanjiDicSearch::~CKanjiDicSearch() {
    OutputDebugString("~CKanjiDicSearch()\n");
}

bool CKanjiDicSearch::Search(char* query, KanjiMatch* results, int& count, BYTE flags) {
    const int capacity = std::max(count, 0);
    count = 0;
    m_error = KDS_ERROR_NONE;
    m_flags = flags;
    if (flags & KDS_FOLD_CASE) {
        for (char* c = query; *c; ++c)
            *c = static_cast<char>(FoldIndexByte(static_cast<BYTE>(*c)));
    }

    CFileHandle index;
    if (!index.Open(m_indexPath)) {
        m_error = KDS_ERROR_INDEX_OPEN;
        return false;
    }
    CKanjiInfo data(m_dataPath);
    if (!data.Open()) {
        m_error = KDS_ERROR_DATA_OPEN;
        return false;
    }
    const DWORD indexSize = GetFileSize(index.GetHandle(), nullptr);
    if (indexSize == INVALID_FILE_SIZE) {
        m_error = KDS_ERROR_INDEX_SIZE;
        return false;
    }
    // Both handles are borrowed from the local objects above and must not be used after this call
    // returns.
    m_index = index.GetHandle();
    m_data = data.GetHandle();
    // Empties the read-ahead, so that no entry of an earlier search is taken for one of this file.
    m_chunkCount = 0;
    // A file shorter than its header counts as empty; the unsigned subtraction would otherwise
    // wrap. An incomplete entry at the end is ignored by the division.
    m_entryCount = indexSize >= kKanjiFileHeaderSize ? (indexSize - kKanjiFileHeaderSize) / kIndexEntrySize : 0;

    std::unique_ptr<Candidate[]> matches(new (std::nothrow) Candidate[capacity]);
    if (!matches) {
        m_error = KDS_ERROR_NO_MEMORY;
        return false;
    }
    // A reading query is compacted word by word: compacting the whole query would pair each
    // space with the byte after it and fuse the words.
    std::vector<std::string> words = SplitWords(query);
    if (IsEucTwoByte(static_cast<BYTE>(query[0])) && IsEucTwoByte(static_cast<BYTE>(query[1]))) {
        for (std::string& word : words)
            CompactWord(word);
    }
    int matchCount = CollectMatches(words[0], matches.get(), capacity, data);
    // The capacity applies to each word's own list, before the lists are intersected. The loop
    // ends early once no kanji is left.
    for (std::size_t w = 1; w < words.size() && matchCount > 0; ++w) {
        std::unique_ptr<Candidate[]> wordMatches(new (std::nothrow) Candidate[capacity]);
        if (!wordMatches) {
            m_error = KDS_ERROR_NO_MEMORY;
            return false;
        }
        const int wordCount = CollectMatches(words[w], wordMatches.get(), capacity, data);
        matchCount = KeepCommon(matches.get(), matchCount, wordMatches.get(), wordCount);
    }

    // One result per kanji, fewest strokes first.
    matchCount = RemoveRepeats(matches.get(), matchCount);
    // Being stable, the sort keeps kanji with equal strokes in order of record position, as
    // RemoveRepeats left them.
    std::stable_sort(matches.get(), matches.get() + matchCount,
                     [](const Candidate& a, const Candidate& b) { return a.strokes < b.strokes; });
    for (int i = 0; i < matchCount; ++i)
        results[count++] = MakeKanjiMatch(matches[i].recordPosition);
    return true;
}

int CKanjiDicSearch::KeepCommon(Candidate* list, int count, const Candidate* other, int otherCount) {
    const Candidate* const otherEnd = other + otherCount;
    Candidate* const kept = std::remove_if(list, list + count, [&](const Candidate& c) {
        return std::none_of(other, otherEnd, [&](const Candidate& o) { return o.recordPosition == c.recordPosition; });
    });
    return static_cast<int>(kept - list);
}

// Leaves one candidate per kanji, ordered by record position (the caller orders by strokes next).
int CKanjiDicSearch::RemoveRepeats(Candidate* list, int count) {
    auto byRecord = [](const Candidate& a, const Candidate& b) { return a.recordPosition < b.recordPosition; };
    auto sameRecord = [](const Candidate& a, const Candidate& b) { return a.recordPosition == b.recordPosition; };
    // unique drops only neighbouring equals, so the list has to be sorted by the same key first.
    std::sort(list, list + count, byRecord);
    return static_cast<int>(std::unique(list, list + count, sameRecord) - list);
}

bool CKanjiDicSearch::ReadEntry(DWORD index, Entry& entry) const {
    if (index >= m_entryCount)
        return false;
    // On a miss the chunk is placed around the index, since callers step both backwards and
    // forwards from a hit. Index 100 loads entries 68 to 131; index 10 loads from 0.
    if (index < m_chunkFirst || index >= m_chunkFirst + m_chunkCount) {
        m_chunkFirst = index > kEntryChunk / 2 ? index - kEntryChunk / 2 : 0;
        m_chunkCount = std::min(kEntryChunk, m_entryCount - m_chunkFirst);
        DWORD bytesRead = 0;
        if (!ReadFileAt(m_index, kKanjiFileHeaderSize + kIndexEntrySize * m_chunkFirst, m_chunk,
                        kIndexEntrySize * m_chunkCount, &bytesRead)) {
            m_chunkCount = 0;
            return false;
        }
        // After a short read only complete entries count, and the requested one may not be among
        // them.
        m_chunkCount = bytesRead / kIndexEntrySize;
        if (index >= m_chunkFirst + m_chunkCount)
            return false;
    }
    const BYTE* bytes = m_chunk + kIndexEntrySize * (index - m_chunkFirst);
    entry.recordPosition = GetU16(bytes + kIndexEntryRecordOffset);
    entry.textOffset = KanjiFileOffset(GetU24(bytes + kIndexEntryTargetOffset) & kIndexTargetPositionMask);
    return true;
}

bool CKanjiDicSearch::CompareEntry(const std::string& word, DWORD index, Entry& entry, int& result) const {
    if (!ReadEntry(index, entry))
        return false;
    // The compared bytes and the two after them, which tell whether a match is whole.
    BYTE text[kKanjiSearchMaxCompare + 3];
    const DWORD length = static_cast<DWORD>(std::min<std::size_t>(word.size(), kKanjiSearchMaxCompare));
    DWORD bytesRead = 0;
    if (!ReadFileAt(m_data, entry.textOffset, text, length + 2, &bytesRead))
        return false;
    // The byte after the word must be saved before the terminator overwrites it. For "eat" against
    // "eater", five bytes are read, next becomes "e" and the text is cut to "eat".
    entry.next = bytesRead > length ? text[length] : 0;
    const DWORD compared = std::min(bytesRead, length);
    text[compared] = 0;
    entry.lastCompared = length > 0 && compared == length ? text[length - 1] : 0;
    result = CompareIndexWord(Bytes(word), text, (m_flags & KDS_FOLD_CASE) != 0);
    return true;
}

// Returns some entry of the matching run, not necessarily its first. A read failure also ends the
// search as not found.
bool CKanjiDicSearch::FindMatchingEntry(const std::string& probe, DWORD& found) const {
    if (m_entryCount == 0)
        return false;
    DWORD lo = 0;
    DWORD hi = m_entryCount - 1;
    for (;;) {
        const DWORD mid = (lo + hi) / 2;
        Entry entry;
        int result = 0;
        if (!CompareEntry(probe, mid, entry, result))
            return false;
        if (result == 0) {
            found = mid;
            return true;
        }
        if (lo == hi)
            return false;
        if (result < 0) {
            // Keeps mid in the range instead of using mid - 1, which would wrap for mid 0. The
            // range still shrinks, because mid is below hi whenever lo is.
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
}

// Without KDS_EXACT, beginning with the word is enough. With it, "eat" accepts a string that ends
// there, and accepts "eat, drink" only if KDS_WORD_END is set too; "eater" fails either way.
bool CKanjiDicSearch::IsWholeMatch(const std::string& word, const Entry& entry) const {
    if (!(m_flags & KDS_EXACT))
        return true;
    // A match that ended on a stem mark covers the whole stem.
    if (entry.lastCompared & kCompactStemMark)
        return true;
    if (word.size() > kKanjiSearchMaxCompare || entry.next == 0)
        return true;
    return (m_flags & KDS_WORD_END) && IsDelimiter(entry.next);
}

int CKanjiDicSearch::CollectMatches(const std::string& word, Candidate* list, int capacity, CKanjiInfo& data) const {
    if (word.empty())
        return 0;
    // The entries are ordered by their stems, so a word that carries a stem mark is found through
    // its stem: the run of entries that begin with it holds every entry the whole word matches.
    const std::string probe = StemOf(word);
    DWORD first = 0;
    if (!FindMatchingEntry(probe, first))
        return 0;
    Entry entry;
    int result = 0;
    // The binary search can land anywhere in the run, so step back to its first entry.
    while (first > 0 && CompareEntry(probe, first - 1, entry, result) && result == 0)
        --first;

    int count = 0;
    for (DWORD i = first; i < m_entryCount && count < capacity; ++i) {
        if (!CompareEntry(probe, i, entry, result) || result != 0)
            break;
        // Checks the part of the word behind the stem. Entries that fail are skipped rather than
        // ending the loop, as later ones in the run may still match. This comparison also
        // refreshes entry.next and entry.lastCompared for the full word, which IsWholeMatch needs.
        if (probe.size() != word.size() && (!CompareEntry(word, i, entry, result) || result != 0))
            continue;
        if (!IsWholeMatch(word, entry))
            continue;
        // Loads the kanji's record, from which StrokeCount is then taken; an entry whose record
        // cannot be read is left out.
        if (!data.ReadAtPosition(entry.recordPosition, false))
            continue;
        list[count++] = Candidate{entry.recordPosition, data.StrokeCount()};
    }
    return count;
}
