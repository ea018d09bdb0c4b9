#pragma once
// One kanji found by a reading, meaning or headword lookup. Same 8-byte layout as a search
// history record of kind 3.
#include <cstdint>

inline constexpr std::uint8_t kKanjiMatchKind = 3;

struct KanjiMatch {
    std::uint32_t recordPosition;  // 10 × (kanji number − 1)
    std::uint8_t zero;             // always 0
    std::uint8_t kind;             // always kKanjiMatchKind
    std::uint8_t unused[2];
};

static_assert(sizeof(KanjiMatch) == 8);

constexpr KanjiMatch MakeKanjiMatch(std::uint32_t recordPosition) {
    return KanjiMatch{recordPosition, 0, kKanjiMatchKind, {0, 0}};
}
