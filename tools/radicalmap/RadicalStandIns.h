#pragma once
// Radical cells of the multi-radical table whose JIS X 0208 code is a symbol or a katakana (rows
// 1, 2 and 5) standing in for a radical form that JIS X 0208 lacks, and what each stands for.
#include <cstdint>
#include <span>

struct RadicalStandIn {
    std::uint16_t code;     // JIS code of the cell (row byte high)
    std::uint16_t element;  // JIS code of the RADKFILE element it stands for; 0 when RADKFILE has none
    const char* radical;    // the radical form it represents, UTF-8
    const char* name;       // what the radical is called
};

// Every stand-in code of the radical cell table, ordered by code.
std::span<const RadicalStandIn> RadicalStandIns();

// The stand-in entry of code, or nullptr when code is not a stand-in.
const RadicalStandIn* FindRadicalStandIn(std::uint16_t code);

// The RADKFILE element that holds the kanji of the radical cell with this code: the stand-in's
// element, the variant that RADKFILE writes for a few real kanji (己 is listed as 已), else the
// code itself. 0 when RADKFILE has no such element.
std::uint16_t RadkfileElementForCode(std::uint16_t code);
