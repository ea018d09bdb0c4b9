#pragma once
// Lays out reading.bin and meaning.bin (kanji/format/KanjiIndexLayout.h).
#include <cstdint>
#include <vector>

#include "tools/nerika-mkkanji/KanjiDataWriter.h"

// The entries ordered by IndexSortKey of their strings in data (meanings with A-Z folded), so
// that the lookup's binary search finds every one.
std::vector<std::uint8_t> BuildKanjiIndex(const std::vector<IndexedString>& strings,
                                          const std::vector<std::uint8_t>& data, bool foldCase,
                                          std::uint16_t headerTag);
