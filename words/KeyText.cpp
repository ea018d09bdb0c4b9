/*
 * Folds key text and compares it byte by byte, carrying the first-or-second-byte state from left
 * to right so that the second byte of a character is never folded as a letter.
 */
#include "words/KeyText.h"

#include <array>
#include <cstring>
#include <string_view>

using namespace wce;

namespace {

// Bytes that may follow a word matched exactly. Nothing else is one: not "{", ";", "@", "#",
// "$", "%", "&", "\", "^", "_", "|", digits, letters, line ends, nor any byte of 0x80 or more.
constexpr std::string_view kExactDelimiters = " !\"'()*+,-./:<=>?[]`}~";
static_assert(kExactDelimiters.size() == 22);
// Holds only while the list stays in ascending order, the highest delimiter last.
static_assert(kExactDelimiters.back() == kLastExactDelimiter);

constexpr std::array<bool, 256> MakeDelimiterTable() {
    std::array<bool, 256> table{};
    for (char c : kExactDelimiters) {
        // The cast keeps the index from going negative where char is signed.
        table[static_cast<BYTE>(c)] = true;
    }
    return table;
}
constexpr std::array<bool, 256> kIsDelimiter = MakeDelimiterTable();

}  // namespace

void FoldKeyText(char* text, std::size_t length, BYTE flags) {
    bool secondByte = false;
    for (std::size_t i = 0; i < length; ++i) {
        text[i] = static_cast<char>(FoldNextByte(static_cast<BYTE>(text[i]), secondByte, flags));
    }
}

void FoldKeyText(char* text, BYTE flags) {
    FoldKeyText(text, std::strlen(text), flags);
}

int CompareWordWithKey(const BYTE* word, std::size_t wordLength, const BYTE* key, std::size_t keyLength) {
    const std::size_t shorter = wordLength < keyLength ? wordLength : keyLength;
    for (std::size_t i = 0; i < shorter; ++i) {
        if (word[i] != key[i]) {
            return static_cast<int>(word[i]) - static_cast<int>(key[i]);
        }
    }
    // A word that is a prefix of the key counts as equal: "ca" against "cat" gives 0, while "cat"
    // against "ca" gives 't'.
    return wordLength > keyLength ? static_cast<int>(word[keyLength]) : 0;
}

int CompareFoldedTexts(const BYTE* a, std::size_t aLength, const BYTE* b, std::size_t bLength, BYTE flags) {
    bool aSecond = false;
    bool bSecond = false;
    const std::size_t shorter = aLength < bLength ? aLength : bLength;
    for (std::size_t i = 0; i < shorter; ++i) {
        const BYTE x = FoldNextByte(a[i], aSecond, flags);
        const BYTE y = FoldNextByte(b[i], bSecond, flags);
        if (x != y) {
            return static_cast<int>(x) - static_cast<int>(y);
        }
    }
    // Here a prefix is not equal: "cat" against "cats" gives -1, so the order stays strict for
    // texts of different length.
    return aLength < bLength ? -1 : (aLength > bLength ? 1 : 0);
}

bool IsExactDelimiter(BYTE byte) {
    return kIsDelimiter[byte];
}
