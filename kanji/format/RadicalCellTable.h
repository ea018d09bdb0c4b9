#pragma once
// The built-in radical cells of the multi-radical screen: 258 cells in a fixed order, each with
// the JIS code drawn and either a radical number (0-248, the entry in radical.bin) or the marker
// value that opens a stroke group.
#include <cstdint>
#include <span>

namespace kanjifile {

inline constexpr int kRadicalCellCount = 258;
inline constexpr int kRadicalCount = 249;
inline constexpr int kStrokeGroupCount = 9;
inline constexpr std::uint16_t kRadicalMarker = 999;

struct RadicalCell {
    std::uint16_t code;     // JIS code of the glyph, row byte high
    std::uint16_t radical;  // radical number, or kRadicalMarker
};

std::span<const RadicalCell, kRadicalCellCount> RadicalCells();
// Cell index of each stroke group's marker: 0, 7, 38, 83, 127, 157, 182, 204, 216.
std::span<const int, kStrokeGroupCount> RadicalMarkerIndexes();
// Label of each stroke group: １ to ８ (2331-2338), then 2277 for nine or more strokes.
std::span<const std::uint16_t, kStrokeGroupCount> StrokeGroupLabels();
// JIS code of radical number r, or 0xFFFF when r is not a radical number.
std::uint16_t RadicalCode(int radical);

}  // namespace kanjifile
