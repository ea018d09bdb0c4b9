/*
 * Builds the image of stroke.bin: a header, one packed entry per stroke count, then the lists of
 * kanji numbers. The kanji are first gathered into one list per count, which fixes the size of the
 * table; only then can the lists be sorted, cut and appended behind it. A stroke count that no
 * kanji has still gets an entry, with a length of 0.
 */
#include "tools/nerika-mkkanji/StrokeListWriter.h"

#include <algorithm>
#include <climits>
#include <string>
#include <tuple>

#include "kanji/format/KanjiDataLayout.h"
#include "kanji/format/KanjiFileBytes.h"
#include "kanji/format/StrokeListLayout.h"

using namespace kanjifile;

std::vector<std::uint8_t> BuildStrokeLists(const KanjiDataImage& data, Diagnostics& diagnostics) {
    struct Listed {
        int frequency;
        std::uint16_t code;
        std::uint16_t number;
    };
    std::vector<std::vector<Listed>> lists;
    for (std::size_t i = 0; i < data.kanji.size(); ++i) {
        const KanjiEntry* entry = data.kanji[i];
        if (!entry || entry->strokes < 1)
            continue;
        // Higher counts share the last list. The resize below makes room up to this count, leaving
        // empty lists for any gaps.
        const int strokes = std::min(entry->strokes, kMaxStrokeCount);
        if (lists.size() < static_cast<std::size_t>(strokes))
            lists.resize(strokes);
        // INT_MAX sorts kanji without a frequency behind all the others. Numbers start at 1, as in
        // radical.bin.
        lists[strokes - 1].push_back(
            {entry->frequency > 0 ? entry->frequency : INT_MAX, data.codes[i], static_cast<std::uint16_t>(i + 1)});
    }

    std::vector<std::uint8_t> bytes(kKanjiFileHeaderSize + kStrokeEntrySize * lists.size());
    PutU16(bytes.data(), kStrokeListHeaderTag);
    for (std::size_t s = 0; s < lists.size(); ++s) {
        std::vector<Listed>& list = lists[s];
        std::sort(list.begin(), list.end(), [](const Listed& a, const Listed& b) {
            return std::tie(a.frequency, a.code) < std::tie(b.frequency, b.code);
        });
        // The cut has to follow the sort, so that the kanji lost are the least frequent.
        if (list.size() > static_cast<std::size_t>(kStrokeListMaxCount)) {
            diagnostics.Warning(std::to_string(s + 1) + " strokes: " + std::to_string(list.size()) +
                                " kanji, only the " + std::to_string(kStrokeListMaxCount) + " most frequent listed");
            list.resize(kStrokeListMaxCount);
        }
        // Taken before the items are appended, so it is where this list starts, counted from the
        // end of the header. The entry holds it above the shift and the length below.
        const auto position = static_cast<std::uint32_t>(bytes.size() - kKanjiFileHeaderSize);
        PutU32(bytes.data() + kKanjiFileHeaderSize + kStrokeEntrySize * s,
               position << kStrokeEntryListShift | static_cast<std::uint32_t>(list.size()));
        for (const Listed& kanji : list) {
            bytes.resize(bytes.size() + kStrokeListItemSize);
            PutU16(bytes.data() + bytes.size() - kStrokeListItemSize, kanji.number);
        }
    }
    return bytes;
}
