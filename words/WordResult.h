#pragma once
// An entry found by a word search.
#include "platform/base/Types.h"

struct WordResult {
    wce::DWORD lineStart;  // file offset of the entry line in the dictionary text file
    wce::WORD dicId;       // low byte: position in DicList; high byte: search kind
};

// Search kinds, the high byte of a dictionary id.
inline constexpr wce::BYTE kEnglishSearchKind = 1;
inline constexpr wce::BYTE kJapaneseSearchKind = 2;  // also the compound search

inline constexpr wce::WORD MakeDicId(wce::BYTE kind, int position) {
    return static_cast<wce::WORD>(kind << 8 | (position & 0xFF));
}
inline constexpr int DicIdPosition(wce::WORD dicId) {
    return dicId & 0xFF;
}
inline constexpr wce::BYTE DicIdKind(wce::WORD dicId) {
    return static_cast<wce::BYTE>(dicId >> 8);
}
