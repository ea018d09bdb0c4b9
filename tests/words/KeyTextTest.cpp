// Folding, the search's comparison, the index order and the exact-match delimiters.
#include <gtest/gtest.h>

#include <string>

#include "words/KeyText.h"

namespace {

std::string Folded(std::string text, wce::BYTE flags) {
    FoldKeyText(text.data(), text.size(), flags);
    return text;
}

const wce::BYTE* Bytes(const std::string& text) {
    return reinterpret_cast<const wce::BYTE*>(text.data());
}

int Compare(const std::string& word, const std::string& key) {
    return CompareWordWithKey(Bytes(word), word.size(), Bytes(key), key.size());
}

int Order(const std::string& a, const std::string& b) {
    return CompareFoldedTexts(Bytes(a), a.size(), Bytes(b), b.size());
}

TEST(KeyTextFolding, FoldsOnlyWhatTheFlagsAsk) {
    const std::string mixed = "Water \xA4\xDF\xA4\xBA";  // "Water みず"
    EXPECT_EQ(Folded(mixed, SF_FOLD_CASE), "water \xA4\xDF\xA4\xBA");
    EXPECT_EQ(Folded(mixed, SF_FOLD_KANA), "Water \xA5\xDF\xA5\xBA");
    EXPECT_EQ(Folded(mixed, SF_FOLD_CASE | SF_FOLD_KANA), "water \xA5\xDF\xA5\xBA");
    EXPECT_EQ(Folded(mixed, 0), mixed);
}

TEST(KeyTextFolding, ASecondByteIsNeverFolded) {
    // 0xB0 0xA4 is a kanji whose second byte happens to be the hiragana lead; 0xA4 0x41 has a
    // capital in a second-byte place.
    EXPECT_EQ(Folded("\xB0\xA4\xA4\xA2", SF_FOLD_KANA), "\xB0\xA4\xA5\xA2");
    EXPECT_EQ(Folded("\xA4\x41"
                     "A",
                     SF_FOLD_CASE | SF_FOLD_KANA),
              "\xA5\x41"
              "a");
}

TEST(KeyTextFolding, ThreeByteCharactersFoldAsTheirTwoLastBytes) {
    // 0x8F is a character of its own to the folding, and the pair after it is one character.
    EXPECT_EQ(Folded("\x8F\xA4\xA2"
                     "A",
                     SF_FOLD_CASE | SF_FOLD_KANA),
              "\x8F\xA5\xA2"
              "a");
}

TEST(KeyTextFolding, FoldingAPrefixGivesThePrefixOfTheFolding) {
    const std::string text = "\xA4\xA2Zq\xB0\xA4\xA4\xA4X\x8F\xAB\xE9";
    const std::string whole = Folded(text, kIndexOrderFolding);
    for (std::size_t length = 0; length <= text.size(); ++length) {
        EXPECT_EQ(Folded(text.substr(0, length), kIndexOrderFolding), whole.substr(0, length)) << length;
    }
}

TEST(KeyTextFolding, FoldingTwiceChangesNothing) {
    const std::string once = Folded("ABC \xA4\xA2\xA5\xA2", kIndexOrderFolding);
    EXPECT_EQ(Folded(once, kIndexOrderFolding), once);
}

TEST(KeyTextComparison, ComparesAsUnsignedBytes) {
    EXPECT_EQ(Compare("water", "water"), 0);
    EXPECT_LT(Compare("wat", "wax"), 0);
    EXPECT_GT(Compare("\xA5\xA2", "za"), 0);  // 0xA5 above 'z' as unsigned
    EXPECT_EQ(Compare("wa", "wa"), 0);
}

TEST(KeyTextComparison, AWordLongerThanTheKeyTextIsGreater) {
    // What a word of more than 99 bytes meets: 99 bytes of key text and one more word byte.
    EXPECT_EQ(Compare("waters", "water"), 's');
}

TEST(KeyTextOrder, FoldsBothSidesAndPutsAPrefixFirst) {
    EXPECT_EQ(Order("Water", "water"), 0);
    EXPECT_EQ(Order("\xA4\xA2", "\xA5\xA2"), 0);
    EXPECT_LT(Order("water", "water supply"), 0);
    EXPECT_GT(Order("waters", "water supply"), 0);
    EXPECT_LT(Order("", "a"), 0);
}

TEST(KeyTextDelimiters, ExactlyTheTwentyTwo) {
    const std::string delimiters = " !\"'()*+,-./:<=>?[]`}~";
    int count = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const bool expected = delimiters.find(static_cast<char>(byte)) != std::string::npos;
        EXPECT_EQ(IsExactDelimiter(static_cast<wce::BYTE>(byte)), expected) << byte;
        count += IsExactDelimiter(static_cast<wce::BYTE>(byte)) ? 1 : 0;
    }
    EXPECT_EQ(count, 22);
    for (char c : std::string("{;@#$%&\\^_|0aZ\n\r")) {
        EXPECT_FALSE(IsExactDelimiter(static_cast<wce::BYTE>(c))) << c;
    }
}

}  // namespace
