#pragma once
// Folding and comparison of key text: what the index is sorted by and what a search compares.
//
// Folding turns ASCII capitals into small letters (SF_FOLD_CASE) and characters of the hiragana
// row (first byte 0xA4) into the katakana row (first byte 0xA5, SF_FOLD_KANA). First bytes are
// found from the left: a byte of 0xA0 or more in a first-byte position makes the next byte a
// second byte; any other byte is a character of its own. Folding is local to each character, so
// folding a prefix of a text gives the prefix of the folded text.
#include <cstddef>

#include "platform/base/Types.h"
#include "words/SearchFlags.h"

inline constexpr wce::BYTE kHiraganaRow = 0xA4;
inline constexpr wce::BYTE kKatakanaRow = 0xA5;
inline constexpr wce::BYTE kFirstDoubleByteLead = 0xA0;

// Folds the next byte of a text scanned from the left. secondByte says whether this byte is the
// second byte of a character and is set for the byte after it.
inline wce::BYTE FoldNextByte(wce::BYTE byte, bool& secondByte, wce::BYTE flags) {
    if (secondByte) {
        secondByte = false;
        return byte;
    }
    if (byte >= kFirstDoubleByteLead) {
        secondByte = true;
        return (byte == kHiraganaRow && (flags & SF_FOLD_KANA) != 0) ? kKatakanaRow : byte;
    }
    if (byte >= 'A' && byte <= 'Z' && (flags & SF_FOLD_CASE) != 0) {
        return static_cast<wce::BYTE>(byte + ('a' - 'A'));
    }
    return byte;
}

// Folds length bytes in place, or a terminated text up to its terminator.
void FoldKeyText(char* text, std::size_t length, wce::BYTE flags);
void FoldKeyText(char* text, wce::BYTE flags);

// The search's comparison of a (folded) word with keyLength bytes of folded key text: the
// difference of the first differing bytes; when the key text ends first, the word's next byte
// (0 when the word ends too).
int CompareWordWithKey(const wce::BYTE* word, std::size_t wordLength, const wce::BYTE* key, std::size_t keyLength);

// CompareWordWithKey of the word with the key text folded by flags, folding only the bytes it
// looks at: those up to the first difference.
inline int CompareWordWithFoldedKey(const wce::BYTE* word, std::size_t wordLength, const wce::BYTE* key,
                                    std::size_t keyLength, wce::BYTE flags) {
    const std::size_t shorter = wordLength < keyLength ? wordLength : keyLength;
    bool secondByte = false;
    for (std::size_t i = 0; i < shorter; ++i) {
        const wce::BYTE folded = FoldNextByte(key[i], secondByte, flags);
        if (word[i] != folded) {
            return static_cast<int>(word[i]) - static_cast<int>(folded);
        }
    }
    return wordLength > keyLength ? static_cast<int>(word[keyLength]) : 0;
}

// The index order: the two texts folded with the given flags and compared as unsigned bytes to
// the end of the shorter, the shorter sorting first when one is a prefix of the other.
int CompareFoldedTexts(const wce::BYTE* a, std::size_t aLength, const wce::BYTE* b, std::size_t bLength,
                       wce::BYTE flags = kIndexOrderFolding);

// Whether byte may follow a word matched with SF_EXACT.
bool IsExactDelimiter(wce::BYTE byte);
// The highest delimiter, '~'.
inline constexpr wce::BYTE kLastExactDelimiter = '~';
