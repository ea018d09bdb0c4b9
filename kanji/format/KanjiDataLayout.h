#pragma once
// data.bin, read by CKanjiInfo.
//
//   file offset 0             header, 2 bytes (not read)
//   stored position 10·i      record of kanji number i + 1; 6355 records sorted by code, no gaps
//   after the records         string blocks, each where its record's block position says
//
// Record (10 bytes; little-endian except the code):
//   0  code            u16 big-endian, JIS X 0208 (row byte first)
//   2  word A          u16: bits 8-10 on-reading count, bits 11-15 stroke count, bits 0-7 unused
//   4  word B          u16: bits 0-3 meaning count, bits 8-15 kun-reading count, bits 4-7 unused
//   6  nanori count    u8
//   7  block position  u24, stored position of the string block
//
// String block (at most 512 bytes): NUL-terminated strings, in order the meanings (single-byte
// English), the on readings, the kun readings and the nanori, each group as long as its count.
// Readings are compact: one byte per kana, the JIS cell without its row (row 5 for on readings,
// row 4 for kun readings and nanori); bit 7 on a kun kana ends its stem; 0x1F is ー, 0x20 is ・.
#include <cstdint>

namespace kanjifile {

inline constexpr int kKanjiCount = 6355;
inline constexpr std::uint32_t kKanjiRecordSize = 10;
inline constexpr std::uint32_t kKanjiRecordCodeOffset = 0;
inline constexpr std::uint32_t kKanjiRecordWordAOffset = 2;
inline constexpr std::uint32_t kKanjiRecordWordBOffset = 4;
inline constexpr std::uint32_t kKanjiRecordNanoriOffset = 6;
inline constexpr std::uint32_t kKanjiRecordBlockOffset = 7;

inline constexpr int kWordAOnCountShift = 8;
inline constexpr unsigned kWordAOnCountMask = 0x7;
inline constexpr int kWordAStrokeShift = 11;
inline constexpr unsigned kWordAStrokeMask = 0x1F;
inline constexpr unsigned kWordBMeaningCountMask = 0xF;
inline constexpr int kWordBKunCountShift = 8;
inline constexpr unsigned kWordBKunCountMask = 0xFF;

inline constexpr int kMaxOnReadings = 7;
inline constexpr int kMaxMeanings = 15;
inline constexpr int kMaxStrokeCount = 31;
inline constexpr int kMaxKunReadings = 255;
inline constexpr int kMaxNanori = 255;
inline constexpr std::uint32_t kMaxStringBlockSize = 512;
inline constexpr std::uint32_t kMaxStoredPosition = 0xFFFFFF;

// Record position of a kanji number and back.
constexpr std::uint32_t KanjiRecordPosition(int kanjiNumber) {
    return kKanjiRecordSize * static_cast<std::uint32_t>(kanjiNumber - 1);
}

// Compact reading bytes.
inline constexpr std::uint8_t kCompactStemMark = 0x80;
inline constexpr std::uint8_t kCompactProlongedMark = 0x1F;
inline constexpr std::uint8_t kCompactMiddleDot = 0x20;
inline constexpr std::uint8_t kCompactFirstKana = 0x21;
inline constexpr std::uint8_t kCompactLastOnKana = 0x76;   // ヶ
inline constexpr std::uint8_t kCompactLastKunKana = 0x73;  // ん

// EUC-JP lead bytes of what a compact reading decodes to.
inline constexpr std::uint8_t kEucHiraganaRow = 0xA4;
inline constexpr std::uint8_t kEucKatakanaRow = 0xA5;
inline constexpr std::uint8_t kEucSymbolRow = 0xA1;
inline constexpr std::uint8_t kEucProlongedCell = 0xBC;  // ー
inline constexpr std::uint8_t kEucMiddleDotCell = 0xA6;  // ・

// The header the data builder writes; readers skip it.
inline constexpr std::uint16_t kKanjiDataHeaderTag = 0x444B;  // "KD"

}  // namespace kanjifile
