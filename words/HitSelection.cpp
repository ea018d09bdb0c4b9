#include "words/HitSelection.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/base/Debug.h"
#include "words/WordDicReader.h"

using namespace wce;
using namespace wordfile;

namespace {

constexpr int kPriorities = 256;
// Runs up to this long are ordered without the counting sort's table of all priorities.
constexpr DWORD kInsertionSortLimit = 32;
// Blocks of text, for telling quickly that a key lies far from every line looked for.
constexpr int kTextBlockBits = 8;
constexpr DWORD kMaxKeyFileOffset = kKeyPositionMask + kTextStart;
constexpr DWORD kTextBlockWords = (kMaxKeyFileOffset >> kTextBlockBits) / 64 + 1;

// The line start of a hit's key; false (with the debug line) when it cannot be found.
bool LineStartOf(HANDLE text, DWORD entry, DWORD* lineStart) {
    const LONG found = FindLineStart(text, KeyFileOffset(entry));
    if (found < 0) {
        OutputDebugString("Error: find line start\n");
        return false;
    }
    *lineStart = static_cast<DWORD>(found);
    return true;
}

// Inserts line into the sorted lines unless it is there; false when it was.
bool InsertLine(DWORD line, DWORD* lines, int* count) {
    DWORD* end = lines + *count;
    DWORD* at = std::lower_bound(lines, end, line);
    if (at != end && *at == line) {
        return false;
    }
    std::memmove(at + 1, at, static_cast<std::size_t>(end - at) * sizeof(DWORD));
    *at = line;
    ++*count;
    return true;
}

bool ByLineStart(const RankedLine& a, const RankedLine& b) {
    return a.lineStart < b.lineStart;
}

}  // namespace

void OrderByPriority(const DWORD* entries, DWORD count, DWORD* order) {
    if (count <= kInsertionSortLimit) {
        // An insertion sort moving only past lower priorities: as stable as the counting sort.
        for (DWORD i = 0; i < count; ++i) {
            const BYTE priority = IndexEntryPriority(entries[i]);
            DWORD at = i;
            for (; at > 0 && IndexEntryPriority(entries[order[at - 1]]) < priority; --at) {
                order[at] = order[at - 1];
            }
            order[at] = i;
        }
        return;
    }
    // A counting sort on 255 - priority: stable, and linear in a run of thousands of entries.
    DWORD next[kPriorities] = {};
    for (DWORD i = 0; i < count; ++i) {
        ++next[kPriorities - 1 - IndexEntryPriority(entries[i])];
    }
    DWORD sum = 0;
    for (DWORD& slot : next) {
        const DWORD here = slot;
        slot = sum;
        sum += here;
    }
    for (DWORD i = 0; i < count; ++i) {
        order[next[kPriorities - 1 - IndexEntryPriority(entries[i])]++] = i;
    }
}

int KeepBestLines(CIndexWordSearch& word, HANDLE text, const DWORD* entries, const DWORD* order, DWORD count,
                  SearchHit* hits, int capacity, DWORD* lineRoom) {
    int kept = 0;
    int lines = 0;
    for (DWORD i = 0; i < count && kept < capacity; ++i) {
        const DWORD entry = entries[order[i]];
        DWORD lineStart = 0;
        if (!word.IsCandidateHit(entry) || !LineStartOf(text, entry, &lineStart)) {
            continue;
        }
        // The first hit of a line comes with its highest priority.
        if (InsertLine(lineStart, lineRoom, &lines)) {
            hits[kept++] = SearchHit{IndexEntryPriority(entry), lineStart};
        }
    }
    return kept;
}

DWORD CollectRankedLines(CIndexWordSearch& word, HANDLE text, const DWORD* entries, const DWORD* order, DWORD from,
                         DWORD to, RankedLine* lines) {
    DWORD found = 0;
    for (DWORD i = from; i < to; ++i) {
        const DWORD entry = entries[order[i]];
        DWORD lineStart = 0;
        if (word.IsCandidateHit(entry) && LineStartOf(text, entry, &lineStart)) {
            lines[found++] = RankedLine{lineStart, i, IndexEntryPriority(entry), false};
        }
    }
    // By line start, the best ranked of each line first; then each line once.
    std::sort(lines, lines + found, [](const RankedLine& a, const RankedLine& b) {
        return a.lineStart != b.lineStart ? a.lineStart < b.lineStart : a.rank < b.rank;
    });
    DWORD distinct = 0;
    for (DWORD i = 0; i < found; ++i) {
        if (distinct == 0 || lines[distinct - 1].lineStart != lines[i].lineStart) {
            lines[distinct++] = lines[i];
        }
    }
    return distinct;
}

DWORD KeepUnseenLines(RankedLine* lines, DWORD lineCount, DWORD* seen, DWORD* seenCount) {
    DWORD kept = 0;
    const DWORD* seenBegin = seen;
    const DWORD* seenEnd = seen + *seenCount;
    for (DWORD i = 0; i < lineCount; ++i) {
        if (!std::binary_search(seenBegin, seenEnd, lines[i].lineStart)) {
            lines[kept++] = lines[i];
        }
    }
    // Both sorted: merge the new lines in from the back.
    DWORD write = *seenCount + kept;
    DWORD old = *seenCount;
    for (DWORD added = kept; added > 0;) {
        if (old > 0 && seen[old - 1] > lines[added - 1].lineStart) {
            seen[--write] = seen[--old];
        } else {
            seen[--write] = lines[--added].lineStart;
        }
    }
    *seenCount += kept;
    return kept;
}

DWORD KeepLinesMatchedBy(CIndexWordSearch& other, HANDLE text, const DWORD* candidates, DWORD candidateCount,
                         RankedLine* lines, DWORD lineCount) {
    // The other word's run can be long ("to" has tens of thousands of entries): most of its keys
    // lie in no block of text where one of the lines can hold a key, which one bit tells.
    std::uint64_t nearLines[kTextBlockWords] = {};
    for (DWORD i = 0; i < lineCount; ++i) {
        const DWORD last = std::min<DWORD>(lines[i].lineStart + kLineStartLookBack, kMaxKeyFileOffset);
        for (DWORD block = lines[i].lineStart >> kTextBlockBits; block <= last >> kTextBlockBits; ++block) {
            nearLines[block / 64] |= std::uint64_t{1} << (block % 64);
        }
    }
    for (DWORD i = 0; i < candidateCount; ++i) {
        const DWORD keyOffset = KeyFileOffset(candidates[i]);
        const DWORD block = keyOffset >> kTextBlockBits;
        if ((nearLines[block / 64] >> (block % 64) & 1) == 0) {
            continue;
        }
        // The line a key can lie on: the last one starting at or before it, no further back than
        // a line start is looked for.
        RankedLine* after = std::upper_bound(lines, lines + lineCount, RankedLine{keyOffset, 0, 0, false}, ByLineStart);
        if (after == lines) {
            continue;
        }
        RankedLine& line = after[-1];
        if (line.matched || keyOffset - line.lineStart > kLineStartLookBack || !other.IsCandidateHit(candidates[i])) {
            continue;
        }
        DWORD lineStart = 0;
        if (LineStartOf(text, candidates[i], &lineStart) && lineStart == line.lineStart) {
            line.matched = true;
        }
    }
    DWORD kept = 0;
    for (DWORD i = 0; i < lineCount; ++i) {
        if (lines[i].matched) {
            lines[kept] = lines[i];
            lines[kept++].matched = false;
        }
    }
    return kept;
}

int AppendRankedLines(RankedLine* lines, DWORD lineCount, SearchHit* hits, int hitCount, int capacity) {
    std::sort(lines, lines + lineCount, [](const RankedLine& a, const RankedLine& b) { return a.rank < b.rank; });
    for (DWORD i = 0; i < lineCount && hitCount < capacity; ++i) {
        hits[hitCount++] = SearchHit{lines[i].priority, lines[i].lineStart};
    }
    return hitCount;
}
