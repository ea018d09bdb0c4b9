#pragma once
// bushu.bin: the classical radical of each kanji. Written by the data builder; no lookup reads it.
//
//   file offset 0                  header, 2 bytes
//   file offset 2 + (n - 1)        u8, classical radical number (1-214) of kanji number n, 0 if unknown
#include <cstdint>

namespace kanjifile {

inline constexpr std::uint32_t kBushuEntrySize = 1;
inline constexpr int kMaxBushuNumber = 214;

inline constexpr std::uint16_t kBushuHeaderTag = 0x554B;  // "KU"

}  // namespace kanjifile
