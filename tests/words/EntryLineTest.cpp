// Splitting entry lines and formatting readings and meanings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/WordsTestSupport.h"
#include "words/EntryLine.h"

namespace {

// Copies of the three outputs of one ParseEntryLine call. A part that was not asked for is left
// empty.
struct Parts {
    std::string headword;
    std::string reading;
    std::string meanings;
};

// The size is that of each output buffer, terminator included. The line's length is also passed
// with its terminator counted.
Parts Parse(const std::string& line, unsigned int parts, int size = 300) {
    // The buffers start full of 'X', so an output left without its terminator shows up as trailing
    // X's in the comparison.
    std::string headword(static_cast<std::size_t>(size), 'X');
    std::string reading(static_cast<std::size_t>(size), 'X');
    std::string meanings(static_cast<std::size_t>(size), 'X');
    ParseEntryLine(line.c_str(), static_cast<int>(line.size() + 1), headword.data(), size, reading.data(), size,
                   meanings.data(), size, parts);
    // A buffer that was not asked for may still hold its fill, so it is not read.
    return Parts{(parts & EF_HEADWORD) != 0 ? headword.c_str() : "", (parts & EF_READING) != 0 ? reading.c_str() : "",
                 (parts & EF_MEANINGS) != 0 ? meanings.c_str() : ""};
}

const unsigned int kAll = EF_HEADWORD | EF_READING | EF_MEANINGS;

// The parts keep their brackets and slashes; FormatReadings and FormatMeanings take text in that
// form and remove them.
TEST(ParseEntryLine, SplitsHeadwordReadingAndGlosses) {
    const Parts parts = Parse(ToEuc("水 [みず] /(n) water/(P)/"), kAll);
    EXPECT_EQ(ToUtf8FromEuc(parts.headword), "水");
    EXPECT_EQ(ToUtf8FromEuc(parts.reading), "[みず]");
    EXPECT_EQ(parts.meanings, "/(n) water/(P)/");
}

TEST(ParseEntryLine, ALineWithoutBracketHasAnEmptyReading) {
    const Parts parts = Parse(ToEuc("ミズ /(n) Ms/"), kAll);
    EXPECT_EQ(parts.reading, "");
    EXPECT_EQ(parts.meanings, "/(n) Ms/");
}

// The romaji is put in brackets, so it has the same form as a reading taken from the line.
TEST(ParseEntryLine, RomajiOfAKanaHeadwordStandsInForTheMissingReading) {
    EXPECT_EQ(Parse(ToEuc("ミズ /(n) Ms/"), kAll | EF_ROMAJI).reading, "[mizu]");
    // Only ASCII is kept of the headword: its kanji are dropped.
    EXPECT_EQ(Parse(ToEuc("水ミズ /x/"), kAll | EF_ROMAJI).reading, "[mizu]");
}

// The long mark repeats the sound before it, as "u" after "ko" and "i" after "hi". The part after
// the middle dot goes in parentheses.
TEST(ParseEntryLine, RomajiOfTheReadingKeepsKatakanaSmall) {
    EXPECT_EQ(Parse(ToEuc("珈琲 [コーヒー] /(n) coffee/"), kAll | EF_ROMAJI).reading, "[kouhii]");
    EXPECT_EQ(Parse(ToEuc("上げる [あ・げる] /to raise/"), kAll | EF_ROMAJI).reading, "[a(geru)]");
}

TEST(ParseEntryLine, WithoutClosingBracketTheGlossesComeFromTheFirstSlash) {
    EXPECT_EQ(Parse(ToEuc("水 /(n) water/"), EF_MEANINGS).meanings, "/(n) water/");
    EXPECT_EQ(Parse(ToEuc("水 [みず /(n) water/"), EF_MEANINGS).meanings, "/(n) water/");
}

// The slash inside the reading must not start the glosses. The closing bracket is therefore looked
// for even when the reading itself is not wanted.
TEST(ParseEntryLine, MeaningsAloneSkipPastTheReading) {
    EXPECT_EQ(Parse(ToEuc("水 [み/ず] /(n) water/"), EF_MEANINGS).meanings, "/(n) water/");
}

TEST(ParseEntryLine, ALineWithoutSlashHasNoMeanings) {
    EXPECT_EQ(Parse(ToEuc("水 [みず]"), kAll).meanings, "");
}

TEST(ParseEntryLine, CutPartsEndInTheirTerminator) {
    // Size 4 leaves three bytes for text. 水道 is four bytes in EUC, so its second character loses
    // its last byte, while "[" and the two bytes of す fit exactly.
    const Parts parts = Parse(ToEuc("水道 [すいどう] /(n) water supply/"), kAll, 4);
    EXPECT_EQ(parts.headword, "\xBF\xE5\xC6");  // the cut is by bytes, even inside a character
    EXPECT_EQ(parts.reading, "[\xA4\xB9");
    EXPECT_EQ(parts.meanings, "/(n");
}

TEST(ParseEntryLine, TheLineEndsAtItsSize) {
    const std::string line = ToEuc("水 [みず] /(n) water/");
    char reading[32];
    char meanings[32];
    // Six bytes cover 水 (2), the space, the bracket and み (2). The closing bracket and the glosses
    // lie beyond them and must not be seen. The headword is not asked for, so it has no buffer.
    ParseEntryLine(line.c_str(), 6, nullptr, 0, reading, sizeof reading, meanings, sizeof meanings,
                   EF_READING | EF_MEANINGS);
    EXPECT_STREQ(reading, "[\xA4\xDF]");  // the reading runs to the end of the line
    EXPECT_STREQ(meanings, "");
}

struct FormatCase {
    const char* input;
    const char* expected;
};

// The final "ha" becomes "wa" only when the greeting is the whole reading. Each reading between
// slashes is judged by itself, so "konbanha" changes while "konnichiha desu" beside it does not.
TEST(FormatReadings, JoinsReadingsWithSemicolons) {
    const FormatCase cases[] = {
        {"[mizu]", "mizu"},
        {"[a/b/c]", "a; b; c"},
        {"[konnichiha]", "konnichiwa"},
        {"[konbanha/konnichiha desu]", "konbanwa; konnichiha desu"},
        {"[]", ""},
    };
    for (const FormatCase& c : cases) {
        char output[64];
        FormatReadings(c.input, output, sizeof output);
        EXPECT_STREQ(output, c.expected) << c.input;
    }
}

TEST(FormatReadings, StopsWhenTheOutputIsFull) {
    char output[6];
    // Five characters fit before the terminator. "abc" and the separator "; " use them all, so
    // nothing of "def" is written and the separator stays at the end.
    FormatReadings("[abc/def]", output, sizeof output);
    EXPECT_STREQ(output, "abc; ");
}

// Empty glosses and the leading space add no separator, and neither does the last slash. A marker
// such as (P) is joined like any other gloss.
TEST(FormatMeanings, JoinsGlossesWithSemicolons) {
    const FormatCase cases[] = {
        {"/(n) water/", "(n) water"}, {"/x/y/", "x; y"}, {" //x/", "x"}, {"/x/(P)/", "x; (P)"}, {"", ""},
    };
    for (const FormatCase& c : cases) {
        char output[64];
        FormatMeanings(c.input, output, sizeof output);
        EXPECT_STREQ(output, c.expected) << c.input;
    }
}

TEST(FormatMeanings, StopsWhenTheOutputIsFull) {
    char output[5];
    // Size 5 holds four characters and the terminator, so a single gloss is cut in the middle.
    FormatMeanings("/abcdef/", output, sizeof output);
    EXPECT_STREQ(output, "abcd");
}

}  // namespace
