// EUC-JP kana to romaji.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kana/CKanaIME.h"
#include "tests/kana/EucText.h"

namespace {

constexpr unsigned int kLower = CKanaIME::kLowerCaseKatakana;
constexpr unsigned int kAscii = CKanaIME::kAsciiOnly;

struct KanaCase {
    unsigned int flags;
    const char* kana;    // UTF-8, converted to EUC-JP
    const char* romaji;  // UTF-8 too: non-kana characters are copied as their EUC-JP bytes
};

template <std::size_t N>
void ExpectAll(const KanaCase (&cases)[N]) {
    for (const KanaCase& c : cases) {
        const std::string romaji = ToRomaji(c.flags, Euc(c.kana));
        EXPECT_EQ(romaji, Euc(c.romaji)) << c.kana << " flags " << c.flags << ": " << Shown(romaji);
    }
}

TEST(KanaToRomaji, Readings) {
    const KanaCase cases[] = {
        {0, "がっこう", "gakkou"},
        {0, "ちょっと", "chotto"},
        {0, "しんぶん", "shinbun"},
        {0, "さんま", "samma"},
        {0, "コーヒー", "KOUHII"},
        {0, "ホテル", "HOTERU"},
        {kLower, "ホテル", "hoteru"},
        {0, "ヴィ", "VI"},
        {0, "を", " wo "},
        {0, "ヲ", " WO "},
        {kLower, "ヲ", " wo "},
        {0, "こんにちは", "konnichiha"},
        {0, "ひらがなとカタカナ", "hiraganatoKATAKANA"},
    };
    ExpectAll(cases);
}

TEST(KanaToRomaji, LookAheadClasses) {
    const KanaCase cases[] = {
        // Before small ya, yu, yo the i-kana lose their last letter.
        {0, "きゃぎゅにょひゃびゅぴょみゃりゅ", "kyagyunyohyabyupyomyaryu"},
        {0, "ぢゃ", "dya"},
        {0, "きや", "kiya"},  // a large ya is a syllable of its own
        // し, じ and ち also take the first letter off the small kana.
        {0, "しゃじゅちょ", "shajucho"},
        {0, "シャジュチョ", "SHAJUCHO"},
        {kLower, "シャ", "sha"},
        {0, "しャ", "shiYA"},  // the small kana must be of the same row
        // ヴ before small i, u, e, o; a small a is not in its class.
        {0, "ヴィヴゥヴェヴォ", "VIVUVEVO"},
        {0, "ヴァ", "VUA"},
        // Small tsu doubles the next kana's first letter, or reads "tsu".
        {0, "っち", "cchi"},
        {0, "っ", "tsu"},
        {0, "っa", "tsua"},
        {0, "っカ", "tsuKA"},
        {0, "ずっと", "zutto"},
        {0, "ッテ", "TTE"},
        // ん becomes m before an m.
        {0, "ん", "n"},
        {0, "ンマ", "MMA"},
        {0, "ンバ", "NBA"},
        {kLower, "ンマ", "mma"},
        {0, "んマ", "nMA"},
    };
    ExpectAll(cases);
}

TEST(KanaToRomaji, SmallAndRareKana) {
    const KanaCase cases[] = {
        {0, "ぁぃぅぇぉゃゅょゎ", "aiueoyayuyowa"},
        {0, "ゐゑ", "yiye"},
        {0, "づぢ", "zudi"},
        {0, "ヵヶヴ", "KAKEVU"},
        {kLower, "ヵヶヴ", "kakevu"},
    };
    ExpectAll(cases);
}

TEST(KanaToRomaji, LongVowelMark) {
    const KanaCase cases[] = {
        {0, "ケー", "KEI"},      {0, "ソー", "SOU"}, {0, "カー", "KAA"}, {0, "キー", "KII"}, {0, "ルー", "RUU"},
        {kLower, "ケー", "kei"}, {0, "おー", "ou"},  {0, "ンー", "N-"},  {0, "ー", "-"},  // nothing written before it
        {0, "x ー", "x -"},
    };
    ExpectAll(cases);
}

TEST(KanaToRomaji, MiddleDotOpensABracket) {
    const KanaCase cases[] = {
        {0, "あ・げる", "a(geru)"},           {0, "あ・げる x", "a(geru) x"},    {0, "あ・げる。", "a(geru)。"},
        {0, "あ・げる/から", "a(geru)/kara"}, {kAscii, "あ・げる漢", "a(geru)"},
    };
    ExpectAll(cases);
}

TEST(KanaToRomaji, AsciiOnly) {
    const KanaCase cases[] = {
        {kAscii, "ＡＢ１", "AB1"},
        {kAscii, "漢字かな", "kana"},
        {0, "漢字かな", "漢字kana"},
        {kAscii | kLower, "[カナ]", "[kana]"},
    };
    ExpectAll(cases);

    const std::string threeByte =
        "a\x8F\xB0\xA1"
        "b";
    EXPECT_EQ(ToRomaji(0, threeByte), threeByte);
    EXPECT_EQ(ToRomaji(kAscii, threeByte), "ab");
}

TEST(KanaToRomaji, BytesBelowLineFeedLeadTwoByteCharacters) {
    EXPECT_EQ(ToRomaji(0, "a\x09xb"), "a\x09xb");
    EXPECT_EQ(ToRomaji(kAscii, "a\x09xb"), "ab");
}

TEST(KanaToRomaji, KanaOutsideTheirRowGiveNothing) {
    EXPECT_EQ(ToRomaji(0, "\xA4\xF4"), "");
    EXPECT_EQ(ToRomaji(0, "\xA4\xAB\xA4\xFE\xA4\xAD"), "kaki");
    EXPECT_EQ(ToRomaji(0, "\xA5\xF7"), "");
    EXPECT_EQ(ToRomaji(0, "\xA5\xF6"), "KE");
    EXPECT_EQ(ToRomaji(0, "\xA4\xA0"), "");
    EXPECT_EQ(ToRomaji(0, "\xA4\xC3\xA4\xF5"), "tsu") << "small tsu before a cell outside the row";
}

// The input lies in a heap block of exactly its size, so a read past it is caught by ASan.
int ConvertExact(unsigned int flags, const std::string& bytes, int inputLength, std::string& romaji) {
    std::vector<char> input(bytes.begin(), bytes.end());
    std::vector<char> output(64, '\x7F');
    const int written =
        CKanaIME::KanaToRomaji(flags, input.data(), inputLength, output.data(), static_cast<int>(output.size()));
    romaji.assign(output.data(), static_cast<std::size_t>(written));
    return written;
}

TEST(KanaToRomaji, InputLengthBoundsEveryRead) {
    std::string romaji;
    const std::string kakiku = Euc("かきく");
    EXPECT_EQ(ConvertExact(0, kakiku, 6, romaji), 6);
    EXPECT_EQ(romaji, "kakiku");
    EXPECT_EQ(ConvertExact(0, kakiku, 4, romaji), 4);
    EXPECT_EQ(romaji, "kaki");
    EXPECT_EQ(ConvertExact(0, kakiku, 3, romaji), 2) << "a kana cut by the length is dropped";
    EXPECT_EQ(romaji, "ka");

    // The look-ahead stops at the length too: the small ya is not part of the text.
    EXPECT_EQ(ConvertExact(0, Euc("きゃ"), 2, romaji), 2);
    EXPECT_EQ(romaji, "ki");
    EXPECT_EQ(ConvertExact(0, Euc("っか"), 2, romaji), 3);
    EXPECT_EQ(romaji, "tsu");

    EXPECT_EQ(ConvertExact(0, std::string("a\x8F\xB0", 3), 3, romaji), 1);
    EXPECT_EQ(romaji, "a");
    EXPECT_EQ(ConvertExact(0, std::string("a\xA1", 2), 2, romaji), 1);
    EXPECT_EQ(romaji, "a");
}

TEST(KanaToRomaji, ALeadByteBeforeTheTerminatorEndsTheText) {
    std::string romaji;
    EXPECT_EQ(ConvertExact(0, std::string("\xA4\xAB\xA4\0", 4), -1, romaji), 2);
    EXPECT_EQ(romaji, "ka");
    EXPECT_EQ(ConvertExact(0, std::string("\x8F\xB0\0", 3), -1, romaji), 0);
    EXPECT_EQ(ConvertExact(0, std::string("\xA4\xAD\xA4\xE3", 4), 4, romaji), 3);
    EXPECT_EQ(romaji, "kya");
}

TEST(KanaToRomaji, ACharacterThatDoesNotFitIsDroppedAndTheWalkGoesOn) {
    std::vector<char> output(8, '\x7F');
    // "tsu" needs 3 bytes; the "a" after it still fits, and then a terminator.
    EXPECT_EQ(CKanaIME::KanaToRomaji(0, Euc("つあ").c_str(), -1, output.data(), 2), 1);
    EXPECT_EQ(std::string(output.data()), "a");

    // A full buffer is not terminated; the count says how much is there.
    output.assign(8, '\x7F');
    EXPECT_EQ(CKanaIME::KanaToRomaji(0, Euc("かき").c_str(), -1, output.data(), 4), 4);
    EXPECT_EQ(std::string(output.data(), 5), "kaki\x7F");

    output.assign(8, '\x7F');
    EXPECT_EQ(CKanaIME::KanaToRomaji(0, Euc("漢x").c_str(), -1, output.data(), 1), 1);
    EXPECT_EQ(output[0], 'x') << "a 2-byte character needs room for both bytes";
    EXPECT_EQ(output[1], '\x7F');
}

TEST(KanaToRomaji, ClosingBracketNeedsRoomForItAndTheTerminator) {
    std::vector<char> output(8, '\x7F');
    EXPECT_EQ(CKanaIME::KanaToRomaji(0, Euc("あ・げ").c_str(), -1, output.data(), 5), 4);
    EXPECT_EQ(std::string(output.data()), "a(ge");
    output.assign(8, '\x7F');
    EXPECT_EQ(CKanaIME::KanaToRomaji(0, Euc("あ・げ").c_str(), -1, output.data(), 6), 5);
    EXPECT_EQ(std::string(output.data()), "a(ge)");

    // With one byte left the ")" before a plain byte takes it; nothing is written past it.
    output.assign(8, '\x7F');
    EXPECT_EQ(CKanaIME::KanaToRomaji(0, Euc("あ・げx").c_str(), -1, output.data(), 5), 5);
    EXPECT_EQ(std::string(output.data(), 6), "a(ge)\x7F");
}

TEST(KanaToRomaji, InvalidArgumentsGiveNothing) {
    std::vector<char> output(8, '\x7F');
    const std::string ka = Euc("か");
    EXPECT_EQ(CKanaIME::KanaToRomaji(0, nullptr, -1, output.data(), 8), 0);
    EXPECT_EQ(CKanaIME::KanaToRomaji(0, ka.c_str(), 0, output.data(), 8), 0);
    EXPECT_EQ(CKanaIME::KanaToRomaji(0, ka.c_str(), -1, nullptr, 8), 0);
    EXPECT_EQ(CKanaIME::KanaToRomaji(0, ka.c_str(), -1, output.data(), -1), 0);
    EXPECT_EQ(CKanaIME::KanaToRomaji(0, ka.c_str(), -2, output.data(), 8), 0);
    EXPECT_EQ(std::string(output.begin(), output.end()), std::string(8, '\x7F'));
}

TEST(KanaToRomaji, NeededLength) {
    struct Needed {
        unsigned int flags;
        const char* kana;
        int needed;
    };
    const Needed cases[] = {
        {0, "がっこう", 6},   {0, "しゃ", 3},        {0, "コーヒー", 8},  // each mark counts 2, though it writes 1
        {0, "あ・げる", 7},                                               // the dot's 2 cover "(" and ")"
        {0, "を", 4},         {kLower, "カナ", 4},   {0, "漢字x", 5},
        {kAscii, "漢字x", 1}, {kAscii, "ＡＢ１", 3}, {0, "ＡＢ１", 6},
    };
    for (const Needed& c : cases) {
        const std::string euc = Euc(c.kana);
        EXPECT_EQ(CKanaIME::KanaToRomaji(c.flags, euc.c_str(), -1, nullptr, 0), c.needed) << c.kana;
        std::vector<char> output(4, '\x7F');
        EXPECT_EQ(CKanaIME::KanaToRomaji(c.flags, euc.c_str(), -1, output.data(), 0), c.needed);
        EXPECT_EQ(output[0], '\x7F') << "capacity 0 writes nothing";
    }
    // A 3-byte character counts 3 even where it is dropped.
    EXPECT_EQ(CKanaIME::KanaToRomaji(0, "\x8F\xB0\xA1", -1, nullptr, 0), 3);
    EXPECT_EQ(CKanaIME::KanaToRomaji(kAscii, "\x8F\xB0\xA1", -1, nullptr, 0), 3);
}

// A buffer of the needed length plus the terminator always holds the whole conversion.
TEST(KanaToRomaji, NeededLengthIsEnough) {
    const char* texts[] = {
        "がっこう", "コーヒー", "あ・げる", "あ・げ・る", "あ・げる x", "ヴィ", "ちょっと", "漢字・かな",
        "ＡＢ１ー", "ーあ",     "をを",     "さんま",     "ンマ",       "・",   "ー",
    };
    const unsigned int flagSets[] = {0, kLower, kAscii, kLower | kAscii};
    for (const char* text : texts) {
        const std::string euc = Euc(text);
        for (unsigned int flags : flagSets) {
            const int needed = CKanaIME::KanaToRomaji(flags, euc.c_str(), -1, nullptr, 0);
            std::vector<char> output(static_cast<std::size_t>(needed) + 1, '\x7F');
            const int written =
                CKanaIME::KanaToRomaji(flags, euc.c_str(), -1, output.data(), static_cast<int>(output.size()));
            EXPECT_LE(written, needed) << text << " flags " << flags;
            EXPECT_EQ(std::strlen(output.data()), static_cast<std::size_t>(written));
            EXPECT_EQ(std::string(output.data()), ToRomaji(flags, euc)) << text << " flags " << flags;
        }
    }
}

TEST(CorrectGreetings, OnlyWholeReadingsChange) {
    struct Greeting {
        const char* reading;
        const char* corrected;
    };
    const Greeting cases[] = {
        {"konnichiha", "konnichiwa"},
        {"konbanha", "konbanwa"},
        {"konnichiha desu", "konnichiha desu"},
        {"konbanha ", "konbanha "},
        {"konnichih", "konnichih"},
        {"kanji", "kanji"},
        {"", ""},
    };
    for (const Greeting& c : cases) {
        char text[32];
        std::strcpy(text, c.reading);
        CKanaIME::CorrectGreetings(text);
        EXPECT_STREQ(text, c.corrected);
    }
    CKanaIME::CorrectGreetings(nullptr);
}

}  // namespace
