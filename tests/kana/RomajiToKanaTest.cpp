// Typed romaji to EUC-JP kana.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kana/CKanaIME.h"
#include "tests/kana/EucText.h"

namespace {

// UTF-16 romaji goes through CKanaIME::RomajiToKana, and the EUC-JP bytes that come back are
// compared with kana written as UTF-8. Table tests hand their cases to ExpectAll, which converts
// through ToKana with its default capacity of 100 bytes; KatakanaOf derives the results for
// capitals from the hiragana ones. The tests at the end choose small or zero capacities, calling
// the converter directly on a buffer filled with 0x7F where untouched bytes must show.
struct TypedCase {
    const char16_t* typed;
    const char* expected;  // UTF-8; ASCII letters in it stand for the bytes passed through
};

// The same cells in the katakana row.
std::string KatakanaOf(std::string hiragana) {
    // Only the lead byte differs between the rows: か is A4 AB, カ is A5 AB. The step of 2 needs a
    // text of two-byte kana alone; one ASCII letter would shift every later pair.
    for (std::size_t i = 0; i < hiragana.size(); i += 2) {
        hiragana[i] = '\xA5';
    }
    return hiragana;
}

// Typed text for failure messages.
std::string Typed(const char16_t* typed) {
    std::string shown;
    for (; *typed != 0; ++typed) {
        shown += *typed < 0x80 ? static_cast<char>(*typed) : '?';
    }
    return shown;
}

template <std::size_t N>
void ExpectAll(const TypedCase (&cases)[N]) {
    for (const TypedCase& c : cases) {
        const std::string actual = ToKana(c.typed);
        const std::string expected = Euc(c.expected);
        // The comparison is on EUC-JP bytes, and a failure does not stop the loop, so one run
        // reports every wrong case.
        EXPECT_EQ(actual, expected) << "typed " << Typed(c.typed) << ": expected " << c.expected << ", got "
                                    << Shown(actual);
    }
}

TEST(RomajiToKana, TypedWords) {
    // Letters are taken from the left in units, so konnnichiha needs three n: ko, nn, ni, chi, ha.
    // With two, nn is used up as ん and the i stands alone as い.
    const TypedCase cases[] = {
        {u"kanji", "かんじ"},
        {u"gakkou", "がっこう"},
        {u"kyou", "きょう"},
        {u"tsuki", "つき"},
        {u"la", "ぁ"},
        {u"shinbun", "しんぶn"},  // a final n waits for more typing
        {u"shinbunn", "しんぶん"},
        {u"konnichiha", "こんいちは"},  // nn is always ん
        {u"konnnichiha", "こんにちは"},
        {u"KOOHII", "コオヒイ"},
        {u"KO-HI-", "コーヒー"},
        {u"HOTERU", "ホテル"},
        {u"FAIRU", "ファイル"},
        {u"HAHA", "ハハ"},
        {u"FUJI", "フジ"},
        {u"ki 2", "き 2"},
        {u"kyo-", "きょー"},
        {u"KANJI", "カンジ"},
    };
    ExpectAll(cases);
}

TEST(RomajiToKana, RowsGiveTheirSyllables) {
    struct Row {
        const char16_t* a;
        const char16_t* i;
        const char16_t* u;
        const char16_t* e;
        const char16_t* o;
        const char* hiragana;
    };
    // The five syllables are typed without a separator, so a row also checks that each unit ends
    // where the next begins.
    const Row rows[] = {
        {u"a", u"i", u"u", u"e", u"o", "あいうえお"},      {u"ka", u"ki", u"ku", u"ke", u"ko", "かきくけこ"},
        {u"ga", u"gi", u"gu", u"ge", u"go", "がぎぐげご"}, {u"sa", u"si", u"su", u"se", u"so", "さしすせそ"},
        {u"za", u"zi", u"zu", u"ze", u"zo", "ざじずぜぞ"}, {u"ta", u"ti", u"tu", u"te", u"to", "たちつてと"},
        {u"da", u"di", u"du", u"de", u"do", "だぢづでど"}, {u"na", u"ni", u"nu", u"ne", u"no", "なにぬねの"},
        {u"ha", u"hi", u"hu", u"he", u"ho", "はひふへほ"}, {u"ba", u"bi", u"bu", u"be", u"bo", "ばびぶべぼ"},
        {u"pa", u"pi", u"pu", u"pe", u"po", "ぱぴぷぺぽ"}, {u"ma", u"mi", u"mu", u"me", u"mo", "まみむめも"},
        {u"ra", u"ri", u"ru", u"re", u"ro", "らりるれろ"}, {u"la", u"li", u"lu", u"le", u"lo", "ぁぃぅぇぉ"},
    };
    for (const Row& row : rows) {
        std::u16string typed = std::u16string(row.a) + row.i + row.u + row.e + row.o;
        EXPECT_EQ(ToKana(typed.c_str()), Euc(row.hiragana)) << row.hiragana;
        for (char16_t& c : typed) {
            c = static_cast<char16_t>(c - u'a' + u'A');
        }
        EXPECT_EQ(ToKana(typed.c_str()), KatakanaOf(Euc(row.hiragana))) << "capitals of " << row.hiragana;
    }
}

TEST(RomajiToKana, CombinationsWithSmallKana) {
    const TypedCase cases[] = {
        {u"kyakyukyo", "きゃきゅきょ"},      {u"gyagyugyo", "ぎゃぎゅぎょ"},
        {u"zyazyuzyo", "じゃじゅじょ"},      {u"dyadyudyo", "ぢゃぢゅぢょ"},
        {u"nyanyunyo", "にゃにゅにょ"},      {u"hyahyuhyo", "ひゃひゅひょ"},
        {u"byabyubyo", "びゃびゅびょ"},      {u"pyapyupyo", "ぴゃぴゅぴょ"},
        {u"myamyumyo", "みゃみゅみょ"},      {u"ryaryuryo", "りゃりゅりょ"},
        {u"shashishusho", "しゃししゅしょ"}, {u"syasyisyusyo", "しゃししゅしょ"},
        {u"chachichucho", "ちゃちちゅちょ"}, {u"tyatyutyo", "ちゃちゅちょ"},
        {u"jajijujo", "じゃじじゅじょ"},     {u"lyalyulyo", "ゃゅょ"},
        {u"fuwawoyayuyo", "ふわをやゆよ"},
    };
    ExpectAll(cases);
}

// A doubled letter uses up only its first half: in ssha the first s writes っ, then sha is read as
// usual. That holds even if the rest matches nothing, so ll leaves an l after っ. An n before
// another consonant is ん, as in nka, unless both start a unit such as nya.
TEST(RomajiToKana, SyllabicNAndDoubledLetters) {
    // One case a line: aligned in columns, the kana make the formatter flip between layouts.
    // clang-format off
    const TypedCase cases[] = {
        {u"n", "n"},
        {u"nn", "ん"},
        {u"nka", "んか"},
        {u"nyi", "んyい"},  // the y starts the next unit and matches nothing
        {u"n-", "んー"},
        {u"kka", "っか"},
        {u"cchi", "っち"},
        {u"ssha", "っしゃ"},
        {u"tte", "って"},
        {u"ll", "っl"},
        {u"LL", "ッL"},
        {u"ffu", "fふ"},  // f does not double in hiragana
        {u"FFU", "ッフ"},
        {u"VVA", "ッヴァ"},
        {u"NN", "ン"},
        {u"N", "N"},
    };
    // clang-format on
    ExpectAll(cases);
}

TEST(RomajiToKana, LettersThatStartNoUnitPassThrough) {
    // Where no unit matches, one letter is copied and matching starts again at the next: tsa gives
    // t, then sa as さ; zye gives z, y, then え.
    const TypedCase cases[] = {
        {u"kx", "kx"},
        {u"tsa", "tさ"},
        {u"che", "cへ"},
        {u"she", "sへ"},  // no she, je, zye, fa or v in lower
                          // case
        {u"je", "jえ"},
        {u"zye", "zyえ"},
        {u"fa", "fあ"},
        {u"va", "vあ"},
        {u"wi", "wい"},
        {u"Ka", "Kあ"},  // the case of a unit is that of its first letter
        {u"kA", "kア"},
        {u"VU", "Vウ"},
        {u"123 .!", "123 .!"},
        {u"-", "ー"},
    };
    ExpectAll(cases);
}

TEST(RomajiToKana, KatakanaCombinations) {
    const TypedCase cases[] = {
        {u"FAFIFUFEFO", "ファフィフフェフォ"},
        {u"VAVIVEVO", "ヴァヴィヴェヴォ"},
        {u"SHESYE", "シェシェ"},
        {u"JEZYE", "ジェジェ"},
        {u"KYA", "キャ"},
        {u"CHOKORE-TO", "チョコレート"},
    };
    ExpectAll(cases);
}

TEST(RomajiToKana, OtherCharactersKeepTheirLowByte) {
    EXPECT_EQ(ToKana(u"\u3042"), "B");  // U+3042 -> 0x42
    EXPECT_EQ(ToKana(u"x\u00E9"), "x\xE9");
}

TEST(RomajiToKana, KanaOnlyWhenBothBytesFitBeforeTheTerminator) {
    // The buffer is larger than the stated capacity of 5, so a write past it shows. Two kana take
    // bytes 0 to 3 and the terminator byte 4; the third kana finds no room.
    std::vector<char> output(8, '\x7F');
    CKanaIME::RomajiToKana(u"kakiku", output.data(), 5);
    EXPECT_EQ(std::string(output.data()), Euc("かき"));
    EXPECT_EQ(output[4], '\0');
    EXPECT_EQ(output[5], '\x7F') << "wrote past the capacity";

    // Four bytes would hold two kana, but the last byte is the terminator's: no half kana.
    EXPECT_EQ(ToKana(u"kaki", 4), Euc("か"));
    EXPECT_EQ(ToKana(u"ka", 2), "");
    EXPECT_EQ(ToKana(u"kax", 4), Euc("かx"));
    // After か two of the four bytes are left. き would need three with the terminator and is
    // skipped; x needs two and fits.
    EXPECT_EQ(ToKana(u"kakix", 4), Euc("かx")) << "a byte still fits after a kana that did not";
    EXPECT_EQ(ToKana(u"kya", 4), Euc("き")) << "each kana of a unit fits or not on its own";
    EXPECT_EQ(ToKana(u"a", 1), "");
}

TEST(RomajiToKana, LongInputStopsAtTheCapacity) {
    std::u16string typed;
    for (int i = 0; i < 80; ++i) {
        typed += u"ka";
    }
    const std::string kana = ToKana(typed.c_str(), 100);
    std::string expected;
    // The 80 kana would take 160 bytes. Of the 100, 49 kana fill 98 and the terminator one more; a
    // fiftieth would need 101.
    for (int i = 0; i < 49; ++i) {
        expected += Euc("か");
    }
    EXPECT_EQ(kana, expected);
}

TEST(RomajiToKana, DegenerateArguments) {
    std::vector<char> output(4, '\x7F');
    CKanaIME::RomajiToKana(u"ka", output.data(), 0);
    EXPECT_EQ(output[0], '\x7F') << "capacity 0 leaves no room even for the terminator";

    // The call before left 0x7F in place, so the zero checked next must come from this one: a null
    // text still gives a terminated, empty result.
    CKanaIME::RomajiToKana(nullptr, output.data(), 4);
    EXPECT_EQ(output[0], '\0');

    CKanaIME::RomajiToKana(u"ka", nullptr, 4);  // nothing to write into; must not crash
    EXPECT_EQ(ToKana(u""), "");
}

}  // namespace
