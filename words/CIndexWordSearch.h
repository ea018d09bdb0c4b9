#pragma once
// Finds the run of index entries whose key text begins with one word, and tells which entries of
// it are hits for the search's flags. The files stay open for the caller.
//
// The run is found with the folding the index is sorted by (case and kana), whatever the flags:
// a comparison that folded less than the sort did would send the binary search the wrong way at
// a key with ASCII capitals or kana that the flags leave alone. An entry is a hit when its key
// text folded by the flags begins with the word folded by the flags (with SF_START_ONLY only an
// entry with the start flag, with SF_EXACT only one followed by a delimiter or the end of the
// text). Every hit lies in the run, since folding more never separates texts folding less joins.
#include <cstddef>

#include "platform/base/Types.h"

// Bytes of key text a comparison looks at, at most: a longer word matches nothing.
inline constexpr int kMaxKeyCompare = 99;

// Index entries first to end - 1.
struct IndexRun {
    wce::DWORD first = 0;
    wce::DWORD end = 0;

    wce::DWORD Length() const { return end - first; }
};

// The entries of a run whose key texts are the word followed by a delimiter or the end of the
// text, as runs in index order: at most one for each byte that follows the word and one for the
// keys that end the text, runs that meet being joined.
struct ExactRuns {
    static constexpr int kMaxRuns = 32;

    IndexRun runs[kMaxRuns];
    int count = 0;

    wce::DWORD Length() const;
};

class CIndexWordSearch {
public:
    // word: folded with the same flags, not terminated; at most 99 bytes can match.
    CIndexWordSearch(wce::HANDLE index, wce::HANDLE text, wce::DWORD entryCount, wce::BYTE flags, const char* word,
                     std::size_t wordLength);

    // The run of the word; false when no key begins with it or a read fails.
    bool FindRun(IndexRun* run);
    // The first entry of the run.
    bool FindFirstMatch(wce::DWORD* first);
    // With SF_EXACT: the runs holding every entry that can match exactly. The run's end is not
    // looked for, and probes made on the way bound the later ones. False when no key begins with
    // the word or a read fails before the first key is found; a later failed read ends the runs.
    bool FindExactRuns(ExactRuns* runs);

    // The index entries of the run that may be hits, in index order: all of them but those the
    // start flag or the index order rules out (with SF_EXACT, the order puts keys followed by the
    // same byte together, so runs of keys followed by a letter or digit are skipped unread).
    // entries has room for run.Length(); returns the number written. A failed read ends the scan.
    wce::DWORD CollectCandidates(const IndexRun& run, wce::DWORD* entries);
    // The same for the runs FindExactRuns gave; entries has room for runs.Length().
    wce::DWORD CollectCandidates(const ExactRuns& runs, wce::DWORD* entries);

    // Whether the index entry is a hit (one read of its key text).
    bool IsHit(wce::DWORD entry);
    // IsHit of an entry that CollectCandidates gave. When the flags fold the word's bytes as the
    // index does, every candidate is a hit (the run and the delimiter after it were compared with
    // the index's folding) and no key text is read.
    bool IsCandidateHit(wce::DWORD candidate);

    wce::BYTE Flags() const { return m_flags; }

private:
    enum class Bound { Lower, Upper };  // the first key not below the target, or above it

    // What one read of an entry's key text tells: how the word compares with it (as
    // CompareWithEntry), and, when the key begins with the word, the folded byte after it
    // (kTextEnds when the text ends there, and for a key that does not begin with the word).
    struct Probe {
        wce::DWORD entryNumber;
        int order;
        int next;
    };
    static constexpr int kTextEnds = -1;
    // The probes of one FindExactRuns that can bound later ones, and the index entries of the
    // last short range probed, read at once.
    struct ProbeLog {
        static constexpr int kMaxProbes = 64;
        static constexpr wce::DWORD kWindowEntries = 32;
        Probe probes[kMaxProbes];
        int count = 0;
        wce::DWORD windowFirst = 0;
        wce::DWORD windowCount = 0;
        wce::DWORD window[kWindowEntries];
    };

    // Reads a probe of an entry, and logs it when logged is set.
    bool ReadProbe(wce::DWORD entryNumber, ProbeLog& log, bool logged, Probe* probe);
    // Reads the entries lo to hi - 1 into the window when they are few and not all in it.
    void ReadWindow(wce::DWORD lo, wce::DWORD hi, ProbeLog& log);
    static bool FindLoggedProbe(const ProbeLog& log, wce::DWORD entryNumber, Probe* probe);
    // The first entry of [lo, hi) that is not below the word followed by byte, looking from lo
    // in doubling steps within the bounds the logged probes give. No logged entry is read again.
    bool SeekFollowing(wce::DWORD lo, wce::DWORD hi, int byte, ProbeLog& log, wce::DWORD* found);

    // Compares the target with the key text of an entry folded as the index is sorted: < 0 when
    // the target sorts first, 0 when the key text begins with it. False when a read fails.
    bool CompareWithEntry(wce::DWORD entryNumber, const wce::BYTE* target, wce::DWORD length, int* order);
    // The first entry of [lo, hi) past those below (Lower) or not above (Upper) the target,
    // looking from lo in doubling steps when gallop is set, else halving the whole range.
    bool Seek(wce::DWORD lo, wce::DWORD hi, const wce::BYTE* target, wce::DWORD length, Bound bound, bool gallop,
              wce::DWORD* found);
    bool IsBefore(wce::DWORD entryNumber, const wce::BYTE* target, wce::DWORD length, Bound bound, bool* before);
    // Appends the entries first to end - 1 that pass the start flag test.
    bool AppendEntries(wce::DWORD first, wce::DWORD end, wce::DWORD* entries, wce::DWORD* count);
    wce::DWORD CollectExactCandidates(const IndexRun& run, wce::DWORD* entries);

    wce::HANDLE m_index;
    wce::HANDLE m_text;
    wce::DWORD m_entryCount;
    wce::BYTE m_flags;
    const wce::BYTE* m_word;
    std::size_t m_wordLength;
    wce::DWORD m_compareLength;
    bool m_candidatesAreHits;  // see IsCandidateHit
    bool m_secondByteFollows;  // the byte after the word in a key is the second of a character
    // The word folded as the index is sorted, with room for one byte more (the exact search's
    // targets are the word and a following byte).
    wce::BYTE m_sortWord[kMaxKeyCompare + 1];
};
