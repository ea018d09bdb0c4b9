/*
 * Defines prefix matching on index strings and a sort key that agrees with it; a change to one of
 * them needs a matching change in the other.
 */
#include "kanji/format/IndexComparison.h"

#include "kanji/format/KanjiDataLayout.h"

namespace kanjifile {

int CompareIndexWord(const std::uint8_t* word, const std::uint8_t* text, bool foldCase) {
    bool cut = false;
    for (int i = 0;; ++i) {
        const std::uint8_t w = word[i];
        if (w == 0)
            return 0;
        // After a cut the text counts as ended: word 0x2B 0x2F against text 0xAB 0x2F gives 0x2F,
        // positive.
        const std::uint8_t t = cut ? 0 : (foldCase ? FoldIndexByte(text[i]) : text[i]);
        if (t == 0)
            return w & 0x7F;
        // A stem mark in the text that the word does not carry: the okurigana after it is ignored.
        if ((t & kCompactStemMark) && !(w & kCompactStemMark))
            cut = true;
        const int difference = (w & 0x7F) - (t & 0x7F);
        if (difference != 0)
            return difference;
    }
}

std::string IndexSortKey(const std::uint8_t* text, bool foldCase) {
    std::string key;
    bool stemEnded = false;
    for (const std::uint8_t* byte = text; *byte != 0; ++byte) {
        const std::uint8_t b = foldCase ? FoldIndexByte(*byte) : *byte;
        key += static_cast<char>(b & 0x7F);
        if ((b & kCompactStemMark) && !stemEnded) {
            // Being the lowest byte, the 0 puts a string whose stem ends here before those that go
            // on with more kana: 0xAB 0x2F has the key 0x2B 0x00 0x2F.
            key += '\0';
            stemEnded = true;
        }
    }
    return key;
}

}  // namespace kanjifile
