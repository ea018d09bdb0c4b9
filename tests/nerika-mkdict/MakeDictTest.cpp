// nerika-mkdict's builder: reading EDICT text, the files it writes and the split into parts.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/WordsTestSupport.h"
#include "tools/nerika-mkdict/EdictSource.h"
#include "tools/nerika-mkdict/KeySort.h"
#include "tools/nerika-mkdict/MakeDict.h"
#include "words/KeyText.h"
#include "words/format/WordDicFormat.h"

using namespace wordfile;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not a failure.
std::string ReadHostFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::uint32_t> IndexEntries(const std::string& index) {
    std::vector<std::uint32_t> entries;
    // The condition asks for a whole entry, so a shorter piece at the end is left out and an index
    // with nothing past the offset gives an empty list.
    for (std::size_t at = kIndexEntriesOffset; at + kIndexEntrySize <= index.size(); at += kIndexEntrySize) {
        entries.push_back(ReadLittleEndian32(reinterpret_cast<const wce::BYTE*>(index.data() + at)));
    }
    return entries;
}

// Called without an error string, it records a parse error as a test failure and still returns the
// source. Lines that are merely skipped do not count as an error.
EdictSource Parse(const std::string& utf8, std::string* error = nullptr) {
    EdictSource source;
    std::string message;
    const bool ok = ParseEdictText(utf8, true, "in", source, message);
    if (error != nullptr) {
        *error = ok ? "" : message;
    } else {
        EXPECT_TRUE(ok) << message;
    }
    return source;
}

TEST(EdictSource, SplitsLinesAndKeepsTheHeaderApart) {
    const EdictSource source = Parse(
        "　？？？ /EDICT header/\n"
        "水 [みず] /(n) water/(P)/\r\n"
        "\n"
        "ミズ /(n) Ms/");
    // The header, lines and readings are ranges within source.text, which is EUC-JP, so expected
    // texts are converted before they are compared.
    EXPECT_EQ(source.text.substr(source.header.begin, source.header.Length()), ToEuc("　？？？ /EDICT header/"));
    ASSERT_EQ(source.lines.size(), 2u);
    const EdictLine& water = source.lines[0];
    EXPECT_EQ(water.lineNumber, 2u);
    EXPECT_TRUE(water.common);
    // The carriage return is not part of the line. The last entry, which has no newline after it,
    // is read all the same.
    EXPECT_EQ(source.text.substr(water.line.begin, water.line.Length()), ToEuc("水 [みず] /(n) water/(P)/"));
    EXPECT_EQ(source.text.substr(water.reading.begin, water.reading.Length()), ToEuc("みず"));
    const EdictLine& ms = source.lines[1];
    EXPECT_EQ(ms.lineNumber, 4u);
    EXPECT_FALSE(ms.common);
    EXPECT_TRUE(ms.reading.Empty());
}

TEST(EdictSource, TheHeaderIsOnlyEverTheFirstLine) {
    // The second line looks just like a header but counts as an entry; taken for a header, it
    // would leave one line.
    EXPECT_EQ(Parse("水 [みず] /water/\n　？？？ /not a header here/\n").lines.size(), 2u);
}

TEST(EdictSource, BrokenLinesAreSkippedAndReportedByNumber) {
    // Parsing succeeds in spite of the four broken lines, and the first and last are kept. The
    // fifth has only the (P) mark, which does not count as a gloss.
    const EdictSource source = Parse(
        "水 [みず] /water/\n"
        "４° [しど] /\n"
        "水 [みず /water/\n"
        " /no headword/\n"
        "湯 [ゆ] /(P)/\n"
        "湯 [ゆ] /hot water/\n");
    EXPECT_EQ(source.lines.size(), 2u);
    EXPECT_EQ(source.skipped, (std::vector<std::string>{
                                  "in:2: no glosses; line skipped",
                                  "in:3: reading without its closing ]; line skipped",
                                  "in:4: no headword; line skipped",
                                  "in:5: no glosses; line skipped",
                              }));
}

// The character 水 is the bytes E6 B0 B4 in UTF-8. Read as EUC-JP, E6 B0 make a pair and B4 is left
// before a space, which cannot be its second byte. One such line fails the whole text, unlike a
// broken entry, which is only skipped.
TEST(EdictSource, TextInTheWrongEncodingFailsWithItsLineNumber) {
    EdictSource source;
    std::string error;
    // UTF-8 read as EUC-JP.
    EXPECT_FALSE(ParseEdictText("a /x/\n水 /water/\n", false, "in", source, error));
    EXPECT_EQ(error, "in:2: not EUC-JP text (is it UTF-8? try --utf8)");
    // Bytes that are not UTF-8.
    EXPECT_FALSE(ParseEdictText("a /x/\nb /y/\n\xFF /z/\n", true, "in", source, error));
    EXPECT_EQ(error, "in:3: not UTF-8 text, or a character EUC-JP lacks");
    // A lone lead byte in EUC-JP.
    EXPECT_FALSE(ParseEdictText("\xB0 /x/\n", false, "in", source, error));
    EXPECT_EQ(error, "in:1: not EUC-JP text (is it UTF-8? try --utf8)");
}

TEST(EdictSource, AnUnreadableFileIsReported) {
    EdictSource source;
    std::string error;
    EXPECT_FALSE(LoadEdictFile("/nonexistent/edict", false, source, error));
    // Only the start of the message is compared, so whatever follows "cannot open" is left open.
    EXPECT_EQ(error.rfind("/nonexistent/edict: cannot open", 0), 0u) << error;
}

class MakeDictTest : public ::testing::Test {
protected:
    // A path without extension; the builder adds .dic and .idx to it.
    std::string Prefix(const std::string& name) const { return (device.Root() / name).string(); }

    // The output prefix is the same each time, so a second build within a test replaces the files
    // of the first. The part size is left at its default.
    bool Build(const std::string& utf8, const std::string& name, std::vector<DicPartSummary>& parts,
               std::string& error) {
        return BuildDictionary(Parse(utf8), Prefix("out"), name, nullptr, parts, error);
    }

    WordsDevice device;
};

TEST_F(MakeDictTest, WritesTaggedFilesWithTheNameAndSortedEntries) {
    std::vector<DicPartSummary> parts;
    std::string error;
    ASSERT_TRUE(
        Build("　？？？ /EDICT/\n水 [みず] /water/\nお湯 [おゆ] /hot water/(P)/\nミズ /Ms/\n", "Test", parts, error))
        << error;
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].textPath, Prefix("out") + ".dic");
    EXPECT_EQ(parts[0].indexPath, Prefix("out") + ".idx");
    const std::string text = ReadHostFile(parts[0].textPath);
    const std::string index = ReadHostFile(parts[0].indexPath);
    EXPECT_EQ(text.substr(0, 2), "\x8C\xDE");
    EXPECT_EQ(index.substr(0, 2), "\x8C\xDE");
    // A shorter name is filled up with zero bytes: 4 letters and 12 zeros make the 16 bytes of the
    // field.
    EXPECT_EQ(index.substr(kIndexNameOffset, kIndexNameSize), std::string("Test") + std::string(12, '\0'));
    // The header line comes first, then the common entries.
    EXPECT_EQ(ToUtf8FromEuc(text.substr(2)),
              "　？？？ /EDICT/\nお湯 [おゆ] /hot water/(P)/\n水 [みず] /water/\nミズ /Ms/\n");
    const std::vector<std::uint32_t> entries = IndexEntries(index);
    EXPECT_EQ(entries.size(), parts[0].keyCount);
    EXPECT_EQ(entries.size(), (2u + 2u + 2u) + (1u + 2u + 1u) + (2u + 1u));
    // Key positions count from kTextStart and not from the start of the file, so the bytes before
    // it are cut off first.
    const std::string body = text.substr(kTextStart);
    const auto* bytes = reinterpret_cast<const wce::BYTE*>(body.data());
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const std::size_t a = IndexEntryKeyPosition(entries[i - 1]);
        const std::size_t b = IndexEntryKeyPosition(entries[i]);
        // A key is compared as the text from its position to the end of the body. The order has to
        // be strict: two keys that compare equal would fail here.
        EXPECT_LT(CompareFoldedTexts(bytes + a, body.size() - a, bytes + b, body.size() - b), 0) << i;
    }
}

TEST_F(MakeDictTest, RepeatedLinesAreOrderedAsFarAsTheSortLooks) {
    // Identical lines agree to the end of the text; past kIndexOrderDepth bytes keys keep their
    // text order, so the build stays quick.
    std::string edict;
    // Every line has two keys, the kana and the word of 200 letters, hence the 4000 entries
    // expected below.
    for (int i = 0; i < 2000; ++i) {
        edict += "か /" + std::string(200, 'x') + "/\n";
    }
    std::vector<DicPartSummary> parts;
    std::string error;
    ASSERT_TRUE(Build(edict, "Same", parts, error)) << error;
    const std::string body = ReadHostFile(parts[0].textPath).substr(kTextStart);
    const std::vector<std::uint32_t> entries = IndexEntries(ReadHostFile(parts[0].indexPath));
    ASSERT_EQ(entries.size(), 4000u);
    const auto* bytes = reinterpret_cast<const wce::BYTE*>(body.data());
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const std::size_t a = IndexEntryKeyPosition(entries[i - 1]);
        const std::size_t b = IndexEntryKeyPosition(entries[i]);
        // The smaller of the two lengths stops the comparison at the sort's depth and, near the
        // end of the text, at the last byte of the body.
        const int order = CompareFoldedTexts(bytes + a, std::min(body.size() - a, kIndexOrderDepth), bytes + b,
                                             std::min(body.size() - b, kIndexOrderDepth));
        // Keys that agree as far as the depth must stand in the order of their positions.
        EXPECT_TRUE(order < 0 || (order == 0 && a < b)) << i;
    }
}

// The first line is kept for the header even when there is none, so entries start after the first
// newline in both cases.
TEST_F(MakeDictTest, WithoutAHeaderTheTextStartsWithAnEmptyLine) {
    std::vector<DicPartSummary> parts;
    std::string error;
    ASSERT_TRUE(Build("水 [みず] /water/\n", "Test", parts, error)) << error;
    EXPECT_EQ(ToUtf8FromEuc(ReadHostFile(parts[0].textPath).substr(2)), "\n水 [みず] /water/\n");
}

TEST_F(MakeDictTest, NamesMustFitTheIndexAndTheDefaultCodePage) {
    std::vector<DicPartSummary> parts;
    std::string error;
    EXPECT_TRUE(Build("水 [みず] /water/\n", "Sixteen-byte-nam", parts, error)) << error;
    EXPECT_FALSE(Build("水 [みず] /water/\n", "Seventeen-byte-na", parts, error));
    EXPECT_EQ(error, "the name \"Seventeen-byte-na\" is longer than 16 bytes");
    EXPECT_FALSE(Build("水 [みず] /water/\n", "水", parts, error));
    EXPECT_EQ(error, "the name \"水\" has characters outside Windows-1252");
    // The limit and the stored name are in Windows-1252, where é is the single byte E9 and not the
    // two bytes of UTF-8. The length 5 given for the expected string keeps its zero byte, the
    // first one of the padding.
    ASSERT_TRUE(Build("水 [みず] /water/\n", "Café", parts, error)) << error;
    EXPECT_EQ(ReadHostFile(parts[0].indexPath).substr(kIndexNameOffset, 5), std::string("Caf\xE9\0", 5));
}

TEST_F(MakeDictTest, RebuildingReplacesTheFilesAndLeavesNoTemporaries) {
    std::vector<DicPartSummary> parts;
    std::string error;
    ASSERT_TRUE(Build("水 [みず] /water/\n", "One", parts, error)) << error;
    ASSERT_TRUE(Build("湯 [ゆ] /hot water/\n", "Two", parts, error)) << error;
    EXPECT_EQ(ReadHostFile(parts[0].indexPath).substr(kIndexNameOffset, 3), "Two");
    for (const auto& entry : std::filesystem::directory_iterator(device.Root())) {
        // Both builds wrote to the same folder, so a temporary file left by either would turn up
        // here.
        EXPECT_EQ(entry.path().extension() == ".tmp", false) << entry.path();
    }
}

TEST_F(MakeDictTest, ToolReportsUnreadableInputAndSkippedLines) {
    std::ostringstream log;
    std::ostringstream errors;
    EXPECT_EQ(MakeDict("/nonexistent/edict", Prefix("out"), MakeDictOptions{}, log, errors), 1);
    EXPECT_NE(errors.str().find("nerika-mkdict: /nonexistent/edict: cannot open"), std::string::npos);

    const std::string input = Prefix("edict.txt");
    // The stream is a temporary that is destroyed at the end of this statement, which writes out
    // and closes the file before MakeDict opens it.
    std::ofstream(input, std::ios::binary) << ToEuc("水 [みず] /water/\n４° [しど] /\n");
    // Emptied so that the exact comparison below sees the messages of the second run alone.
    errors.str("");
    // A skipped line is reported but does not make the run fail; the unreadable input above gave
    // 1.
    EXPECT_EQ(MakeDict(input, Prefix("out"), MakeDictOptions{}, log, errors), 0);
    EXPECT_EQ(errors.str(), "nerika-mkdict: " + input + ":2: no glosses; line skipped\n");
    // With default options the dictionary is named after the input file without its extension:
    // edict.txt gives "edict".
    EXPECT_NE(log.str().find("\"edict\", 1 entries"), std::string::npos) << log.str();
}

// Lines of about 40 bytes, every tenth of them common.
std::string ManyLines(std::size_t bytes, std::size_t* common) {
    std::string edict = "　？？？ /EDICT header/\n";
    *common = 0;
    // The size is checked before a line is added, so the text ends with a whole line and may run
    // past the requested bytes. Entries 3, 13, 23 and so on are the common ones.
    for (std::size_t i = 0; edict.size() < bytes; ++i) {
        const bool isCommon = i % 10 == 3;
        *common += isCommon ? 1 : 0;
        edict += "かな" + std::to_string(i) + " [かな] /(n) word number " + std::to_string(i) + "/" +
                 (isCommon ? "(P)/" : "") + "\n";
    }
    return edict;
}

// Counts the marks, which equals the number of common entries only because ManyLines puts at most
// one in a line.
std::size_t CountCommon(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = text.find("(P)"); at != std::string::npos; at = text.find("(P)", at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(MakeDictTest, TextBeyondAPartGoesIntoFurtherCompleteParts) {
    // Parts of 4,000 bytes stand in for the 8 MiB that key positions allow.
    constexpr std::size_t kPartText = 4000;
    std::size_t common = 0;
    // Asks for 10,000 bytes of UTF-8. Each kana is a byte shorter in EUC-JP, but the text stays
    // well above the 8,000 bytes that two parts hold, so a third is needed.
    const EdictSource source = Parse(ManyLines(kPartText * 2 + kPartText / 2, &common));
    std::vector<DicPartSummary> parts;
    std::string error;
    ASSERT_TRUE(BuildDictionary(source, Prefix("big"), "Big", nullptr, parts, error, kPartText)) << error;
    ASSERT_EQ(parts.size(), 3u);
    const std::string header = ToEuc("　？？？ /EDICT header/\n");
    std::size_t lines = 0;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        // The loop counts from 0 and parts from 1, in the file names as in the titles: the first
        // is "Big 1/3".
        EXPECT_EQ(parts[p].textPath, PartPath(Prefix("big"), p + 1, ".dic"));
        EXPECT_EQ(parts[p].name, "Big " + std::to_string(p + 1) + "/3");
        const std::string text = ReadHostFile(parts[p].textPath);
        const std::string index = ReadHostFile(parts[p].indexPath);
        // The limit applies to the text from kTextStart on, with the header that is repeated in
        // every part included.
        EXPECT_LE(text.size() - kTextStart, kPartText);
        EXPECT_EQ(text.substr(kTextStart, header.size()), header);
        EXPECT_EQ(index.substr(kIndexNameOffset, parts[p].name.size()), parts[p].name);
        EXPECT_EQ(CountCommon(text), p == 0 ? common : 0u);  // the common entries all in the first part
        lines += parts[p].lineCount;
        for (std::uint32_t entry : IndexEntries(index)) {
            // Positions start anew in each part, so an entry has to lie within the text of its own
            // part.
            ASSERT_LT(IndexEntryKeyPosition(entry), text.size() - kTextStart);
        }
    }
    // The repeated headers are not counted, so the sum matches only if the parts together hold as
    // many lines as the source.
    EXPECT_EQ(lines, source.lines.size());
    EXPECT_FALSE(std::filesystem::exists(PartPath(Prefix("big"), 4, ".dic")));
}

TEST_F(MakeDictTest, ThePartLimitIsTheKeyPositionRange) {
    // Just over 8 MiB of text makes two parts, the first as full as whole lines allow. Long
    // lines of few keys keep the build short.
    const std::string line = "か /" + std::string(200, 'x') + "/\n";
    std::string edict;
    // A line has 207 bytes in UTF-8 and 206 in EUC-JP. That loss of about half a percent is less
    // than the two percent added here, so the converted text is still over the limit.
    while (edict.size() < kMaxTextSize + kMaxTextSize / 50) {  // UTF-8 here, a little shorter in EUC-JP
        edict += line;
    }
    const EdictSource source = Parse(edict);
    std::vector<DicPartSummary> parts;
    std::string error;
    ASSERT_TRUE(BuildDictionary(source, Prefix("full"), "Full", nullptr, parts, error)) << error;
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_LE(parts[0].textSize, kMaxTextSize);
    // Lines are not split between parts, so the first part may stop short of the limit by less
    // than one line of 206 bytes; 300 leaves some room.
    EXPECT_GT(parts[0].textSize, kMaxTextSize - 300);
    EXPECT_EQ(parts[0].name, "Full 1/2");
}

}  // namespace
