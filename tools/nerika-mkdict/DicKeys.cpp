/*
 * Works out where an entry line can be found by the search and how high each place ranks.
 * CollectKeys first adds a key for each character of the headword and the reading, then numbers
 * the senses of the glosses, and last adds a key for each word of each gloss. FindWords and
 * CleanGloss take the gloss text apart, and the two priority functions turn the collected facts
 * into one byte. Positions are byte offsets into EUC-JP text that must already be checked, since
 * characters are stepped over by their first byte alone. Keys are appended in the order found, not
 * sorted.
 */
#include "tools/nerika-mkdict/DicKeys.h"

#include <algorithm>
#include <cctype>

namespace {

// The other parts of each formula add up to 127 at most, so any key of a common entry ranks above
// any key of another, and the sum never passes 255.
constexpr unsigned kCommonWeight = 128;
constexpr std::size_t kMaxCloseness = 15;
// A word in a note in parentheses ranks as in the longest gloss.
constexpr std::size_t kNoteWordCount = kMaxCloseness;
constexpr std::string_view kVerbMarker = "to ";
// This keeps a sense number at 999 or less; a longer number in parentheses is not read as a sense.
constexpr std::size_t kMaxSenseDigits = 3;

// Gloss keys with a translation list.
constexpr unsigned kTranslatedWeight = 32;
// Each weight is one more than all the parts below it can reach together: 16 against 4 * 3 + 3 =
// 15, and 32 against 16 + 15 = 31. A lower part therefore only breaks ties among the higher ones.
constexpr unsigned kTranslatedEqualWeight = 16;
constexpr unsigned kTranslatedPlaceWeight = 4;
constexpr std::size_t kMaxLengthBonus = 3;
// Gloss keys without one.
constexpr unsigned kEqualWeight = 64;
// One more than the largest bonus, 15. Three places give 48, so place and bonus together stay at
// 63, under the 64 of an equal gloss.
constexpr unsigned kPlaceWeight = 16;
constexpr std::size_t kMaxCountedSenses = 4;
constexpr unsigned kSenseWeight = 2;
constexpr unsigned kNotKatakanaBonus = 4;
// Headword and reading keys.
constexpr unsigned kStartKeyWeight = 64;
constexpr unsigned kLengthWeight = 16;
constexpr std::size_t kLastLengthStep = 3;
constexpr std::size_t kMaxEnglishCount = 15;
// Later characters stay under the start keys' 64; their largest sum, 16 * 3 + 15, is exactly this
// 63.
constexpr unsigned kMaxInnerKey = kStartKeyWeight - 1;

// EUC-JP katakana ァ (A5 A1) to ヶ (A5 F6), the long vowel mark ー (A1 BC) and the middle dot ・ (A1 A6).
constexpr unsigned char kKatakanaRow = 0xA5;
constexpr unsigned char kFirstKatakana = 0xA1;
constexpr unsigned char kLastKatakana = 0xF6;
constexpr unsigned char kSymbolRow = 0xA1;
constexpr unsigned char kLongVowelMark = 0xBC;
constexpr unsigned char kMiddleDot = 0xA6;

std::size_t Closeness(std::size_t length) {
    // A length of 1 gives 15, 5 gives 11, and 15 or more gives 1, never 0. Length 0 counts as 1,
    // because subtracting from an unsigned 0 would wrap around.
    return kMaxCloseness - std::min(length == 0 ? 0 : length - 1, kMaxCloseness - 1);
}

// P3: where the gloss lies among the senses.
unsigned SensePlace(std::size_t sense, bool firstOfSense) {
    if (sense == 1) {
        return firstOfSense ? 3 : 2;
    }
    return sense == 2 ? 1 : 0;
}

// F: a translation the list gives in more of the word's senses is the more general one.
unsigned TranslationScore(int groups) {
    return static_cast<unsigned>(std::clamp(groups, 0, 3));
}

// Length of the EUC-JP character whose first byte is lead (the source is checked EUC-JP).
std::size_t CharLength(unsigned char lead) {
    if (lead == 0x8F) {
        return 3;
    }
    return lead >= 0x80 ? 2 : 1;
}

std::size_t CountChars(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += CharLength(static_cast<unsigned char>(text[i]))) {
        ++count;
    }
    return count;
}

bool IsWordByte(unsigned char byte) {
    // Hyphens and apostrophes end a word, so "self-made" gives two keys, at "self" and at "made".
    return byte >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        // The cast is needed because tolower is undefined for negative values, which EUC-JP bytes
        // would be where char is signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered;
}

// The tags of a gloss: "(" ... ")" with no space or "(" between.
template <class Visit>
void ForEachTag(std::string_view gloss, Visit visit) {
    // The search goes on just after each "(", not after the closing one, so a tag inside a longer
    // note is found too: in "(a (n) b)" the outer group stops at its space, and "(n)" is visited.
    for (std::size_t open = gloss.find('('); open != std::string_view::npos; open = gloss.find('(', open + 1)) {
        const std::size_t close = gloss.find_first_of("() ", open + 1);
        if (close != std::string_view::npos && gloss[close] == ')') {
            visit(open, close);
        }
    }
}

std::vector<bool> TagBytes(std::string_view gloss) {
    std::vector<bool> inTag(gloss.size(), false);
    ForEachTag(gloss, [&](std::size_t open, std::size_t close) {
        // Both parentheses are marked along with what is between them, hence the + 1.
        std::fill(inTag.begin() + static_cast<long>(open), inTag.begin() + static_cast<long>(close) + 1, true);
    });
    return inTag;
}

// The sense a gloss starts with a tag "(N)", or 0.
std::size_t SenseTag(std::string_view gloss) {
    std::size_t sense = 0;
    ForEachTag(gloss, [&](std::size_t open, std::size_t close) {
        const std::string_view inside = gloss.substr(open + 1, close - open - 1);
        // The first numeric tag wins, and tags such as "(n)" before it are passed over: "(n) (2)
        // book" gives 2. The digits are checked before the loop below does arithmetic on them.
        if (sense != 0 || inside.empty() || inside.size() > kMaxSenseDigits ||
            inside.find_first_not_of("0123456789") != std::string_view::npos) {
            return;
        }
        for (char digit : inside) {
            sense = sense * 10 + static_cast<std::size_t>(digit - '0');
        }
    });
    return sense;
}

// The word starts of a gloss outside tags, and how many of them lie outside any parentheses
// (an explanation in parentheses does not make the gloss longer).
struct GlossWord {
    std::size_t start;
    // One past the word's last byte; both positions count from the start of the gloss.
    std::size_t end;
    bool inParentheses;
};

struct GlossWords {
    std::vector<GlossWord> words;
    std::size_t plainCount = 0;
};

GlossWords FindWords(std::string_view gloss) {
    const std::vector<bool> inTag = TagBytes(gloss);
    GlossWords words;
    int depth = 0;
    for (std::size_t i = 0; i < gloss.size(); ++i) {
        if (gloss[i] == '(') {
            ++depth;
        } else if (gloss[i] == ')' && depth > 0) {
            --depth;
        }
        const bool word = IsWordByte(static_cast<unsigned char>(gloss[i]));
        const bool afterWord = i > 0 && IsWordByte(static_cast<unsigned char>(gloss[i - 1]));
        // The loop moves on byte by byte even after a word is stored, and the look at the byte
        // before keeps later bytes of that word from starting another.
        if (word && !afterWord && !inTag[i]) {
            std::size_t end = i;
            while (end < gloss.size() && IsWordByte(static_cast<unsigned char>(gloss[end]))) {
                ++end;
            }
            words.words.push_back(GlossWord{i, end, depth > 0});
            // In "(esp. of food) fresh" four words are stored, but only "fresh" counts here.
            words.plainCount += depth == 0 ? 1 : 0;
        }
    }
    return words;
}

void AddKey(const EdictLine& line, std::size_t at, std::uint8_t priority, bool start, std::vector<DicKey>& keys) {
    // The position must not lie before the start of the line, as the subtraction is unsigned.
    const std::size_t offset = at - line.line.begin;
    if (offset <= kMaxKeyOffsetInLine) {
        keys.push_back(DicKey{static_cast<std::uint32_t>(offset), priority, start});
    }
}

// A key at every character of a headword or reading, flagged at its first.
void AddCharacterKeys(std::string_view text, const EdictLine& line, const TextRange& range, std::size_t englishCount,
                      std::vector<DicKey>& keys) {
    const std::string_view word = text.substr(range.begin, range.Length());
    const std::size_t total = CountChars(word);
    std::size_t number = 0;
    // The distance to the end includes the character itself. For 新聞紙 the numbers are 0, 1, 2, the
    // distances 3, 2, 1 and the byte offsets 0, 2, 4.
    for (std::size_t i = 0; i < word.size(); i += CharLength(static_cast<unsigned char>(word[i])), ++number) {
        AddKey(line, range.begin + i, JapaneseKeyPriority(line.common, number, total - number, englishCount),
               number == 0, keys);
    }
}

void AddGlossKeys(std::string_view gloss, std::size_t glossBegin, const GlossKeyFacts& glossFacts,
                  const EdictLine& line, const TranslationList* translations, std::string_view headword,
                  std::vector<DicKey>& keys) {
    const GlossWords found = FindWords(gloss);
    const std::string cleaned = CleanGloss(gloss);
    for (const GlossWord& word : found.words) {
        // A copy for each word, so that what is set here does not carry over to the next word.
        GlossKeyFacts facts = glossFacts;
        const std::string w = Lowered(gloss.substr(word.start, word.end - word.start));
        // A word holds no space, so a gloss that still has several words after cleaning equals
        // none of them. For "to eat" the cleaned gloss is "eat", which matches the key at "eat"
        // and not the one at "to".
        facts.equalsWord = !word.inParentheses && cleaned == w;
        facts.translationGroups = translations != nullptr ? translations->GroupCount(w, headword) : 0;
        facts.wordsInGloss = word.inParentheses ? kNoteWordCount : found.plainCount;
        AddKey(line, glossBegin + word.start, GlossKeyPriority(facts, translations != nullptr), false, keys);
    }
}

}  // namespace

std::string CleanGloss(std::string_view gloss) {
    std::string text(gloss);
    // The first ")" is paired with the nearest "(" before it, which removes inner groups before
    // outer ones: "a (b (c) d) e" loses "(c)", then "(b  d)".
    for (std::size_t close = text.find(')'); close != std::string::npos; close = text.find(')', close)) {
        const std::size_t open = text.rfind('(', close);
        if (open == std::string::npos) {
            ++close;  // a ")" without its "(" stays
            continue;
        }
        text.erase(open, close - open + 1);
        // The erased text started at open, so the search resumes there; the old position would now
        // point further into the text.
        close = open;
    }
    std::string cleaned;
    for (char c : text) {
        // Removed groups leave their spaces behind. " To Eat ", left from "(n) To Eat (P)",
        // becomes "to eat " here and loses its last space below.
        if (c == ' ' && (cleaned.empty() || cleaned.back() == ' ')) {
            continue;
        }
        cleaned.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (!cleaned.empty() && cleaned.back() == ' ') {
        cleaned.pop_back();
    }
    // This comes after trimming and lowering so that the marker is found at the very front. A
    // gloss that is just "to" has no space left by now and is kept.
    if (cleaned.compare(0, kVerbMarker.size(), kVerbMarker) == 0) {
        cleaned.erase(0, kVerbMarker.size());
    }
    return cleaned;
}

bool IsKatakanaWord(std::string_view euc) {
    // Every accepted character has two bytes, so an odd length cannot match. Half-width katakana
    // and three-byte characters fail the row test below.
    if (euc.empty() || euc.size() % 2 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < euc.size(); i += 2) {
        const unsigned char row = static_cast<unsigned char>(euc[i]);
        const unsigned char cell = static_cast<unsigned char>(euc[i + 1]);
        const bool katakana = row == kKatakanaRow && cell >= kFirstKatakana && cell <= kLastKatakana;
        const bool mark = row == kSymbolRow && (cell == kLongVowelMark || cell == kMiddleDot);
        if (!katakana && !mark) {
            return false;
        }
    }
    return true;
}

std::uint8_t GlossKeyPriority(const GlossKeyFacts& facts, bool withTranslations) {
    const unsigned common = facts.common ? kCommonWeight : 0;
    const unsigned equal = facts.equalsWord ? 1 : 0;
    const unsigned place = SensePlace(facts.sense, facts.firstOfSense);
    const unsigned closeness = static_cast<unsigned>(Closeness(facts.wordsInGloss));
    const unsigned katakana = facts.katakanaHeadword ? 1 : 0;
    if (withTranslations) {
        // Of entries alike so far the shorter headword is the base word; the longer ones derive from
        // it (青 and 青い, 新聞 and 新聞紙).
        const std::size_t chars = std::max(facts.headwordChars, std::size_t{1});
        const std::size_t extraChars = std::min(chars - 1, kMaxLengthBonus);
        // Signed, because a katakana headword of four or more characters gives 0 - 1; the max
        // below turns that into 0.
        const int lengthBonus = static_cast<int>(kMaxLengthBonus - extraChars) - static_cast<int>(katakana);
        // Both cases stay within 0 to 3, as closeness / 4 is at most 15 / 4 = 3. A common
        // two-character headword not in katakana, with one translation group and an equal first
        // gloss, gets 128 + 32 + 16 + 12 + 2 = 190.
        const unsigned bonus = equal != 0 ? static_cast<unsigned>(std::max(lengthBonus, 0)) : closeness / 4;
        return static_cast<std::uint8_t>(common + kTranslatedWeight * TranslationScore(facts.translationGroups) +
                                         kTranslatedEqualWeight * equal + kTranslatedPlaceWeight * place + bonus);
    }
    const unsigned shortHeadword = facts.headwordChars == 1 ? 3 : (facts.headwordChars == 2 ? 2 : 0);
    // The parts reach 8 + 4 + 3 = 15 at most. A two-character headword not in katakana with two
    // senses gets 4 + 4 + 2 = 10, and as a common entry with an equal first gloss 128 + 64 + 48 +
    // 10 = 250.
    const unsigned wordBonus = static_cast<unsigned>(kSenseWeight * std::min(facts.senses, kMaxCountedSenses)) +
                               kNotKatakanaBonus * (1 - katakana) + shortHeadword;
    const unsigned bonus = equal != 0 ? std::min(wordBonus, static_cast<unsigned>(kMaxCloseness)) : closeness;
    return static_cast<std::uint8_t>(common + kEqualWeight * equal + kPlaceWeight * place + bonus);
}

std::uint8_t JapaneseKeyPriority(bool common, std::size_t charNumber, std::size_t charsToEnd,
                                 std::size_t englishCount) {
    const unsigned base = common ? kCommonWeight : 0;
    const std::size_t lengthStep = std::min(charsToEnd == 0 ? 0 : charsToEnd - 1, kLastLengthStep);
    if (charNumber == 0) {
        // With an English count of 2 and no common mark, 新聞 gets 64 + 32 + 2 = 98 and the longer
        // 新聞紙 64 + 16 + 2 = 82.
        return static_cast<std::uint8_t>(base + kStartKeyWeight + kLengthWeight * (kLastLengthStep - lengthStep) +
                                         std::min(englishCount, kMaxEnglishCount));
    }
    // charNumber is at least 1 here, so the subtraction cannot wrap. In 新聞紙 the second character
    // gets 48 + 14 = 62 and the third 32 + 15 = 47.
    const std::size_t placeStep = std::min(charNumber - 1, kLastLengthStep);
    const std::size_t inner = kLengthWeight * (kLastLengthStep - placeStep) + Closeness(charsToEnd);
    return static_cast<std::uint8_t>(base + std::min(inner, std::size_t{kMaxInnerKey}));
}

void CollectKeys(std::string_view text, const EdictLine& line, const TranslationList* translations,
                 std::vector<DicKey>& keys) {
    const std::string_view headword = text.substr(line.headword.begin, line.headword.Length());
    // Looked up once by the headword, and used for the keys of the reading as well.
    const std::size_t englishCount = translations != nullptr ? translations->EnglishCount(headword) : 0;
    AddCharacterKeys(text, line, line.headword, englishCount, keys);
    if (!line.reading.Empty()) {
        AddCharacterKeys(text, line, line.reading, englishCount, keys);
    }
    const std::vector<TextRange> glosses = SplitGlosses(text, line);
    // The sense of each gloss, and the number of senses.
    std::vector<std::size_t> senses(glosses.size(), 1);
    std::size_t sense = 1;
    std::size_t senseCount = 1;
    // A pass of its own, because each gloss key depends on the entry's highest sense number, known
    // only at the end. A gloss without a number stays in the sense before it: "(1) book",
    // "volume", "(2) script" give 1, 1, 2 and a count of 2.
    for (std::size_t number = 0; number < glosses.size(); ++number) {
        const std::size_t tagged = SenseTag(text.substr(glosses[number].begin, glosses[number].Length()));
        sense = tagged != 0 ? tagged : sense;
        senses[number] = sense;
        senseCount = std::max(senseCount, sense);
    }
    GlossKeyFacts facts;
    facts.common = line.common;
    facts.senses = senseCount;
    facts.katakanaHeadword = IsKatakanaWord(headword);
    facts.headwordChars = CountChars(headword);
    for (std::size_t number = 0; number < glosses.size(); ++number) {
        facts.sense = senses[number];
        // Only the gloss just before is compared, so a sense number that comes back after another
        // one starts anew.
        facts.firstOfSense = number == 0 || senses[number - 1] != senses[number];
        const TextRange& gloss = glosses[number];
        AddGlossKeys(text.substr(gloss.begin, gloss.Length()), gloss.begin, facts, line, translations, headword, keys);
    }
}
