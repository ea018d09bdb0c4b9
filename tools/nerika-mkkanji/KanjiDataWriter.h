#pragma once
// Lays out data.bin (kanji/format/KanjiDataLayout.h): a record for every JIS X 0208 kanji, in
// code order, and the string blocks; and notes where each indexed string lies.
#include <cstdint>
#include <vector>

#include "tools/nerika-mkkanji/Diagnostics.h"
#include "tools/nerika-mkkanji/KanjiEntry.h"

struct IndexedString {
    std::uint16_t recordPosition;  // of the kanji that owns it
    std::uint32_t target;          // stored position in data.bin where it begins
    std::uint32_t kind;            // kIndexKind...
};

struct KanjiDataImage {
    std::vector<std::uint8_t> bytes;       // all of data.bin
    std::vector<IndexedString> readings;   // every on reading, kun reading and nanori
    std::vector<IndexedString> meanings;   // every meaning, and every later word inside one
    std::vector<const KanjiEntry*> kanji;  // by kanji number − 1; null when KANJIDIC lacks it
    std::vector<std::uint16_t> codes;      // by kanji number − 1
};

// Fields that do not fit their record are cut with a warning naming the kanji. JIS X 0208 kanji
// that the entries lack get empty records (one warning says how many). Fails when the strings
// outgrow what the index can address.
bool BuildKanjiData(const std::vector<KanjiEntry>& entries, KanjiDataImage& image, Diagnostics& diagnostics);
