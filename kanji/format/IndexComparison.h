#pragma once
// How a query word is compared with an indexed string of reading.bin or meaning.bin, and the
// order the data builder gives the entries so that a binary search under that comparison finds
// every string.
#include <cstdint>
#include <string>

namespace kanjifile {

// Compares word with text (both terminated). 0: text begins with word (a kun reading's stem may
// end the text: a text kana with bit 7 set, where the word's has it clear, ends the text there);
// negative: word sorts before text; positive: after. Bytes compare on their low 7 bits; with
// foldCase the text's A-Z count as a-z (the word is expected folded already).
int CompareIndexWord(const std::uint8_t* word, const std::uint8_t* text, bool foldCase);

// Sort key of an indexed string: its low 7 bits (folded with foldCase) up to and including its
// first stem mark, a 0 byte, then the rest. Ordered by this key, a word without stem marks
// compares (CompareIndexWord) positive, then zero, then negative along the entries.
std::string IndexSortKey(const std::uint8_t* text, bool foldCase);

// 'A'-'Z' to 'a'-'z'; other bytes unchanged.
constexpr std::uint8_t FoldIndexByte(std::uint8_t byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<std::uint8_t>(byte + ('a' - 'A')) : byte;
}

}  // namespace kanjifile
