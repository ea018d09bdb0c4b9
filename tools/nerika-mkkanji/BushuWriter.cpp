/*
 * Writes a header and then one entry per element of data.kanji, so a kanji's place in the list
 * alone locates its radical.
 */
#include "tools/nerika-mkkanji/BushuWriter.h"

#include <string>

#include "kanji/format/BushuLayout.h"
#include "kanji/format/KanjiFileBytes.h"

using namespace kanjifile;

std::vector<std::uint8_t> BuildBushu(const KanjiDataImage& data, Diagnostics& diagnostics) {
    std::vector<std::uint8_t> bytes(kKanjiFileHeaderSize + kBushuEntrySize * data.kanji.size());
    PutU16(bytes.data(), kBushuHeaderTag);
    for (std::size_t i = 0; i < data.kanji.size(); ++i) {
        const KanjiEntry* entry = data.kanji[i];
        // Skipped, not removed: the entry keeps the zero the vector was filled with, and later
        // kanji keep their places.
        if (!entry)
            continue;
        int bushu = entry->bushu;
        if (bushu < 0 || bushu > kMaxBushuNumber) {
            diagnostics.Warning(DescribeKanji(entry->code) + ": classical radical " + std::to_string(bushu) +
                                " out of range; stored as 0");
            bushu = 0;
        }
        bytes[kKanjiFileHeaderSize + kBushuEntrySize * i] = static_cast<std::uint8_t>(bushu);
    }
    return bytes;
}
