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
// Priority (0-255), higher listed first. C = 1 for a common entry (the gloss "(P)").
// Gloss keys, for the word w at the key (in small letters):
//   senses  a gloss with the tag "(N)" starts sense N; glosses before any such tag are sense 1;
//           the entry's number of senses is its highest N
//   P3      3 for the first gloss of sense 1, 2 for a later one, 1 for a gloss of sense 2, else 0
//   E       1 when the key is outside parentheses and the cleaned gloss is w (cleaned: every
//           parenthesised group removed, innermost first; spaces collapsed; small letters; a
//           leading "to " dropped)
//   K       1 when the headword is all katakana (ァ-ヶ, ー, ・)
//   closeness  15 - min(words - 1, 14), words = the gloss's words outside parentheses (15 for a
//           key inside parentheses)
//   With a translation list (TranslationList.h):
//     F = min(3, the number of w's translation groups that hold the headword): the list's senses
//         come in no order of use, and the translation a word keeps across its senses is its
//         everyday one
//     B = E ? max(0, 3 - min(chars - 1, 3) - K) : closeness / 4, chars = the headword's characters
//         (the shorter headword is the base word, the longer ones derive from it)
//     priority = 128 C + 32 F + 16 E + 4 P3 + B
//   Without one:
//     X = E ? min(15, 2 min(senses, 4) + 4 (1 - K) + (3 for a headword of one character, 2 for
//         two, else 0)) : closeness
//     priority = 128 C + 64 E + 16 P3 + X
// Headword and reading keys, r = the characters from the key to the end of the headword or
// reading, c = the key's character number in it (0 = its start):
//   start keys  128 C + 64 + 16 (3 - min(r - 1, 3)) + min(n, 15), n = the number of English
//               headwords of the translation list that translate to the headword (0 without one)
//   other keys  128 C + min(63, 16 (3 - min(c - 1, 3)) + 15 - min(r - 1, 14))
// So common entries come first; a gloss that is just the word, early in the entry, of a word
// the list translates so, above a longer or later one; a whole short headword or reading above
// a longer one, and above any key inside a word.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/nerika-mkdict/EdictSource.h"
#include "tools/nerika-mkdict/TranslationList.h"
#include "words/WordDicReader.h"

struct DicKey {
    std::uint32_t offset;  // from the start of the line
    std::uint8_t priority;
    bool start;

    bool operator==(const DicKey&) const = default;
};

// Keys further into their line than the search looks back for its start are not indexed.
inline constexpr std::size_t kMaxKeyOffsetInLine = kLineStartLookBack;

// What the priority of a gloss key depends on.
struct GlossKeyFacts {
    bool common = false;
    std::size_t sense = 1;      // the gloss's sense
    bool firstOfSense = true;   // the first gloss of that sense
    bool equalsWord = false;    // E
    int translationGroups = 0;  // of w's translation groups, how many hold the headword
    std::size_t senses = 1;
    bool katakanaHeadword = false;
    std::size_t headwordChars = 1;
    std::size_t wordsInGloss = 1;  // outside parentheses; 15 for a key inside them
};

// Appends the keys of line to keys; text is the source text the line's ranges point into.
// translations may be null: the priorities are then the ones without a list.
void CollectKeys(std::string_view text, const EdictLine& line, const TranslationList* translations,
                 std::vector<DicKey>& keys);

std::uint8_t GlossKeyPriority(const GlossKeyFacts& facts, bool withTranslations);
std::uint8_t JapaneseKeyPriority(bool common, std::size_t charNumber, std::size_t charsToEnd, std::size_t englishCount);

// A gloss as E compares it with the word.
std::string CleanGloss(std::string_view gloss);
// Whether an EUC-JP headword is all katakana (ァ-ヶ, ー, ・).
bool IsKatakanaWord(std::string_view euc);
