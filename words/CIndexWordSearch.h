#pragma once
// Finds the run of index entries whose folded key text begins with one word, and turns the
// entries into the starts of their entry lines. The files stay open for the caller.
#include <cstddef>

#include "platform/base/Types.h"

// Bytes of key text a comparison looks at, at most: a longer word matches nothing.
inline constexpr int kMaxKeyCompare = 99;

// One entry line found by a word: the priority of the index entry and the line's file offset.
struct SearchHit {
    wce::BYTE priority;
    wce::DWORD lineStart;
};

class CIndexWordSearch {
public:
    // word: folded with the same flags, not terminated; only its first 99 bytes are compared.
    CIndexWordSearch(wce::HANDLE index, wce::HANDLE text, wce::DWORD entryCount, wce::BYTE flags,
                     const char* word, std::size_t wordLength);

    // The first entry of the run that matches the word; false when none matches or a
    // comparison fails.
    bool FindFirstMatch(wce::DWORD* first);

    // Collects up to capacity hits from the run; returns their number.
    int CollectHits(SearchHit* hits, int capacity);

private:
    enum class Outcome { Failed, Less, Match, Greater };
    enum class Following { Delimiter, OtherByte, NoDelimiterFromHereOn };

    Outcome CompareEntry(wce::DWORD entryNumber);
    // From a matching entry back to the first of its run; false when a comparison fails.
    bool FindRunStart(wce::DWORD match, wce::DWORD* first);
    Outcome CompareKey(wce::DWORD entry);
    // What follows the matched bytes of an entry's key, for SF_EXACT.
    Following ByteAfterMatch(wce::DWORD entry);

    wce::HANDLE m_index;
    wce::HANDLE m_text;
    wce::DWORD m_entryCount;
    wce::BYTE m_flags;
    const wce::BYTE* m_word;
    std::size_t m_wordLength;
    wce::DWORD m_compareLength;
};
