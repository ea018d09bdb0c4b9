// nerika-mkdict's keys of an entry line and their priorities, with and without a translation list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/WordsTestSupport.h"
#include "tools/nerika-mkdict/DicKeys.h"
#include "tools/nerika-mkdict/EdictSource.h"
#include "tools/nerika-mkdict/TranslationList.h"

void PrintTo(const DicKey& key, std::ostream* out) {
    *out << "{" << key.offset << ", " << int(key.priority) << ", " << key.start << "}";
}

namespace {

std::vector<DicKey> Keys(const std::string& utf8Line, const TranslationList* translations = nullptr) {
    EdictSource source;
    std::string error;
    EXPECT_TRUE(ParseEdictText(utf8Line, true, "in", source, error)) << error;
    EXPECT_EQ(source.lines.size(), 1u);
    std::vector<DicKey> keys;
    if (!source.lines.empty()) {
        CollectKeys(source.text, source.lines[0], translations, keys);
    }
    return keys;
}

TEST(DicKeys, EveryCharacterOfHeadwordAndReadingAndEveryGlossWord) {
    // Offsets: 水 0, 道 2, す 6, い 8, ど 10, う 12, "water" 21, "supply" 27.
    const std::vector<DicKey> expected = {
        {0, 128 + 64 + 16 * 2, true},   {2, 128 + 16 * 3 + 15, false},  // headword of 2 characters
        {6, 128 + 64 + 16 * 0, true},   {8, 128 + 16 * 3 + 13, false},  // reading of 4
        {10, 128 + 16 * 2 + 14, false}, {12, 128 + 16 * 1 + 15, false},
        {21, 128 + 16 * 3 + 14, false}, {27, 128 + 16 * 3 + 14, false},  // first gloss, 2 words
    };
    EXPECT_EQ(Keys("水道 [すいどう] /(n) water supply/(P)/"), expected);
}

TEST(DicKeys, TagsAreLeftOutAndNotesRankLow) {
    // "ゆ /(n,vs) (1) hot (esp. bath) water/x/": hot 15, esp 20, bath 25, water 31, x 37.
    const std::vector<DicKey> keys = Keys("ゆ /(n,vs) (1) hot (esp. bath) water/x/");
    const std::vector<DicKey> glossKeys(keys.begin() + 1, keys.end());
    const std::vector<DicKey> expected = {
        {15, 16 * 3 + 14, false},
        {20, 16 * 3 + 1, false},
        {25, 16 * 3 + 1, false},
        {31, 16 * 3 + 14, false},
        // "x" is the whole second gloss of sense 1, of a one-character headword that is not katakana.
        {37, 64 + 16 * 2 + (2 * 1 + 4 + 3), false},
    };
    EXPECT_EQ(glossKeys, expected);
}

TEST(DicKeys, WordsRunOverDigitsAndAccentedLetters) {
    // "Tōkaidō" (11 bytes: ō is a three-byte character) is one word from offset 8, "1-100" two.
    const std::vector<DicKey> keys = Keys("こだま /Tōkaidō 1-100/");
    ASSERT_EQ(keys.size(), 3u + 3u);
    EXPECT_EQ(keys[3].offset, 8u);
    EXPECT_EQ(keys[4].offset, 8u + 12u);
    EXPECT_EQ(keys[5].offset, 8u + 14u);
}

TEST(DicKeys, KeysMoreThan300BytesIntoTheLineAreLeftOut) {
    std::string glosses;
    for (int i = 0; i < 60; ++i) {
        glosses += "word/";  // gloss i starts at 4 + 5 * i
    }
    const std::vector<DicKey> keys = Keys("か /" + glosses);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back().offset, 299u);  // 4 + 5 * 59
    for (const DicKey& key : keys) {
        EXPECT_LE(key.offset, kMaxKeyOffsetInLine);
    }
}

// The offset of the n-th occurrence (from 0) of a word in the EUC-JP form of a line.
std::uint32_t OffsetOf(const std::string& utf8Line, const std::string& word, int n = 0) {
    const std::string line = ToEuc(utf8Line);
    std::size_t at = line.find(ToEuc(word));
    for (; n > 0 && at != std::string::npos; --n) {
        at = line.find(ToEuc(word), at + 1);
    }
    EXPECT_NE(at, std::string::npos) << word;
    return static_cast<std::uint32_t>(at);
}

TEST(DicKeys, SensesPlacesAndTheWholeGlossWithATranslationList) {
    TranslationList translations;
    translations.AddBlock("eat", "eat /it/ <v>\n1. 食事をする, 食べる\neat a meal\n2. 食う\nto ingest\n");
    const std::string line = "食べる [たべる] /(v1,vt) (1) to eat/(2) to live on (e.g. a salary)/(P)/";
    const std::vector<DicKey> keys = Keys(line, &translations);
    ASSERT_EQ(keys.size(), 6u + 9u);
    // Start keys rank by length and by how many English words translate to the headword (1: eat).
    EXPECT_EQ(keys[0], (DicKey{0, 128 + 64 + 16 * 1 + 1, true}));
    EXPECT_EQ(keys[3], (DicKey{OffsetOf(line, "た"), 128 + 64 + 16 * 1 + 1, true}));
    const std::vector<DicKey> glossKeys(keys.begin() + 6, keys.end());
    const std::uint8_t note = 128 + 4 * 1;  // sense 2, a key inside parentheses
    const std::vector<DicKey> expected = {
        {OffsetOf(line, "to"), 128 + 4 * 3 + 14 / 4, false},            // not the whole gloss, not translated
        {OffsetOf(line, "eat"), 128 + 32 * 1 + 16 + 4 * 3 + 1, false},  // in one group, 3 characters
        {OffsetOf(line, "to", 1), 128 + 4 * 1 + 13 / 4, false},         // sense 2, three words
        {OffsetOf(line, "live"), 128 + 4 * 1 + 13 / 4, false},
        {OffsetOf(line, "on"), 128 + 4 * 1 + 13 / 4, false},
        {OffsetOf(line, "e.g"), note, false},
        {OffsetOf(line, "g."), note, false},
        {OffsetOf(line, "a s"), note, false},
        {OffsetOf(line, "salary"), note, false},
    };
    EXPECT_EQ(glossKeys, expected);
}

TEST(DicKeys, AKatakanaHeadwordGetsNoLengthBonus) {
    TranslationList translations;
    translations.AddBlock("coffee", "coffee <n>\nコーヒー\n");
    const std::vector<DicKey> keys = Keys("コーヒー /(n) coffee/(P)/", &translations);
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys[4].priority, 128 + 32 * 1 + 16 + 4 * 3 + 0);
    EXPECT_EQ(Keys("コーヒー /(n) coffee/(P)/")[4].priority, 128 + 64 + 16 * 3 + (2 * 1 + 0 + 0));
}

// The list's first sense may be a rare one ("a school of fish"); the translation it gives in
// more senses, over every block of the word, ranks higher, and a group counts once.
TEST(DicKeys, ATranslationInMoreGroupsRanksHigher) {
    TranslationList translations;
    translations.AddBlock("school", "school <n>\n1. 群れ, 魚群\na group of fish\n2. 学派, 学校\n3. 学校, 学校\n");
    translations.AddBlock("school", "school <v>\n1. 教える, 学校\n");
    translations.AddBlock("shoal", "shoal <n>\n群れ\n");
    translations.AddBlock("blue", "blue <adj>\n1. 青い, 青\n2. ブルー\n");
    EXPECT_EQ(translations.GroupCount("school", ToEuc("学校")), 3);
    EXPECT_EQ(translations.GroupCount("School", ToEuc("群れ")), 1);
    EXPECT_EQ(translations.GroupCount("school", ToEuc("水")), 0);
    EXPECT_EQ(translations.GroupCount("shoal", ToEuc("学校")), 0);
    const std::vector<DicKey> school = Keys("学校 [がっこう] /(n) school/(P)/", &translations);
    const std::vector<DicKey> shoal = Keys("群れ [むれ] /(n) school/(P)/", &translations);
    ASSERT_EQ(school.size(), 2u + 4u + 1u);
    ASSERT_EQ(shoal.size(), 2u + 2u + 1u);
    EXPECT_EQ(school.back().priority, 128 + 32 * 3 + 16 + 4 * 3 + 2);
    EXPECT_EQ(shoal.back().priority, 128 + 32 * 1 + 16 + 4 * 3 + 2);
    // Alike in the list and the entry, the shorter headword ranks higher.
    EXPECT_EQ(Keys("青 [あお] /(n) blue/(P)/", &translations).back().priority, 128 + 32 + 16 + 12 + 3);
    EXPECT_EQ(Keys("青い [あおい] /(adj-i) blue/(P)/", &translations).back().priority, 128 + 32 + 16 + 12 + 2);
    EXPECT_EQ(Keys("ブルー /(n) blue/(P)/", &translations).back().priority, 128 + 32 + 16 + 12 + 0);
}

struct GlossCase {
    const char* what;
    GlossKeyFacts facts;
    bool withTranslations;
    int priority;
};

// facts: common, sense, firstOfSense, equalsWord, translationGroups, senses, katakanaHeadword,
// headwordChars, wordsInGloss.
const GlossCase kGlossCases[] = {
    {"list: common, the whole first gloss, in 3 groups, 2 characters",
     {true, 1, true, true, 3, 2, false, 2, 1},
     true,
     128 + 96 + 16 + 12 + 2},
    {"list: the highest there is", {true, 1, true, true, 3, 1, false, 1, 1}, true, 255},
    {"list: groups beyond 3 add nothing, senses nothing", {true, 1, true, true, 7, 9, false, 1, 1}, true, 255},
    {"list: 3 characters", {true, 1, true, true, 3, 1, false, 3, 1}, true, 128 + 96 + 16 + 12 + 1},
    {"list: beyond 4 characters alike", {true, 1, true, true, 3, 1, false, 9, 1}, true, 128 + 96 + 16 + 12 + 0},
    {"list: sense 2, in 2 groups, 3 words", {false, 2, true, false, 2, 2, false, 2, 3}, true, 64 + 4 + 13 / 4},
    {"list: a later gloss of sense 1, katakana, 3 characters", {false, 1, false, true, 0, 1, true, 3, 1}, true, 16 + 8},
    {"list: katakana, 1 character", {false, 1, false, true, 0, 1, true, 1, 1}, true, 16 + 8 + 2},
    {"list: sense 3, in 1 group, a note", {false, 3, true, false, 1, 4, false, 2, 15}, true, 32 + 0 + 0 + 0},
    {"list: not the whole gloss, 2 words", {true, 1, true, false, 1, 1, false, 1, 2}, true, 128 + 32 + 12 + 3},
    {"none: the highest there is", {true, 1, true, true, 0, 4, false, 1, 1}, false, 128 + 64 + 48 + 15},
    {"none: sense 2, katakana, 3 characters", {false, 2, true, true, 0, 1, true, 3, 1}, false, 64 + 16 + 2},
    {"none: 9 senses count as 4, 2 characters", {false, 1, false, true, 0, 9, false, 2, 1}, false, 64 + 32 + 14},
    {"none: not the whole gloss, 2 words", {false, 1, true, false, 0, 2, false, 1, 2}, false, 48 + 14},
    {"none: a note", {true, 4, true, false, 0, 5, false, 1, 15}, false, 128 + 1},
};

TEST(DicKeys, GlossKeyPriorityFormula) {
    for (const GlossCase& c : kGlossCases) {
        EXPECT_EQ(GlossKeyPriority(c.facts, c.withTranslations), c.priority) << c.what;
    }
}

TEST(DicKeys, JapaneseKeyPriorityFormula) {
    struct Case {
        bool common;
        std::size_t charNumber;
        std::size_t charsToEnd;
        std::size_t englishCount;
        int priority;
    };
    const Case cases[] = {
        {true, 0, 1, 20, 128 + 64 + 48 + 15},  // a one-character word many English words translate to
        {false, 0, 1, 0, 64 + 48},
        {false, 0, 2, 3, 64 + 32 + 3},
        {false, 0, 9, 1, 64 + 0 + 1},
        {false, 1, 1, 7, 48 + 15},  // inner keys: no translation count, at most 63
        {false, 1, 2, 7, 48 + 14},
        {true, 2, 1, 0, 128 + 32 + 15},
        {false, 6, 20, 0, 0 + 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JapaneseKeyPriority(c.common, c.charNumber, c.charsToEnd, c.englishCount), c.priority)
            << c.charNumber << " " << c.charsToEnd << " " << c.englishCount;
    }
    // A start key stays above every inner key of an entry alike common.
    for (std::size_t number = 1; number < 10; ++number) {
        for (std::size_t toEnd = 1; toEnd < 20; ++toEnd) {
            EXPECT_LT(JapaneseKeyPriority(false, number, toEnd, 15), JapaneseKeyPriority(false, 0, 30, 0));
        }
    }
}

TEST(DicKeys, CleanedGlosses) {
    const std::pair<const char*, const char*> cases[] = {
        {"(n) (1) water (esp. cool, fresh water)", "water"},
        {"to eat", "eat"},
        {"To  Eat ", "eat"},
        {"(a (nested) note) word", "word"},
        {"to", "to"},
        {"tomorrow", "tomorrow"},
        {"hot water", "hot water"},
        {"word)", "word)"},
        {"(uk) to be (e.g. ill)", "be"},
    };
    for (const auto& [gloss, cleaned] : cases) {
        EXPECT_EQ(CleanGloss(gloss), cleaned) << gloss;
    }
}

TEST(DicKeys, KatakanaWords) {
    const std::pair<const char*, bool> cases[] = {
        {"ミズ", true}, {"コーヒー", true}, {"ア・イ", true}, {"ヶ", true},      {"みず", false},
        {"水", false},  {"ミズA", false},   {"ヴ", true},     {"カナ字", false}, {"", false},
    };
    for (const auto& [word, katakana] : cases) {
        EXPECT_EQ(IsKatakanaWord(ToEuc(word)), katakana) << word;
    }
}

}  // namespace
