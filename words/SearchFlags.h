#pragma once
// Flags of a word search, one byte, any combination.
#include "platform/base/Types.h"

inline constexpr wce::BYTE SF_START_ONLY = 1;  // only index entries with the start flag count
inline constexpr wce::BYTE SF_EXACT = 2;       // the matched text must be followed by a delimiter
inline constexpr wce::BYTE SF_FOLD_CASE = 4;   // ASCII capitals compare as small letters
inline constexpr wce::BYTE SF_FOLD_KANA = 8;   // hiragana compares as katakana

// Both foldings: the order in which index entries are sorted.
inline constexpr wce::BYTE kIndexOrderFolding = SF_FOLD_CASE | SF_FOLD_KANA;
