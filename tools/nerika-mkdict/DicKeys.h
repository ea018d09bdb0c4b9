#pragma once
// The index keys of one entry line, with their start flags and priorities.
//
// Keys: the start of the headword and every later character of it; the start of the reading
// and every later character of it; every word start in the glosses, where a word is a run of
// ASCII letters and digits and bytes of 0x80 or more, and words inside a tag (a parenthesised
// group without spaces, such as "(n)", "(uk)", "(P)", "(n,vs)", "(1)") are not keys. The start
// flag is set on the headword's and the reading's first character. A key more than 300 bytes
// into its line is left out: the search finds the start of a line at most 300 bytes back.
//
// Priority (0-255), higher listed first:
//   priority = 128 * common + 16 * place + closeness
//   common    1 when the entry has the gloss "(P)"
//   Gloss keys:
//     place     = 7 - min(g, 7), g the number of the gloss (0 = first; "(P)" not counted)
//     closeness = 15 - min(w - 1, 14), w the number of words of the gloss outside
//                 parentheses (15 when the gloss is just the word, perhaps with tags or a
//                 note in parentheses; w is at least 1); for a key inside parentheses
//                 w = 15 (closeness 1)
//   Headword and reading keys:
//     place     = 7 - min(c, 7), c the character's number in its headword or reading (0 = start)
//     closeness = 15 - min(r - 1, 14), r the characters from the key to the end of it
// So common entries come first, a first gloss above a later one, and a gloss that is just the
// word above a longer one; a whole short headword or reading above a longer one.
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/nerika-mkdict/EdictSource.h"
#include "words/WordDicReader.h"

struct DicKey {
    std::uint32_t offset;  // from the start of the line
    std::uint8_t priority;
    bool start;

    bool operator==(const DicKey&) const = default;
};

// Keys further into their line than the search looks back for its start are not indexed.
inline constexpr std::size_t kMaxKeyOffsetInLine = kLineStartLookBack;

// Appends the keys of line to keys; text is the source text the line's ranges point into.
void CollectKeys(std::string_view text, const EdictLine& line, std::vector<DicKey>& keys);

std::uint8_t GlossKeyPriority(bool common, std::size_t glossNumber, std::size_t wordsInGloss);
std::uint8_t JapaneseKeyPriority(bool common, std::size_t charNumber, std::size_t charsToEnd);
