#pragma once
// The two files of a word dictionary. Both are little-endian.
//
// Dictionary text file:
//   offset 0   2 bytes   tag 0xDE8C (bytes 0x8C 0xDE)
//   offset 2   ...       EDICT lines in EUC-JP, each ended by LF (a CR before it is allowed)
// A text position counts from offset 2 (text position = file offset - 2).
//
// Index file:
//   offset 0   2 bytes   tag 0xDE8C
//   offset 2   16 bytes  dictionary name, default code page, NUL-ended or filling the field
//   offset 18  4 bytes   index entry, repeated to the end of the file
// Index entry, one 32-bit value:
//   bits 0-22   key position (text position of the key's first byte)
//   bit 23      start flag (a word begins at the key)
//   bits 24-31  priority
// Entries ascend by folded key text (the text from the key position on; see words/KeyText.h),
// compared as unsigned bytes, a prefix sorting first.
#include "platform/base/Types.h"

namespace wordfile {

inline constexpr wce::WORD kWordDicTag = 0xDE8C;
inline constexpr wce::DWORD kWordDicTagSize = 2;

inline constexpr wce::DWORD kTextStart = 2;  // file offset of text position 0

inline constexpr wce::DWORD kIndexNameOffset = 2;
inline constexpr wce::DWORD kIndexNameSize = 16;
inline constexpr wce::DWORD kIndexEntriesOffset = kIndexNameOffset + kIndexNameSize;  // 18
inline constexpr wce::DWORD kIndexEntrySize = 4;

inline constexpr int kKeyPositionBits = 23;
inline constexpr wce::DWORD kKeyPositionMask = (1u << kKeyPositionBits) - 1;
inline constexpr wce::DWORD kStartFlag = 1u << kKeyPositionBits;
inline constexpr int kPriorityShift = 24;
// Keys can lie only in the first 8,388,608 bytes of text.
inline constexpr wce::DWORD kMaxTextSize = kKeyPositionMask + 1;

inline constexpr wce::DWORD IndexEntryKeyPosition(wce::DWORD entry) {
    return entry & kKeyPositionMask;
}
inline constexpr bool IndexEntryIsStart(wce::DWORD entry) {
    return (entry & kStartFlag) != 0;
}
inline constexpr wce::BYTE IndexEntryPriority(wce::DWORD entry) {
    return static_cast<wce::BYTE>(entry >> kPriorityShift);
}
inline constexpr wce::DWORD MakeIndexEntry(wce::DWORD keyPosition, bool start, wce::BYTE priority) {
    return (keyPosition & kKeyPositionMask) | (start ? kStartFlag : 0) |
           (static_cast<wce::DWORD>(priority) << kPriorityShift);
}
// File offset of an entry in the index, and of a key in the text.
inline constexpr wce::DWORD IndexEntryOffset(wce::DWORD entryNumber) {
    return kIndexEntriesOffset + kIndexEntrySize * entryNumber;
}
inline constexpr wce::DWORD KeyFileOffset(wce::DWORD entry) {
    return IndexEntryKeyPosition(entry) + kTextStart;
}

// Little-endian byte order of both files.
inline constexpr wce::DWORD ReadLittleEndian32(const wce::BYTE* bytes) {
    return static_cast<wce::DWORD>(bytes[0]) | static_cast<wce::DWORD>(bytes[1]) << 8 |
           static_cast<wce::DWORD>(bytes[2]) << 16 | static_cast<wce::DWORD>(bytes[3]) << 24;
}
inline constexpr void WriteLittleEndian32(wce::DWORD value, wce::BYTE* bytes) {
    bytes[0] = static_cast<wce::BYTE>(value);
    bytes[1] = static_cast<wce::BYTE>(value >> 8);
    bytes[2] = static_cast<wce::BYTE>(value >> 16);
    bytes[3] = static_cast<wce::BYTE>(value >> 24);
}
inline constexpr void WriteLittleEndian16(wce::WORD value, wce::BYTE* bytes) {
    bytes[0] = static_cast<wce::BYTE>(value);
    bytes[1] = static_cast<wce::BYTE>(value >> 8);
}

}  // namespace wordfile
