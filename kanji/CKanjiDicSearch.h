#pragma once
// Kanji by reading (reading.bin) or by English meaning (meaning.bin): binary search of the index
// for each word of the query, the words combined by AND. Index layout in
// kanji/format/KanjiIndexLayout.h. Made for one search and destroyed after it.
#include <cstdint>
#include <string>

#include "kanji/KanjiMatch.h"
#include "kanji/format/KanjiIndexLayout.h"
#include "platform/base/Types.h"

class CKanjiInfo;

// Search flags, combined by OR.
inline constexpr wce::BYTE KDS_EXACT = 2;      // the match covers the whole string (or a kun stem)
inline constexpr wce::BYTE KDS_FOLD_CASE = 4;  // A-Z compare as a-z
inline constexpr wce::BYTE KDS_WORD_END = 16;  // with KDS_EXACT, a delimiter may also end the match

// LastError codes.
inline constexpr int KDS_ERROR_NONE = 0;
inline constexpr int KDS_ERROR_INDEX_OPEN = 1;
inline constexpr int KDS_ERROR_DATA_OPEN = 2;
inline constexpr int KDS_ERROR_INDEX_SIZE = 3;
inline constexpr int KDS_ERROR_NO_MEMORY = 4;

// Most matches collected for one word by every caller.
inline constexpr int kKanjiSearchCapacity = 300;
// A probe compares at most this many bytes of an indexed string; a longer word matches nothing.
inline constexpr int kKanjiSearchMaxCompare = 99;

class CKanjiDicSearch {
public:
    CKanjiDicSearch(const wce::WCHAR* indexPath, const wce::WCHAR* dataPath);
    ~CKanjiDicSearch();
    CKanjiDicSearch(const CKanjiDicSearch&) = delete;
    CKanjiDicSearch& operator=(const CKanjiDicSearch&) = delete;

    // query is folded in place. The words of a reading query (one that begins with a two-byte
    // character) are compacted each on its own. count: capacity on entry, results on return.
    // True when the files were read, even with no result; false leaves count 0 and LastError set.
    bool Search(char* query, KanjiMatch* results, int& count, wce::BYTE flags);
    int LastError() const { return m_error; }

private:
    struct Candidate {
        wce::DWORD recordPosition;
        int strokes;
    };
    struct Entry {
        wce::DWORD recordPosition;
        wce::DWORD textOffset;   // file offset of the indexed string in data.bin
        wce::BYTE lastCompared;  // the text byte under the word's last byte
        wce::BYTE next;          // the text byte after the word's length, 0 when none was read
    };
    // Entries read ahead around the last one asked for, so a run costs one read per chunk.
    static constexpr wce::DWORD kEntryChunk = 64;

    // Keeps in list the kanji that other also holds; returns the new count.
    static int KeepCommon(Candidate* list, int count, const Candidate* other, int otherCount);
    static int RemoveRepeats(Candidate* list, int count);
    bool ReadEntry(wce::DWORD index, Entry& entry) const;
    // Compares word with the string of entry index; false when it cannot be read.
    bool CompareEntry(const std::string& word, wce::DWORD index, Entry& entry, int& result) const;
    bool FindMatchingEntry(const std::string& probe, wce::DWORD& found) const;
    bool IsWholeMatch(const std::string& word, const Entry& entry) const;
    int CollectMatches(const std::string& word, Candidate* list, int capacity, CKanjiInfo& data) const;

    wce::WCHAR m_indexPath[wce::MAX_PATH] = {};
    wce::WCHAR m_dataPath[wce::MAX_PATH] = {};
    int m_error = KDS_ERROR_NONE;

    // Set for the duration of one search.
    wce::HANDLE m_index = nullptr;
    wce::HANDLE m_data = nullptr;
    wce::DWORD m_entryCount = 0;
    wce::BYTE m_flags = 0;
    mutable wce::BYTE m_chunk[kEntryChunk * kanjifile::kIndexEntrySize] = {};
    mutable wce::DWORD m_chunkFirst = 0;
    mutable wce::DWORD m_chunkCount = 0;
};
