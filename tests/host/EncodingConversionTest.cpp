// Conversions between UTF-8, EUC-JP and the other encodings the tools use, and what each way of
// handling invalid input makes of the same bad text.
#include "tools/host/EncodingConversion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using host::ConversionResult;
using host::ConversionStop;
using host::EncodingConversion;
using host::InvalidInput;

struct Pair {
    const char* what;
    std::string utf8;
    std::string euc;
};

// Each kind of EUC-JP character: ASCII, JIS X 0208 kana and kanji, half-width katakana (SS2)
// and a JIS X 0212 kanji (SS3).
const Pair kPairs[] = {
    {"ascii", "water (n)", "water (n)"},
    {"kana", "みず", "\xA4\xDF\xA4\xBA"},
    {"kanji and reading", "水 [みず]", "\xBF\xE5 [\xA4\xDF\xA4\xBA]"},
    {"half-width katakana", "ｶﾅ", "\x8E\xB6\x8E\xC5"},
    {"JIS X 0212", "丂", "\x8F\xB0\xA1"},
    {"empty", "", ""},
};

TEST(EncodingConversion, Utf8AndEucJpRoundTrip) {
    EncodingConversion toEuc(host::kEucJp, host::kUtf8);
    EncodingConversion toUtf8(host::kUtf8, host::kEucJp);
    ASSERT_TRUE(toEuc.IsOpen());
    ASSERT_TRUE(toUtf8.IsOpen());
    for (const Pair& pair : kPairs) {
        SCOPED_TRACE(pair.what);
        std::string euc;
        ASSERT_TRUE(toEuc.Convert(pair.utf8, euc, InvalidInput::Fail).Ok());
        EXPECT_EQ(euc, pair.euc);
        std::string utf8;
        ASSERT_TRUE(toUtf8.Convert(euc, utf8, InvalidInput::Fail).Ok());
        EXPECT_EQ(utf8, pair.utf8);
    }
}

TEST(EncodingConversion, AppendsToTheOutputAndGrowsItAsNeeded) {
    EncodingConversion toUtf8(host::kUtf8, host::kEucJp);
    std::string euc;
    std::string expected = "kept:";
    for (int i = 0; i < 50000; ++i) {
        euc += "\x8E\xB6";  // 2 bytes in, 3 out: more than the room made at first
        expected += "ｶ";
    }
    std::string output = "kept:";
    ASSERT_TRUE(toUtf8.Convert(euc, output, InvalidInput::Fail).Ok());
    EXPECT_EQ(output, expected);
}

struct BadCase {
    const char* what;
    std::string input;   // UTF-8, converted to EUC-JP
    std::string failed;  // output of InvalidInput::Fail
    ConversionStop stop;
    std::size_t offset;
    std::string replaced;
    std::string skipped;
};

const BadCase kBadCases[] = {
    {"not UTF-8",
     "a\xFF"
     "b",
     "a", ConversionStop::Invalid, 1, "a?b", "ab"},
    {"a lone continuation byte", "\xA4\xDF", "", ConversionStop::Invalid, 0, "??", ""},
    // Each byte of a character EUC-JP lacks is its own fault: the lead, then the continuations.
    {"a character EUC-JP lacks", "み\xF0\x9F\x98\x80ず", "\xA4\xDF", ConversionStop::Invalid, 3, "\xA4\xDF????\xA4\xBA",
     "\xA4\xDF\xA4\xBA"},
    {"cut off at the end", "み\xE3\x81", "\xA4\xDF", ConversionStop::Truncated, 3, "\xA4\xDF??", "\xA4\xDF"},
};

TEST(EncodingConversion, InvalidInputFailsOrIsReplacedOrSkipped) {
    EncodingConversion toEuc(host::kEucJp, host::kUtf8);
    for (const BadCase& bad : kBadCases) {
        SCOPED_TRACE(bad.what);
        std::string output;
        const ConversionResult result = toEuc.Convert(bad.input, output, InvalidInput::Fail);
        EXPECT_EQ(result.stop, bad.stop);
        EXPECT_EQ(result.offset, bad.offset);
        EXPECT_EQ(output, bad.failed);
        EXPECT_STRNE(result.Reason(), "");
        EXPECT_EQ(toEuc.Convert(bad.input, InvalidInput::Replace), bad.replaced);
        EXPECT_EQ(toEuc.Convert(bad.input, InvalidInput::Skip), bad.skipped);
        // The descriptor is as good as new after each of them.
        EXPECT_EQ(toEuc.Convert("水", InvalidInput::Fail), "\xBF\xE5");
    }
}

TEST(EncodingConversion, InvalidEucJpIsReplacedByteForByte) {
    EncodingConversion toUtf8(host::kUtf8, host::kEucJp);
    EXPECT_EQ(toUtf8.Convert("\xBF\xE5\xFF\xBF", InvalidInput::Replace), "水??");
    EXPECT_EQ(toUtf8.Convert("\xBF\xE5\xFF\xBF", InvalidInput::Skip), "水");
    std::string output;
    const ConversionResult result = toUtf8.Convert("\xBF\xE5\xFF\xBF", output, InvalidInput::Fail);
    EXPECT_EQ(result.stop, ConversionStop::Invalid);
    EXPECT_EQ(result.offset, 2u);
    EXPECT_EQ(output, "水");
}

TEST(EncodingConversion, Windows1252HoldsLatinButNotKanji) {
    EncodingConversion toNarrow(host::kWindows1252, host::kUtf8);
    std::string narrow;
    ASSERT_TRUE(toNarrow.Convert("Café", narrow, InvalidInput::Fail).Ok());
    EXPECT_EQ(narrow, "Caf\xE9");
    narrow.clear();
    EXPECT_EQ(toNarrow.Convert("水", narrow, InvalidInput::Fail).stop, ConversionStop::Invalid);
}

// A stateful target: every call ends back in ASCII, and a replacement is written in ASCII too.
TEST(EncodingConversion, StatefulTargetsEndInTheirInitialState) {
    EncodingConversion toJis("ISO-2022-JP", host::kUtf8);
    ASSERT_TRUE(toJis.IsOpen());
    EXPECT_EQ(toJis.Convert("あ", InvalidInput::Fail), "\x1B$B$\"\x1B(B");
    EXPECT_EQ(toJis.Convert("あ\xFFあ", InvalidInput::Replace), "\x1B$B$\"\x1B(B?\x1B$B$\"\x1B(B");
    std::string cut;
    EXPECT_FALSE(toJis.Convert("あ\xFF", cut, InvalidInput::Fail).Ok());
    EXPECT_EQ(toJis.Convert("a", InvalidInput::Fail), "a") << "no shift left over from the failed call";
}

TEST(EncodingConversion, AnUnknownEncodingDoesNotOpen) {
    EncodingConversion unknown("NO-SUCH-ENCODING", host::kUtf8);
    EXPECT_FALSE(unknown.IsOpen());
    std::string output = "as it was";
    const ConversionResult result = unknown.Convert("text", output, InvalidInput::Replace);
    EXPECT_EQ(result.stop, ConversionStop::NotOpen);
    EXPECT_EQ(output, "as it was");
    EXPECT_EQ(unknown.Convert("text", InvalidInput::Skip), "");
}

}  // namespace
