#pragma once
// radical.bin, read by CRadicalLkUp.
//
//   file offset 0        header, 2 bytes (not read)
//   file offset 2 + 5·r  entry of radical number r (0-248, the order of the radical cell table)
//   elsewhere            the lists
//
// Entry (5 bytes):
//   0  count          u16 big-endian, kanji in the list
//   2  list position  u24 little-endian, stored position of the list
// List: count kanji numbers, u16 little-endian, in no required order.
#include <cstdint>

namespace kanjifile {

inline constexpr std::uint32_t kRadicalEntrySize = 5;
inline constexpr std::uint32_t kRadicalEntryCountOffset = 0;
inline constexpr std::uint32_t kRadicalEntryListOffset = 2;
inline constexpr std::uint32_t kRadicalListItemSize = 2;

inline constexpr std::uint16_t kRadicalListHeaderTag = 0x424B;  // "KB"

}  // namespace kanjifile
