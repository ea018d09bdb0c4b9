/*
 * Sorts the indexed strings by a key made from their text in data and writes them as fixed-size
 * entries behind a header. The data must be complete, since each target is looked up in it.
 */
#include "tools/nerika-mkkanji/KanjiIndexWriter.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "kanji/format/IndexComparison.h"
#include "kanji/format/KanjiFileBytes.h"
#include "kanji/format/KanjiIndexLayout.h"

using namespace kanjifile;

std::vector<std::uint8_t> BuildKanjiIndex(const std::vector<IndexedString>& strings,
                                          const std::vector<std::uint8_t>& data, bool foldCase,
                                          std::uint16_t headerTag) {
    struct Keyed {
        std::string key;
        const IndexedString* string;
    };
    // Each key is made once here, not again in every comparison.
    std::vector<Keyed> keyed;
    keyed.reserve(strings.size());
    for (const IndexedString& s : strings) {
        keyed.push_back({IndexSortKey(data.data() + KanjiFileOffset(s.target), foldCase), &s});
    }
    // Equal keys are ordered by record and then by target, since std::sort alone leaves their
    // order open; the same input thus gives the same file.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::tie(a.key, a.string->recordPosition, a.string->target) <
               std::tie(b.key, b.string->recordPosition, b.string->target);
    });

    std::vector<std::uint8_t> index(kKanjiFileHeaderSize + kIndexEntrySize * keyed.size());
    PutU16(index.data(), headerTag);
    std::uint8_t* entry = index.data() + kKanjiFileHeaderSize;
    for (const Keyed& k : keyed) {
        PutU16(entry + kIndexEntryRecordOffset, k.string->recordPosition);
        // The kind goes into the bits from kIndexTargetKindShift up, above the position. Masking
        // loses nothing for positions that passed the check in BuildKanjiData.
        PutU24(entry + kIndexEntryTargetOffset, (k.string->target & kIndexTargetPositionMask) |
                                                    (k.string->kind & kIndexTargetKindMask) << kIndexTargetKindShift);
        entry += kIndexEntrySize;
    }
    return index;
}
