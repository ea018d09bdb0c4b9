// Kana written as romaji and typed back give the same kana, wherever the romaji is unambiguous.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "kana/CKanaIME.h"
#include "tests/kana/EucText.h"

namespace {

constexpr unsigned char kHiragana = 0xA4;
constexpr unsigned char kKatakana = 0xA5;
constexpr unsigned char kFirstCell = 0xA1;
constexpr unsigned char kLastCommonCell = 0xF3;  // ん; both rows agree up to here

// Cells that do not come back as themselves:
// small kana read as their large forms; ゐ ゑ ("yi", "ye") cannot be typed; を reads " wo ";
// づ reads "zu", which types ず; ん alone reads "n", which stays a letter until more is typed.
constexpr unsigned char kNotRoundTrip[] = {
    0xA1, 0xA3, 0xA5, 0xA7, 0xA9,  // ぁ ぃ ぅ ぇ ぉ
    0xC3,                          // っ
    0xE3, 0xE5, 0xE7, 0xEE,        // ゃ ゅ ょ ゎ
    0xC5, 0xF0, 0xF1, 0xF2, 0xF3,  // づ ゐ ゑ を ん
};
constexpr unsigned char kSmallTsu = 0xC3;
constexpr unsigned char kSmallY[] = {0xE3, 0xE5, 0xE7};
constexpr unsigned char kJoinsSmallY[] = {0xAD, 0xAE, 0xB7, 0xB8, 0xC1, 0xC2, 0xCB,  // き ぎ し じ ち ぢ に
                                          0xD2, 0xD3, 0xD4, 0xDF, 0xEA};             // ひ び ぴ み り

bool RoundTrips(unsigned char cell) {
    return std::memchr(kNotRoundTrip, cell, sizeof kNotRoundTrip) == nullptr;
}

std::string Kana(unsigned char lead, std::initializer_list<unsigned char> cells) {
    std::string kana;
    for (unsigned char cell : cells) {
        kana += static_cast<char>(lead);
        kana += static_cast<char>(cell);
    }
    return kana;
}

std::string Retyped(const std::string& romaji) {
    const std::u16string typed(romaji.begin(), romaji.end());
    return ToKana(typed.c_str());
}

// Letters that double into a small tsu when typed.
bool Doubles(char letter, bool katakana) {
    const char* doubling = katakana ? "BCDGHJKLMPRSTWYZFV" : "bcdghjklmprstwyz";
    return std::strchr(doubling, letter) != nullptr;
}

class RoundTrip : public ::testing::TestWithParam<unsigned char> {};

TEST_P(RoundTrip, SingleSyllables) {
    const unsigned char lead = GetParam();
    int checked = 0;
    for (unsigned cell = kFirstCell; cell <= kLastCommonCell; ++cell) {
        if (!RoundTrips(static_cast<unsigned char>(cell))) {
            continue;
        }
        const std::string kana = Kana(lead, {static_cast<unsigned char>(cell)});
        const std::string romaji = ToRomaji(0, kana);
        EXPECT_EQ(Retyped(romaji), kana) << Shown(kana) << " -> " << romaji;
        ++checked;
    }
    EXPECT_EQ(checked, 83 - 15);
}

TEST_P(RoundTrip, SyllablesWithSmallY) {
    const unsigned char lead = GetParam();
    for (unsigned char cell : kJoinsSmallY) {
        for (unsigned char small : kSmallY) {
            const std::string kana = Kana(lead, {cell, small});
            const std::string romaji = ToRomaji(0, kana);
            EXPECT_EQ(Retyped(romaji), kana) << Shown(kana) << " -> " << romaji;
        }
    }
}

TEST_P(RoundTrip, DoubledConsonants) {
    const unsigned char lead = GetParam();
    int checked = 0;
    for (unsigned cell = kFirstCell; cell <= kLastCommonCell; ++cell) {
        if (!RoundTrips(static_cast<unsigned char>(cell))) {
            continue;
        }
        const std::string syllable = Kana(lead, {static_cast<unsigned char>(cell)});
        if (!Doubles(ToRomaji(0, syllable)[0], lead == kKatakana)) {
            continue;  // vowels and the n row cannot be doubled by typing
        }
        const std::string kana = Kana(lead, {kSmallTsu, static_cast<unsigned char>(cell)});
        const std::string romaji = ToRomaji(0, kana);
        EXPECT_EQ(Retyped(romaji), kana) << Shown(kana) << " -> " << romaji;
        ++checked;
    }
    EXPECT_GE(checked, 50);
}

INSTANTIATE_TEST_SUITE_P(Rows, RoundTrip, ::testing::Values(kHiragana, kKatakana),
                         [](const ::testing::TestParamInfo<unsigned char>& info) {
                             return info.param == kHiragana ? "Hiragana" : "Katakana";
                         });

TEST(RoundTripWords, TypedWordsReadBack) {
    struct Word {
        const char* typed;
        const char* readBack;
    };
    const Word words[] = {
        {"kanji", "kanji"},   {"gakkou", "gakkou"},
        {"kyouto", "kyouto"}, {"shinbunn", "shinbun"},  // nn types ん, which reads n
        {"chotto", "chotto"}, {"KOUHII", "KOUHII"},
        {"HOTERU", "HOTERU"}, {"VI", "VI"},
    };
    for (const Word& word : words) {
        const std::u16string typed(word.typed, word.typed + std::strlen(word.typed));
        const std::string kana = ToKana(typed.c_str());
        EXPECT_EQ(ToRomaji(0, kana), word.readBack) << Shown(kana);
    }
}

}  // namespace
