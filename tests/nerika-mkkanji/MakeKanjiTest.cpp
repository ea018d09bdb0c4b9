// The data builder: layouts byte for byte, cut fields, bad input, missing radicals, file writing.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "kanji/format/KanjiDataLayout.h"
#include "kanji/format/KanjiFileBytes.h"
#include "kanji/format/KanjiIndexLayout.h"
#include "kanji/format/RadicalCellTable.h"
#include "kanji/format/RadicalListLayout.h"
#include "kanji/format/StrokeListLayout.h"
#include "tests/support/KanjiFixture.h"
#include "tools/nerika-mkkanji/KanjidicParser.h"
#include "tools/nerika-mkkanji/MakeKanji.h"

using namespace kanjifile;

namespace {

using Bytes = std::vector<unsigned char>;

// Kanji numbers start at 1, so number 1 is the first record. The pointer looks into data, which
// must outlive it, and nothing checks the bounds: a caller must know that the file holds the full
// record table.
const unsigned char* Record(const Bytes& data, int kanjiNumber) {
    return data.data() + KanjiFileOffset(KanjiRecordPosition(kanjiNumber));
}

// Searches the cell table for a JIS code and gives its radical number, or -1 for a code without a
// cell. RadicalList uses the number as a table index, so -1 must not reach it.
int RadicalNumberOf(std::uint16_t code) {
    for (const RadicalCell& cell : RadicalCells()) {
        if (cell.code == code)
            return cell.radical;
    }
    return -1;
}

// Follows one radical's table entry to its list. Entries are indexed by the radical number itself,
// with no subtraction as in StrokeList. The count is read with GetU16BigEndian while the kanji
// numbers are read with GetU16, so the two calls cannot be swapped. The list position goes through
// KanjiFileOffset to become an offset in the file. A count of 0 gives an empty vector.
std::vector<int> RadicalList(const Bytes& file, int radical) {
    const unsigned char* entry = file.data() + kKanjiFileHeaderSize + kRadicalEntrySize * radical;
    const int count = GetU16BigEndian(entry + kRadicalEntryCountOffset);
    const unsigned char* list = file.data() + KanjiFileOffset(GetU24(entry + kRadicalEntryListOffset));
    std::vector<int> kanji;
    for (int i = 0; i < count; ++i)
        kanji.push_back(GetU16(list + 2 * i));
    return kanji;
}

// One 32-bit entry packs both values: the upper bits hold the list position, the bits under
// kStrokeEntryCountMask the number of kanji. The table starts at one stroke, so seven strokes are
// entry 6; 0 would read before the table.
std::vector<int> StrokeList(const Bytes& file, int strokes) {
    const std::uint32_t entry = GetU32(file.data() + kKanjiFileHeaderSize + kStrokeEntrySize * (strokes - 1));
    const unsigned char* list = file.data() + KanjiFileOffset(entry >> kStrokeEntryListShift);
    std::vector<int> kanji;
    for (std::uint32_t i = 0; i < (entry & kStrokeEntryCountMask); ++i)
        kanji.push_back(GetU16(list + 2 * i));
    return kanji;
}

}  // namespace

using MakeKanjiFilesTest = KanjiFilesTest;

TEST_F(MakeKanjiFilesTest, WritesTheOneExampleByteForByte) {
    const Bytes data = ReadDataFile("data.bin");
    // Record and the block pointer below do unchecked arithmetic, so a short file has to stop the
    // test here.
    ASSERT_GE(data.size(), KanjiFileOffset(kKanjiRecordSize * kKanjiCount));
    const unsigned char* record = Record(data, KanjiNumberOf(0x306C));
    // 30 6C 00 09 01 02 00, then the block position (the example's F000 lies inside the records of
    // a full file, so only its use is checked).
    EXPECT_EQ(Bytes(record, record + 7), (Bytes{0x30, 0x6C, 0x00, 0x09, 0x01, 0x02, 0x00}));
    const unsigned char* block = data.data() + KanjiFileOffset(GetU24(record + kKanjiRecordBlockOffset));
    // The meaning comes first as ASCII with a closing NUL: "one" is 6F 6E 65 00. Then come the
    // compact readings, each closed by 00: 24 41 is イチ, 52 48 is ひと- and 52 C8 44 is ひと.つ, the
    // same bytes that CompactsKanjidicReadings expects.
    const Bytes expected = {0x6F, 0x6E, 0x65, 0x00, 0x24, 0x41, 0x00, 0x52, 0x48, 0x00, 0x52, 0xC8, 0x44, 0x00};
    EXPECT_EQ(Bytes(block, block + expected.size()), expected);
}

TEST_F(MakeKanjiFilesTest, HasOneRecordPerJisKanjiInCodeOrder) {
    const Bytes data = ReadDataFile("data.bin");
    EXPECT_EQ(GetU16BigEndian(Record(data, 1)), 0x3021);
    EXPECT_EQ(GetU16BigEndian(Record(data, kKanjiCount)), 0x7426);
    // Starts at 2 because each record is compared with the one before it. Strictly less also rules
    // out a code that appears twice.
    for (int n = 2; n <= kKanjiCount; ++n) {
        ASSERT_LT(GetU16BigEndian(Record(data, n - 1)), GetU16BigEndian(Record(data, n))) << n;
    }
    // A kanji KANJIDIC lacks has an empty record that still points at a readable block.
    const unsigned char* empty = Record(data, 2);
    EXPECT_EQ(GetU16(empty + kKanjiRecordWordAOffset), 0);
    EXPECT_LT(KanjiFileOffset(GetU24(empty + kKanjiRecordBlockOffset)), data.size());
    // The fixture count less one is the number of kanji that got a filled record; the size of
    // stroke.bin below uses the same figure. Adding a kanji to the fixture therefore moves both.
    EXPECT_NE(m_messages.find(std::to_string(kKanjiCount - (kFixtureKanjidicCount - 1)) +
                              " JIS X 0208 kanji are not in KANJIDIC"),
              std::string::npos)
        << m_messages;
}

TEST_F(MakeKanjiFilesTest, StrokeListsFollowFrequencyThenCode) {
    const Bytes strokes = ReadDataFile("stroke.bin");
    // Seven strokes: 近 F63, 花 F578, 赤 F591, 困 F617, 亜 F1509, then 杏 呆 李 (no F) by code.
    const std::vector<int> expected = {KanjiNumberOf(0x3661), KanjiNumberOf(0x3256), KanjiNumberOf(0x4056),
                                       KanjiNumberOf(0x3A24), KanjiNumberOf(0x3021), KanjiNumberOf(0x3049),
                                       KanjiNumberOf(0x4A72), KanjiNumberOf(0x4D7B)};
    EXPECT_EQ(StrokeList(strokes, 7), expected);
    EXPECT_EQ(StrokeList(strokes, 1), std::vector<int>{KanjiNumberOf(0x306C)});
    // A stroke count that no kanji has still takes up an entry, with a count of 0. Leaving it out
    // would shift the entries after it, since the place in the table is the stroke count.
    EXPECT_TRUE(StrokeList(strokes, 2).empty());
    // The highest count in the data is the last entry.
    EXPECT_EQ(strokes.size(), kKanjiFileHeaderSize + kStrokeEntrySize * 15 + 2 * (kFixtureKanjidicCount - 1));
}

TEST_F(MakeKanjiFilesTest, RadicalListsComeFromRadkfileThroughTheStandIns) {
    const Bytes radicals = ReadDataFile("radical.bin");
    std::vector<int> mouth = RadicalList(radicals, RadicalNumberOf(0x387D));
    // Both sides are sorted, so this pins which kanji are in the list and not the order they are
    // stored in.
    std::sort(mouth.begin(), mouth.end());
    std::vector<int> expected = {KanjiNumberOf(0x387D), KanjiNumberOf(0x494A), KanjiNumberOf(0x3A24),
                                 KanjiNumberOf(0x4A72), KanjiNumberOf(0x3049)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(mouth, expected);
    // The cell ∀ (224F) stands for RADKFILE's 込.
    std::vector<int> road = RadicalList(radicals, RadicalNumberOf(0x224F));
    // The expected pair needs no sorting: kanji numbers rise with the JIS code, and 3661 comes
    // before 397E.
    std::sort(road.begin(), road.end());
    EXPECT_EQ(road, (std::vector<int>{KanjiNumberOf(0x3661), KanjiNumberOf(0x397E)}));
    // A radical this RADKFILE lacks is empty and named.
    EXPECT_TRUE(RadicalList(radicals, RadicalNumberOf(0x3F4D)).empty());
    EXPECT_NE(m_messages.find("cell code 3F4D) is not in RADKFILE"), std::string::npos) << m_messages;
    EXPECT_NE(m_messages.find("cell code 225F, 丷"), std::string::npos) << m_messages;
}

TEST_F(MakeKanjiFilesTest, LeavesNoTemporaryFiles) {
    for (const char* name : {"data.bin", "reading.bin", "meaning.bin", "radical.bin", "stroke.bin", "bushu.bin"}) {
        EXPECT_TRUE(std::filesystem::exists(m_device.DataFolder() / name)) << name;
    }
    for (const auto& entry : std::filesystem::directory_iterator(m_device.DataFolder())) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
    const Bytes bushu = ReadDataFile("bushu.bin");
    // The file holds one byte per kanji after the header, so number 1 sits at index 0 of that
    // part. The call to at() turns a file that is too short into a failure instead of a read past
    // the end.
    EXPECT_EQ(bushu.at(kKanjiFileHeaderSize + KanjiNumberOf(0x4056) - 1), 155);
}

// Each of the three kanji goes over a different limit. Cutting is a warning and not an error, so
// the build still returns 0, and the stored counts must match what was kept rather than what was
// read.
TEST(MakeKanjiTest, CutsFieldsThatDoNotFitWithAWarningNamingTheKanji) {
    KanjiDevice device;
    std::string meanings;
    // Sixteen is one more than the limit of 15. The strings are short, about 141 bytes for the 15
    // kept, so the count limit is what cuts them and not the block size.
    for (int i = 1; i <= 16; ++i)
        meanings += " {meaning" + std::to_string(i) + "}";
    std::string longMeanings;
    // Each string takes 91 bytes with its NUL. Five make 455 and fit the 512-byte block; six make
    // 546, so the last one is dropped.
    for (int i = 0; i < 6; ++i)
        longMeanings += " {" + std::string(90, 'a' + i) + "}";
    std::string messages;
    ASSERT_EQ(device.MakeKanji(
                  {"亜 3021 S7 ア イ ウ エ オ カ キ ク {Asia}", "唖 3022 S40" + meanings, "娃 3023 S9" + longMeanings},
                  {"$ 一 1"}, &messages),
              0);
    EXPECT_NE(messages.find("亜 (3021): 8 on readings, only the first 7 kept"), std::string::npos) << messages;
    EXPECT_NE(messages.find("唖 (3022): 16 meanings, only the first 15 kept"), std::string::npos) << messages;
    EXPECT_NE(messages.find("唖 (3022): 40 strokes, stored as 31"), std::string::npos) << messages;
    EXPECT_NE(messages.find("娃 (3023): strings exceed the 512-byte block; the last 1 dropped"), std::string::npos)
        << messages;

    std::ifstream in(device.DataFolder() / "data.bin", std::ios::binary);
    // The braces matter: with parentheses this would declare a function instead of reading the
    // file.
    const Bytes data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(GetU16(Record(data, 1) + kKanjiRecordWordAOffset), 7 << kWordAStrokeShift | 7 << kWordAOnCountShift);
    // This kanji has no readings, so the whole word is the stroke count, held at 31 instead of 40.
    // Comparing without a mask also shows that the excess did not spill into neighbouring bits.
    EXPECT_EQ(GetU16(Record(data, 2) + kKanjiRecordWordAOffset), 31 << kWordAStrokeShift);
    EXPECT_EQ(GetU16(Record(data, 2) + kKanjiRecordWordBOffset) & kWordBMeaningCountMask, 15u);
    // Six meanings were read but the block took five, so the count has to be lowered along with
    // the strings. A reader trusting a count of 6 would run past the last one.
    EXPECT_EQ(GetU16(Record(data, 3) + kKanjiRecordWordBOffset) & kWordBMeaningCountMask, 5u);
}

TEST(MakeKanjiTest, ReportsBadInputWithItsLineAndWritesNothing) {
    struct Case {
        std::vector<std::string> kanjidic;
        std::vector<std::string> radkfile;
        const char* message;
    };
    const Case cases[] = {
        {{"# header", "一 306C S1 {one}", "A 306C S1 {one}"}, {"$ 一 1"}, "kanjidic:3: error: the line does not start"},
        {{"一 306D S1 {one}"}, {"$ 一 1"}, "kanjidic:1: error: the JIS code 306D is not the code of the kanji"},
        {{"一 30G1 S1 {one}"}, {"$ 一 1"}, "kanjidic:1: error: the second field is not a 4-digit JIS code"},
        {{"一 306C S1 {one"}, {"$ 一 1"}, "kanjidic:1: error: meaning without a closing '}'"},
        {{"一 306C S1 {one}", std::string("上 3E65 S3 {ab") + '\0' + "ove} {up}"},
         {"$ 一 1"},
         "kanjidic:2: error: meaning with a NUL byte"},
        {{"一 306C {one}"}, {"$ 一 1"}, "kanjidic:1: error: no stroke count"},
        {{"一 306C S1", "一 306C S1"}, {"$ 一 1"}, "kanjidic:2: error: 一 (306C) is listed twice"},
        {{"、 2122 S1"}, {"$ 一 1"}, "kanjidic:1: error: JIS code 2122 is not a JIS X 0208 kanji"},
        {{"一 306C S1"}, {"#", "一上"}, "radkfile:2: error: kanji before the first element line"},
        {{"一 306C S1"}, {"$ 一 1", "一a上"}, "radkfile:2: error: byte 3 does not begin"},
        {{"一 306C S1"}, {"$x 1"}, "radkfile:1: error: an element line must read"},
    };
    for (const Case& c : cases) {
        // A new device for each case, so a data.bin from one case cannot be mistaken for output of
        // the next.
        KanjiDevice device;
        std::string messages;
        EXPECT_EQ(device.MakeKanji(c.kanjidic, c.radkfile, &messages), 1) << c.message;
        EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
        EXPECT_FALSE(std::filesystem::exists(device.DataFolder() / "data.bin")) << c.message;
    }
}

TEST(MakeKanjiTest, SkipsReadingsThatAreNotKanaWithAWarning) {
    KanjiDevice device;
    std::string messages;
    // A reading may carry one stem mark, as in ひと.つ; the second mark in ひ.と.つ makes it unreadable,
    // and so does the Latin letter in ひとA. Only the reading is lost: the kanji stays and the
    // result is 0.
    ASSERT_EQ(device.MakeKanji({"一 306C S1 イチ ひ.と.つ ひとA {one}"}, {"$ 一 1"}, &messages), 0);
    EXPECT_NE(messages.find("kanjidic:1: warning: 一 (306C): reading \"ひ.と.つ\" is not kana; skipped"),
              std::string::npos)
        << messages;
    EXPECT_NE(messages.find("reading \"ひとA\" is not kana"), std::string::npos) << messages;
}

TEST(MakeKanjiTest, StoresOnReadingsWithoutAStemMark) {
    KanjiDevice device;
    ASSERT_EQ(device.MakeKanji({"一 306C S1 イ.チ ひと.つ {one}"}, {"$ 一 1"}), 0);
    std::ifstream in(device.DataFolder() / "data.bin", std::ios::binary);
    const Bytes data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const unsigned char* record = Record(data, KanjiNumberOf(0x306C));
    const unsigned char* block = data.data() + KanjiFileOffset(GetU24(record + kKanjiRecordBlockOffset));
    // イ.チ comes out as 24 41, the same as イチ, while the kun reading ひと.つ keeps its mark as the 80
    // bit in C8. The 11 bytes are 4 for "one", 3 for the on reading and 4 for the kun reading,
    // closing NULs included.
    EXPECT_EQ(Bytes(block, block + 11), (Bytes{'o', 'n', 'e', 0, 0x24, 0x41, 0, 0x52, 0xC8, 0x44, 0}));
}

TEST(MakeKanjiTest, CompactsKanjidicReadings) {
    struct Case {
        const char* reading;
        std::string compact;
    };
    // A kana is stored as the low byte of its JIS code, so hiragana and katakana give the same
    // values: ひ is 2452 and becomes 52. The last kana before the stem mark gets 80 added, so と
    // goes from 48 to C8 in ひと.つ. Hyphens are dropped, and ー has the value 1F of its own. An empty
    // result means the reading was refused: no kana before or after the mark, or no kana at all.
    const Case cases[] = {
        {"ひと.つ", "\x52\xC8\x44"},
        {"ひと-", "\x52\x48"},
        {"-あ.げる", "\xA2\x32\x6B"},
        {"イチ", "\x24\x41"},
        {"コーヒー", "\x33\x1F\x52\x1F"},
        {"ヴ", "\x74"},
        {".つ", ""},
        {"ひと.", ""},
        {"abc", ""},
        {"-", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompactKanjidicReading(Euc(c.reading)), c.compact) << c.reading;
}

TEST(MakeKanjiTest, ReadsItsArguments) {
    struct Case {
        std::vector<const char*> argv;
        bool valid;
        const char* kanjidic;
        const char* radkfile;
        const char* output;
    };
    // The output folder is the one plain word, and it may stand before or after the options. None,
    // two, an option without its value or an unknown option makes the command line invalid.
    const Case cases[] = {
        {{"nerika-mkkanji", "out"}, true, kDefaultKanjidic, kDefaultRadkfile, "out"},
        {{"nerika-mkkanji", "--kanjidic", "k", "--radkfile", "r", "out"}, true, "k", "r", "out"},
        {{"nerika-mkkanji", "out", "--radkfile", "r"}, true, kDefaultKanjidic, "r", "out"},
        {{"nerika-mkkanji"}, false, "", "", ""},
        {{"nerika-mkkanji", "--kanjidic"}, false, "", "", ""},
        {{"nerika-mkkanji", "a", "b"}, false, "", "", ""},
        {{"nerika-mkkanji", "--other", "a"}, false, "", "", ""},
    };
    for (const Case& c : cases) {
        MakeKanjiOptions options;
        // The vector has no null pointer after its last word, unlike the argv of main, so the
        // parser has to stop by the count.
        const bool valid = ParseMakeKanjiArguments(static_cast<int>(c.argv.size()), c.argv.data(), options);
        EXPECT_EQ(valid, c.valid) << c.argv.size();
        // The expected strings of an invalid case are placeholders, so the options are compared
        // only when both sides say valid; a mismatch has already been reported above.
        if (!valid || !c.valid)
            continue;
        EXPECT_EQ(options.kanjidic, c.kanjidic);
        EXPECT_EQ(options.radkfile, c.radkfile);
        EXPECT_EQ(options.outputFolder, c.output);
    }
}

TEST(MakeKanjiTest, FailsWhenASourceIsMissing) {
    KanjiDevice device;
    MakeKanjiOptions options;
    // Calls MakeKanjiFiles directly, without the fixture's MakeKanji. Both paths are absent, and
    // the message must name KANJIDIC.
    options.kanjidic = (device.Root() / "absent").string();
    options.radkfile = (device.Root() / "absent").string();
    options.outputFolder = device.DataFolder().string();
    std::ostringstream messages;
    EXPECT_EQ(MakeKanjiFiles(options, messages), 1);
    EXPECT_NE(messages.str().find("cannot read KANJIDIC file"), std::string::npos);
}
