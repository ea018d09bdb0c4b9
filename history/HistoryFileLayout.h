#pragma once
// The history file "Nerika.hst": records of 8 bytes, oldest first, nothing else (no header, no
// count; an empty file is an empty history). Each record, little-endian:
//
//   offset 0  4 bytes  value     kinds 1, 2: line start of the entry line; kind 3: kanji number
//   offset 4  1 byte   position  kinds 1, 2: the dictionary's position in DicList; kind 3: 0
//   offset 5  1 byte   kind      1 English search, 2 Japanese or compound search, 3 kanji
//   offset 6  2 bytes  unused    written as 0, ignored when read
//
// For words, bytes 0-5 are a WordResult: line start, then the dictionary id's low byte
// (position) and high byte (kind).
#include <cstddef>

#include "history/HistoryRecord.h"
#include "platform/base/Types.h"

inline constexpr std::size_t kHistoryRecordBytes = 8;
inline constexpr std::size_t kRecordValueOffset = 0;
inline constexpr std::size_t kRecordPositionOffset = 4;
inline constexpr std::size_t kRecordKindOffset = 5;

void EncodeHistoryRecord(const HistoryRecord& record, wce::BYTE* bytes);
// False for bytes no saved record can hold: an unknown kind, or a kanji record whose number is
// outside 1-6355 or whose position is not 0. A file is read up to its first such record.
bool DecodeHistoryRecord(const wce::BYTE* bytes, HistoryRecord& record);
