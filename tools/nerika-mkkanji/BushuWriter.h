#pragma once
// Lays out bushu.bin (kanji/format/BushuLayout.h).
#include <cstdint>
#include <vector>

#include "tools/nerika-mkkanji/Diagnostics.h"
#include "tools/nerika-mkkanji/KanjiDataWriter.h"

// The classical radical (KANJIDIC's B field) of each kanji; a number out of range is stored as 0
// with a warning.
std::vector<std::uint8_t> BuildBushu(const KanjiDataImage& data, Diagnostics& diagnostics);
