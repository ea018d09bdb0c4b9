#pragma once
// Lays out radical.bin (kanji/format/RadicalListLayout.h) from RADKFILE's elements.
#include <cstdint>
#include <map>
#include <vector>

#include "tools/nerika-mkkanji/Diagnostics.h"
#include "tools/nerika-mkkanji/KanjiDataWriter.h"

// For each radical of the radical cell table, every kanji of data.bin that contains its
// RADKFILE element (stand-in codes mapped through tools/radicalmap). A radical RADKFILE lacks
// gets an empty list and is named.
std::vector<std::uint8_t> BuildRadicalLists(const std::map<std::uint16_t, std::vector<std::uint16_t>>& elements,
                                            const KanjiDataImage& data, Diagnostics& diagnostics);
