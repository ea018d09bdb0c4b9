#include "words/CIndexWordSearch.h"

#include <cstring>

#include "words/KeyText.h"
#include "words/SearchFlags.h"
#include "words/WordDicReader.h"

using namespace wce;
using namespace wordfile;

namespace {

// Index entries read at once while a run is collected.
constexpr DWORD kEntryBlock = 512;

// The delimiter after byte in the order of bytes (bytes above '~' have none): keys of a run
// followed by byte up to that one cannot match exactly.
BYTE NextDelimiterAbove(BYTE byte) {
    BYTE next = static_cast<BYTE>(byte + 1);
    while (!IsExactDelimiter(next)) {
        ++next;
    }
    return next;
}

// Whether a key text that the index's folding makes begin with the word does so with the
// search's folding too: the word is as the index folds it, and it holds no byte that a folding
// the flags lack would make from another one (a small letter, the katakana row's first byte).
bool FoldingsAgreeOn(const BYTE* word, const BYTE* sortWord, DWORD length, BYTE flags) {
    bool secondByte = false;
    for (DWORD i = 0; i < length; ++i) {
        const bool firstByte = !secondByte;
        FoldNextByte(word[i], secondByte, 0);  // only follows which bytes are first bytes
        if (word[i] != sortWord[i]) {
            return false;
        }
        if (firstByte && (flags & SF_FOLD_CASE) == 0 && word[i] >= 'a' && word[i] <= 'z') {
            return false;
        }
        if (firstByte && (flags & SF_FOLD_KANA) == 0 && word[i] == kKatakanaRow) {
            return false;
        }
    }
    return true;
}

}  // namespace

CIndexWordSearch::CIndexWordSearch(HANDLE index, HANDLE text, DWORD entryCount, BYTE flags, const char* word,
                                   std::size_t wordLength)
    : m_index(index),
      m_text(text),
      m_entryCount(entryCount),
      m_flags(flags),
      m_word(reinterpret_cast<const BYTE*>(word)),
      m_wordLength(wordLength),
      m_compareLength(static_cast<DWORD>(wordLength < kMaxKeyCompare ? wordLength : kMaxKeyCompare)) {
    // Only the word's bytes of m_sortWord are ever read: no need to clear the rest.
    std::memcpy(m_sortWord, word, m_compareLength);
    FoldKeyText(reinterpret_cast<char*>(m_sortWord), m_compareLength, kIndexOrderFolding);
    m_secondByteFollows = false;
    for (DWORD i = 0; i < m_compareLength; ++i) {
        FoldNextByte(m_sortWord[i], m_secondByteFollows, 0);  // only follows which bytes are first bytes
    }
    m_candidatesAreHits = wordLength <= kMaxKeyCompare && FoldingsAgreeOn(m_word, m_sortWord, m_compareLength, flags);
}

bool CIndexWordSearch::CompareWithEntry(DWORD entryNumber, const BYTE* target, DWORD length, int* order) {
    DWORD entry = 0;
    BYTE key[kMaxKeyCompare + 1];
    DWORD read = 0;
    if (!ReadIndexEntry(m_index, entryNumber, &entry) || !ReadKeyText(m_text, entry, key, length, &read)) {
        return false;
    }
    // A key near the end of the text has fewer bytes: its text ends there, which sorts it first.
    *order = CompareWordWithFoldedKey(target, length, key, read, kIndexOrderFolding);
    return true;
}

bool CIndexWordSearch::IsBefore(DWORD entryNumber, const BYTE* target, DWORD length, Bound bound, bool* before) {
    int order = 0;
    if (!CompareWithEntry(entryNumber, target, length, &order)) {
        return false;
    }
    *before = bound == Bound::Lower ? order > 0 : order >= 0;
    return true;
}

bool CIndexWordSearch::Seek(DWORD lo, DWORD hi, const BYTE* target, DWORD length, Bound bound, bool gallop,
                            DWORD* found) {
    // Entries below lo are before the target, entries from hi on are not.
    if (gallop) {
        for (DWORD step = 1; step <= hi - lo; step *= 2) {
            const DWORD probe = lo + step - 1;
            bool before = false;
            if (!IsBefore(probe, target, length, bound, &before)) {
                return false;
            }
            if (!before) {
                hi = probe;
                break;
            }
            lo = probe + 1;
        }
    }
    while (lo < hi) {
        const DWORD mid = lo + (hi - lo) / 2;
        bool before = false;
        if (!IsBefore(mid, target, length, bound, &before)) {
            return false;
        }
        if (before) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    *found = lo;
    return true;
}

bool CIndexWordSearch::FindRun(IndexRun* run) {
    if (m_wordLength == 0 || m_wordLength > kMaxKeyCompare) {
        return false;
    }
    // The first key not below the word, halving the whole index. The entry found is the last
    // one probed that was not below, so its comparison tells whether the word begins it; probes
    // of keys after the word tell where the run ends at the latest.
    DWORD lo = 0;
    DWORD hi = m_entryCount;
    DWORD past = m_entryCount;
    bool begins = false;
    while (lo < hi) {
        const DWORD mid = lo + (hi - lo) / 2;
        int order = 0;
        if (!CompareWithEntry(mid, m_sortWord, m_compareLength, &order)) {
            return false;
        }
        if (order > 0) {
            lo = mid + 1;
        } else {
            hi = mid;
            begins = order == 0;
            past = order < 0 ? mid : past;
        }
    }
    if (!begins) {
        return false;  // no key begins with the word (or every key is below it)
    }
    // The probes above first leave the run's end close to past, mostly: halving what is left
    // takes fewer probes than looking from first in doubling steps.
    const DWORD first = lo;
    DWORD end = 0;
    if (!Seek(first + 1, past, m_sortWord, m_compareLength, Bound::Upper, false, &end)) {
        return false;
    }
    *run = IndexRun{first, end};
    return true;
}

bool CIndexWordSearch::FindFirstMatch(DWORD* first) {
    IndexRun run;
    if (!FindRun(&run)) {
        return false;
    }
    *first = run.first;
    return true;
}

bool CIndexWordSearch::AppendEntries(DWORD first, DWORD end, DWORD* entries, DWORD* count) {
    DWORD block[kEntryBlock];
    for (DWORD at = first; at < end;) {
        const DWORD wanted = end - at < kEntryBlock ? end - at : kEntryBlock;
        if (!ReadIndexEntries(m_index, at, wanted, block)) {
            return false;
        }
        for (DWORD i = 0; i < wanted; ++i) {
            if ((m_flags & SF_START_ONLY) == 0 || IndexEntryIsStart(block[i])) {
                entries[(*count)++] = block[i];
            }
        }
        at += wanted;
    }
    return true;
}

DWORD CIndexWordSearch::CollectExactCandidates(const IndexRun& run, DWORD* entries) {
    DWORD count = 0;
    const DWORD following = m_compareLength;  // where the byte after the word lies in a key
    BYTE target[kMaxKeyCompare + 1];
    std::memcpy(target, m_sortWord, m_compareLength);
    for (DWORD at = run.first; at < run.end;) {
        DWORD entry = 0;
        BYTE key[kMaxKeyCompare + 1];
        DWORD read = 0;
        if (!ReadIndexEntry(m_index, at, &entry) || !ReadKeyText(m_text, entry, key, following + 1, &read)) {
            break;
        }
        if (read <= following) {
            // The text ends after the word: only such keys sort before all others of the run.
            if (!AppendEntries(at, at + 1, entries, &count)) {
                break;
            }
            ++at;
            continue;
        }
        FoldKeyText(reinterpret_cast<char*>(key), read, kIndexOrderFolding);
        const BYTE next = key[following];
        // No delimiter lies above '~', and the run goes on in the order of this byte.
        if (next > kLastExactDelimiter) {
            break;
        }
        // Folding changes no delimiter and makes none, so the keys followed by next (in the
        // index's folding) are followed by a delimiter exactly when next is one.
        const bool delimiter = IsExactDelimiter(next);
        target[following] = delimiter ? static_cast<BYTE>(next + 1) : NextDelimiterAbove(next);
        DWORD end = 0;
        if (!Seek(at + 1, run.end, target, following + 1, Bound::Lower, true, &end)) {
            break;
        }
        if (delimiter && !AppendEntries(at, end, entries, &count)) {
            break;
        }
        at = end;
    }
    return count;
}

DWORD ExactRuns::Length() const {
    DWORD length = 0;
    for (int i = 0; i < count; ++i) {
        length += runs[i].Length();
    }
    return length;
}

void CIndexWordSearch::ReadWindow(DWORD lo, DWORD hi, ProbeLog& log) {
    if (hi <= lo || hi - lo > ProbeLog::kWindowEntries ||
        (lo >= log.windowFirst && hi <= log.windowFirst + log.windowCount)) {
        return;
    }
    // A failed read leaves the window empty: each probe then reads its own entry.
    const bool read = ReadIndexEntries(m_index, lo, hi - lo, log.window);
    log.windowFirst = lo;
    log.windowCount = read ? hi - lo : 0;
}

// A search makes dozens of probes: the reads are built into this one function, which keeps the
// calls' setup out of each probe.
[[gnu::flatten]] bool CIndexWordSearch::ReadProbe(DWORD entryNumber, ProbeLog& log, bool logged, Probe* probe) {
    const DWORD following = m_compareLength;  // where the byte after the word lies in a key
    DWORD entry = 0;
    BYTE key[kMaxKeyCompare + 1];
    DWORD read = 0;
    const DWORD inWindow = entryNumber - log.windowFirst;
    if (entryNumber >= log.windowFirst && inWindow < log.windowCount) {
        entry = log.window[inWindow];
    } else if (!ReadIndexEntry(m_index, entryNumber, &entry)) {
        return false;
    }
    if (!ReadKeyText(m_text, entry, key, following + 1, &read)) {
        return false;
    }
    // Folded only up to the first difference, and the byte after the word only when the key
    // begins with it.
    probe->entryNumber = entryNumber;
    probe->order =
        CompareWordWithFoldedKey(m_sortWord, following, key, read < following ? read : following, kIndexOrderFolding);
    bool secondByte = m_secondByteFollows;
    probe->next = probe->order == 0 && read > following ? FoldNextByte(key[following], secondByte, kIndexOrderFolding)
                                                        : kTextEnds;
    if (logged && log.count < ProbeLog::kMaxProbes) {
        log.probes[log.count++] = *probe;
    }
    return true;
}

bool CIndexWordSearch::FindLoggedProbe(const ProbeLog& log, DWORD entryNumber, Probe* probe) {
    for (int i = 0; i < log.count; ++i) {
        if (log.probes[i].entryNumber == entryNumber) {
            *probe = log.probes[i];
            return true;
        }
    }
    return false;
}

bool CIndexWordSearch::SeekFollowing(DWORD lo, DWORD hi, int byte, ProbeLog& log, DWORD* found) {
    // An entry is below the word and byte when its key is below the word, or begins with it
    // and goes on with a lower byte or ends.
    auto below = [byte](const Probe& probe) { return probe.order > 0 || (probe.order == 0 && probe.next < byte); };
    for (int i = 0; i < log.count; ++i) {
        const Probe& probe = log.probes[i];
        if (probe.entryNumber >= lo && probe.entryNumber < hi) {
            if (below(probe)) {
                lo = probe.entryNumber + 1;
            } else {
                hi = probe.entryNumber;
            }
        }
    }
    for (DWORD step = 1; step <= hi - lo; step *= 2) {
        const DWORD probeAt = lo + step - 1;
        ReadWindow(probeAt, hi, log);
        Probe probe{};
        if (!ReadProbe(probeAt, log, true, &probe)) {
            return false;
        }
        if (!below(probe)) {
            hi = probeAt;
            break;
        }
        lo = probeAt + 1;
    }
    while (lo < hi) {
        const DWORD mid = lo + (hi - lo) / 2;
        ReadWindow(lo, hi, log);
        Probe probe{};
        if (!ReadProbe(mid, log, true, &probe)) {
            return false;
        }
        if (below(probe)) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    *found = lo;
    return true;
}

bool CIndexWordSearch::FindExactRuns(ExactRuns* runs) {
    runs->count = 0;
    if (m_wordLength == 0 || m_wordLength > kMaxKeyCompare) {
        return false;
    }
    // The first key not below the word, as FindRun finds it; the probes past it bound the runs.
    ProbeLog log;
    DWORD lo = 0;
    DWORD hi = m_entryCount;
    DWORD past = m_entryCount;
    Probe current{};
    bool begins = false;
    while (lo < hi) {
        const DWORD mid = lo + (hi - lo) / 2;
        ReadWindow(lo, hi, log);
        Probe probe{};
        // Keys below the word lie before every later probe: only the others are logged.
        if (!ReadProbe(mid, log, false, &probe)) {
            return false;
        }
        if (probe.order <= 0 && log.count < ProbeLog::kMaxProbes) {
            log.probes[log.count++] = probe;
        }
        if (probe.order > 0) {
            lo = mid + 1;
        } else {
            hi = mid;
            begins = probe.order == 0;
            current = probe;
            past = probe.order < 0 ? mid : past;
        }
    }
    if (!begins) {
        return false;
    }
    // The keys that begin with the word, taken by the byte that follows it: keys followed by a
    // delimiter are kept, the others skipped unread up to the next delimiter. Bytes above '~'
    // follow no delimiter, and the keys beyond the run are above the word.
    for (DWORD at = lo; current.order == 0;) {
        DWORD end = at + 1;
        bool kept = current.next == kTextEnds;
        if (!kept) {
            const int next = current.next;
            if (next > kLastExactDelimiter) {
                break;
            }
            kept = IsExactDelimiter(static_cast<BYTE>(next));
            const int above = kept ? next + 1 : NextDelimiterAbove(static_cast<BYTE>(next));
            if (!SeekFollowing(at + 1, past, above, log, &end)) {
                break;
            }
        }
        if (kept) {
            IndexRun* last = runs->count > 0 ? &runs->runs[runs->count - 1] : nullptr;
            if (last != nullptr && last->end == at) {
                last->end = end;  // runs that meet are one
            } else if (runs->count < ExactRuns::kMaxRuns) {
                runs->runs[runs->count++] = IndexRun{at, end};
            } else {
                break;
            }
        }
        at = end;
        if (at >= past || !(FindLoggedProbe(log, at, &current) || ReadProbe(at, log, true, &current))) {
            break;
        }
    }
    return true;
}

DWORD CIndexWordSearch::CollectCandidates(const ExactRuns& runs, DWORD* entries) {
    DWORD count = 0;
    for (int i = 0; i < runs.count; ++i) {
        if (!AppendEntries(runs.runs[i].first, runs.runs[i].end, entries, &count)) {
            break;
        }
    }
    return count;
}

DWORD CIndexWordSearch::CollectCandidates(const IndexRun& run, DWORD* entries) {
    if ((m_flags & SF_EXACT) != 0) {
        return CollectExactCandidates(run, entries);
    }
    DWORD count = 0;
    AppendEntries(run.first, run.end, entries, &count);
    return count;
}

bool CIndexWordSearch::IsCandidateHit(DWORD candidate) {
    if (m_candidatesAreHits) {
        return (m_flags & SF_START_ONLY) == 0 || IndexEntryIsStart(candidate);
    }
    return IsHit(candidate);
}

bool CIndexWordSearch::IsHit(DWORD entry) {
    if ((m_flags & SF_START_ONLY) != 0 && !IndexEntryIsStart(entry)) {
        return false;
    }
    BYTE key[kMaxKeyCompare + 1];
    DWORD read = 0;
    if (m_wordLength > kMaxKeyCompare || !ReadKeyText(m_text, entry, key, m_compareLength + 1, &read)) {
        return false;
    }
    const DWORD compared = read < m_compareLength ? read : m_compareLength;
    if (CompareWordWithFoldedKey(m_word, m_wordLength, key, compared, m_flags) != 0) {
        return false;
    }
    // With SF_EXACT a delimiter follows, or nothing: the text ends after the word.
    return (m_flags & SF_EXACT) == 0 || read == m_compareLength || IsExactDelimiter(key[m_compareLength]);
}
