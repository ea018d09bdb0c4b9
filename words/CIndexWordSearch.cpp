#include "words/CIndexWordSearch.h"

#include "platform/base/Debug.h"
#include "words/KeyText.h"
#include "words/SearchFlags.h"
#include "words/WordDicReader.h"

using namespace wce;
using namespace wordfile;

// The delimiter test reads this many bytes after the match; only the first is looked at.
static constexpr DWORD kFollowingBytes = 2;

CIndexWordSearch::CIndexWordSearch(HANDLE index, HANDLE text, DWORD entryCount, BYTE flags, const char* word,
                                   std::size_t wordLength)
    : m_index(index),
      m_text(text),
      m_entryCount(entryCount),
      m_flags(flags),
      m_word(reinterpret_cast<const BYTE*>(word)),
      m_wordLength(wordLength),
      m_compareLength(static_cast<DWORD>(wordLength < kMaxKeyCompare ? wordLength : kMaxKeyCompare)) {}

CIndexWordSearch::Outcome CIndexWordSearch::CompareKey(DWORD entry) {
    BYTE key[kMaxKeyCompare];
    DWORD read = 0;
    if (!ReadKeyText(m_text, entry, key, m_compareLength, &read)) {
        return Outcome::Failed;
    }
    // A key near the end of the text has fewer bytes: its text ends there, which sorts it first.
    FoldKeyText(reinterpret_cast<char*>(key), read, m_flags);
    const int difference = CompareWordWithKey(m_word, m_wordLength, key, read);
    return difference < 0 ? Outcome::Less : (difference > 0 ? Outcome::Greater : Outcome::Match);
}

CIndexWordSearch::Outcome CIndexWordSearch::CompareEntry(DWORD entryNumber) {
    DWORD entry = 0;
    if (!ReadIndexEntry(m_index, entryNumber, &entry)) {
        return Outcome::Failed;
    }
    return CompareKey(entry);
}

bool CIndexWordSearch::FindFirstMatch(DWORD* first) {
    if (m_wordLength == 0) {
        return false;
    }
    // hi may be one past the last entry: comparing there fails, which ends the search.
    DWORD lo = 0;
    DWORD hi = m_entryCount;
    DWORD match = 0;
    for (;;) {
        const DWORD mid = lo + (hi - lo) / 2;
        const Outcome outcome = CompareEntry(mid);
        if (outcome == Outcome::Failed) {
            return false;
        }
        if (outcome == Outcome::Match) {
            match = mid;
            break;
        }
        if (lo == hi) {
            return false;
        }
        if (outcome == Outcome::Less) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return FindRunStart(match, first);
}

bool CIndexWordSearch::FindRunStart(DWORD match, DWORD* first) {
    // Matches lie in one contiguous run, so its first entry is found by stepping back in
    // doubling steps to an entry that does not match (or the first entry), then halving the gap.
    DWORD known = match;  // an entry of the run
    DWORD step = 1;
    DWORD below = 0;      // once bounded, an entry before the run
    bool bounded = false;
    while (known > 0) {
        const DWORD probe = known > step ? known - step : 0;
        const Outcome outcome = CompareEntry(probe);
        if (outcome == Outcome::Failed) {
            return false;
        }
        if (outcome != Outcome::Match) {
            below = probe;
            bounded = true;
            break;
        }
        known = probe;
        step *= 2;
    }
    if (!bounded) {
        *first = known;  // the run begins at the first entry of the index
        return true;
    }
    while (known - below > 1) {
        const DWORD mid = below + (known - below) / 2;
        const Outcome outcome = CompareEntry(mid);
        if (outcome == Outcome::Failed) {
            return false;
        }
        if (outcome == Outcome::Match) {
            known = mid;
        } else {
            below = mid;
        }
    }
    *first = known;
    return true;
}

CIndexWordSearch::Following CIndexWordSearch::ByteAfterMatch(DWORD entry) {
    BYTE following[kFollowingBytes];
    DWORD read = 0;
    if (!ReadAt(m_text, KeyFileOffset(entry) + m_compareLength, following, kFollowingBytes, &read) || read == 0) {
        return Following::Delimiter;  // the text ends after the match
    }
    if (IsExactDelimiter(following[0])) {
        return Following::Delimiter;
    }
    // The run is sorted by the byte after the match, and no delimiter lies above '~': from a byte
    // above it on, no later entry of the run can match exactly.
    return following[0] > kLastExactDelimiter ? Following::NoDelimiterFromHereOn : Following::OtherByte;
}

int CIndexWordSearch::CollectHits(SearchHit* hits, int capacity) {
    DWORD first = 0;
    if (capacity <= 0 || !FindFirstMatch(&first)) {
        return 0;
    }
    int count = 0;
    for (DWORD number = first; number < m_entryCount && count < capacity; ++number) {
        DWORD entry = 0;
        if (!ReadIndexEntry(m_index, number, &entry)) {
            break;
        }
        if ((m_flags & SF_START_ONLY) != 0 && !IndexEntryIsStart(entry)) {
            continue;
        }
        if (CompareKey(entry) != Outcome::Match) {
            break;
        }
        if ((m_flags & SF_EXACT) != 0) {
            const Following following = ByteAfterMatch(entry);
            if (following == Following::NoDelimiterFromHereOn) {
                break;
            }
            if (following == Following::OtherByte) {
                continue;
            }
        }
        const LONG lineStart = FindLineStart(m_text, KeyFileOffset(entry));
        if (lineStart < 0) {
            OutputDebugString("Error: find line start\n");
            continue;
        }
        hits[count++] = SearchHit{IndexEntryPriority(entry), static_cast<DWORD>(lineStart)};
    }
    return count;
}
