#pragma once
// Lays out stroke.bin (kanji/format/StrokeListLayout.h).
#include <cstdint>
#include <vector>

#include "tools/nerika-mkkanji/Diagnostics.h"
#include "tools/nerika-mkkanji/KanjiDataWriter.h"

// For each stroke count from 1 to the highest, its kanji ordered by KANJIDIC frequency (kanji
// without one last), then by code. A list longer than the format's 255 is cut with a warning.
std::vector<std::uint8_t> BuildStrokeLists(const KanjiDataImage& data, Diagnostics& diagnostics);
