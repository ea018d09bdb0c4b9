#pragma once
// reading.bin and meaning.bin (one layout), read by CKanjiDicSearch.
//
//   file offset 0        header, 2 bytes (not read)
//   file offset 2 + 5·i  entry i; N = (file size - 2) / 5
//
// Entry (5 bytes, little-endian):
//   0  record  u16, record position in data.bin of the kanji that owns the string
//   2  target  u24: bits 0-18 stored position in data.bin where the indexed string begins (the
//              start of a string or any place inside it); bits 19-20 the kind of string, carried
//              but never used by the lookups; bits 21-23 zero
//
// Entries are ordered by IndexSortKey of their target strings (meanings with A-Z folded), the
// order under which CompareIndexWord finds every string by binary search.
#include <cstdint>

namespace kanjifile {

inline constexpr std::uint32_t kIndexEntrySize = 5;
inline constexpr std::uint32_t kIndexEntryRecordOffset = 0;
inline constexpr std::uint32_t kIndexEntryTargetOffset = 2;
inline constexpr std::uint32_t kIndexTargetPositionMask = 0x7FFFF;
inline constexpr int kIndexTargetKindShift = 19;
inline constexpr std::uint32_t kIndexTargetKindMask = 0x3;

// Kinds the data builder stores in bits 19-20.
inline constexpr std::uint32_t kIndexKindMeaning = 0;
inline constexpr std::uint32_t kIndexKindOnReading = 1;
inline constexpr std::uint32_t kIndexKindKunReading = 2;
inline constexpr std::uint32_t kIndexKindNanori = 3;

inline constexpr std::uint16_t kReadingIndexHeaderTag = 0x524B;  // "KR"
inline constexpr std::uint16_t kMeaningIndexHeaderTag = 0x4D4B;  // "KM"

}  // namespace kanjifile
