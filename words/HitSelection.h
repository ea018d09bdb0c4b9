#pragma once
// Choosing the lines a search returns from the index entries its words matched: the highest
// priorities first, index order among equal ones, each line once with the highest priority any
// of its entries has. Line starts are found only for the entries the choice gets to.
#include <cstddef>
#include <memory>
#include <new>

#include "platform/base/Types.h"
#include "words/CIndexWordSearch.h"

// One entry line found: the priority it is listed by and its file offset.
struct SearchHit {
    wce::BYTE priority;
    wce::DWORD lineStart;
};

// A line of the first word of a term, while the other words are looked up: rank is its place in
// result order.
struct RankedLine {
    wce::DWORD lineStart;
    wce::DWORD rank;
    wce::BYTE priority;
    bool matched;  // by the word being looked up
};

// An array that may fail to be allocated (empty then); never of zero length.
template <class T>
std::unique_ptr<T[]> AllocateArray(std::size_t count) {
    return std::unique_ptr<T[]>(new (std::nothrow) T[count > 0 ? count : 1]);
}

// An array of count elements held in the object when count is at most Inline, else allocated
// (empty when that fails): most runs of a search are short, and a search needs several arrays.
template <class T, std::size_t Inline>
class ScratchArray {
public:
    explicit ScratchArray(std::size_t count)
        : m_heap(count > Inline ? AllocateArray<T>(count) : nullptr),
          m_data(count > Inline ? m_heap.get() : m_inline) {}
    ScratchArray(const ScratchArray&) = delete;
    ScratchArray& operator=(const ScratchArray&) = delete;

    T* get() const { return m_data; }
    T& operator[](std::size_t i) const { return m_data[i]; }
    explicit operator bool() const { return m_data != nullptr; }

private:
    T m_inline[Inline];
    std::unique_ptr<T[]> m_heap;
    T* m_data;
};

// Fills order with the numbers 0 to count - 1 of entries (index entries, in index order) by
// priority, highest first, in index order among equal priorities.
void OrderByPriority(const wce::DWORD* entries, wce::DWORD count, wce::DWORD* order);

// The entries (and the other word's candidates) are those CollectCandidates gave for the word.
// Walks the entries in that order and keeps the hits of the word on distinct lines, up to
// capacity; returns their number. lineRoom needs room for capacity line starts.
int KeepBestLines(CIndexWordSearch& word, wce::HANDLE text, const wce::DWORD* entries, const wce::DWORD* order,
                  wce::DWORD count, SearchHit* hits, int capacity, wce::DWORD* lineRoom);

// The lines of the word's hits among entries order[from] to order[to - 1], each once with the
// rank (the place in order) of its best hit, sorted by line start; returns their number.
wce::DWORD CollectRankedLines(CIndexWordSearch& word, wce::HANDLE text, const wce::DWORD* entries,
                              const wce::DWORD* order, wce::DWORD from, wce::DWORD to, RankedLine* lines);

// Drops the lines (sorted by line start) found before, as seen holds them (sorted, with room for
// every line), and adds the others to seen; returns the number of lines left, still sorted.
wce::DWORD KeepUnseenLines(RankedLine* lines, wce::DWORD lineCount, wce::DWORD* seen, wce::DWORD* seenCount);

// Keeps the lines (sorted by line start) that hold a hit of the other word among its candidate
// entries, still sorted by line start; returns their number.
wce::DWORD KeepLinesMatchedBy(CIndexWordSearch& other, wce::HANDLE text, const wce::DWORD* candidates,
                              wce::DWORD candidateCount, RankedLine* lines, wce::DWORD lineCount);

// Puts the lines in result order and appends them to the hitCount hits, up to capacity; returns
// the new number of hits.
int AppendRankedLines(RankedLine* lines, wce::DWORD lineCount, SearchHit* hits, int hitCount, int capacity);
