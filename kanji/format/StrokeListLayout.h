#pragma once
// stroke.bin, read by CStrokeLkUp.
//
//   file offset 0              header, 2 bytes (not read)
//   file offset 2 + 4·(s - 1)  entry of stroke count s = 1, 2, ...; the file does not say how many
//   elsewhere                  the lists
//
// Entry (u32, little-endian): bits 0-7 count (at most 255), bits 8-31 stored position of the list.
// List: count kanji numbers, u16 little-endian, in the order they are shown.
#include <cstdint>

namespace kanjifile {

inline constexpr std::uint32_t kStrokeEntrySize = 4;
inline constexpr std::uint32_t kStrokeEntryCountMask = 0xFF;
inline constexpr int kStrokeEntryListShift = 8;
inline constexpr std::uint32_t kStrokeListItemSize = 2;
inline constexpr int kStrokeListMaxCount = 255;

inline constexpr std::uint16_t kStrokeListHeaderTag = 0x534B;  // "KS"

}  // namespace kanjifile
