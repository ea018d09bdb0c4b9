// Reading data.bin records by number, position and code.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/SearchFolders.h"
#include "kanji/CKanjiInfo.h"
#include "kanji/format/KanjiFileBytes.h"
#include "tests/support/KanjiFixture.h"

using namespace kanjifile;

namespace {

// Opens a reader on the fixture's data.bin and checks what its accessors return after each read.
// One reader object serves several reads in a row, so a successful read must replace the former
// record and a failed one must leave zeros rather than old values. The last test patches one
// record's bytes and writes the file back before it opens the reader, so that the first read
// already meets the altered counts and block offset.
class CKanjiInfoTest : public KanjiFilesTest {
protected:
    std::u16string m_path = DataPath("data.bin");
};

// Follows NextString from first and ends each string with a bar, so an empty string still shows:
// two readings a and b give a|b|. The loop also steps once beyond the last string, so NextString
// must accept that one too.
std::string Strings(const CKanjiInfo& info, const char* first, int count) {
    std::string joined;
    for (int i = 0; i < count; ++i, first = info.NextString(first))
        joined += std::string(first) + "|";
    return joined;
}

}  // namespace

TEST_F(CKanjiInfoTest, ReadsARecordWithItsStrings) {
    CKanjiInfo info(m_path.c_str());
    ASSERT_TRUE(info.Open());
    ASSERT_TRUE(info.ReadByNumber(KanjiNumberOf(0x306C), true));
    EXPECT_EQ(info.Code(), 0x306C);
    EXPECT_EQ(info.StrokeCount(), 1);
    EXPECT_EQ(info.MeaningCount(), 1);
    EXPECT_EQ(info.OnCount(), 1);
    EXPECT_EQ(info.KunCount(), 2);
    EXPECT_EQ(info.NanoriCount(), 0);
    EXPECT_STREQ(info.Meanings(), "one");
    EXPECT_EQ(Strings(info, info.OnReadings(), 1), "\x24\x41|");
    EXPECT_EQ(Strings(info, info.KunReadings(), 2), "\x52\x48|\x52\xC8\x44|");

    // The reader is reused without reopening; KanjiRecordPosition turns a kanji number into the
    // position this form of the read takes.
    ASSERT_TRUE(info.ReadAtPosition(KanjiRecordPosition(KanjiNumberOf(0x467C)), true));
    EXPECT_EQ(info.Code(), 0x467C);
    EXPECT_EQ(Strings(info, info.Meanings(), 4), "day|sun|Japan|counter for days|");
    EXPECT_EQ(info.NanoriCount(), 2);
    EXPECT_EQ(Strings(info, info.Nanori(), 2), "\x22|\x22\x2D|");
}

TEST_F(CKanjiInfoTest, ReadsOnlyKanjiNumbersOneTo6355) {
    CKanjiInfo info(m_path.c_str());
    ASSERT_TRUE(info.Open());
    ASSERT_TRUE(info.ReadByNumber(KanjiNumberOf(0x467C), false));
    // The read before this one left 0x467C in the reader, so a zero code afterwards shows that the
    // failed read cleared it.
    EXPECT_FALSE(info.ReadByNumber(0, true));
    EXPECT_EQ(info.Code(), 0);
    EXPECT_EQ(info.WordA(), 0);
    EXPECT_FALSE(info.ReadByNumber(6356, true));
    ASSERT_TRUE(info.ReadByNumber(1, true));
    EXPECT_EQ(info.Code(), 0x3021);
    EXPECT_STREQ(info.Meanings(), "Asia");
    ASSERT_TRUE(info.ReadByNumber(6355, true));
    EXPECT_EQ(info.Code(), 0x7426);
    EXPECT_STREQ(info.Meanings(), "bright");
    // Past the records the read fails and clears the record.
    EXPECT_FALSE(info.ReadAtPosition(0xFFFFF0, false));
    EXPECT_EQ(info.Code(), 0);
}

TEST_F(CKanjiInfoTest, FindsByCode) {
    CKanjiInfo info(u"data.bin", g_searchFolders);
    ASSERT_TRUE(info.Open());
    struct Case {
        wce::WORD code;
        wce::WORD index;
    };
    // The index counts from zero while kanji numbers count from one: 0x3021 is number 1 and index
    // 0, 0x7426 is number 6355 and index 6354.
    const Case cases[] = {
        {0x3021, 0},
        {0x7426, 6354},
        {0x306C, static_cast<wce::WORD>(KanjiNumberOf(0x306C) - 1)},
        {0x5021, static_cast<wce::WORD>(KanjiNumberOf(0x5021) - 1)},
        {0x4F54, kKanjiNotFound},  // between level 1 and level 2
        {0x2422, kKanjiNotFound},  // a kana
        {0x7427, kKanjiNotFound},  // past the last
        {0x0000, kKanjiNotFound},
    };
    for (const Case& c : cases)
        EXPECT_EQ(info.FindByCode(c.code), c.index) << std::hex << c.code;
}

TEST_F(CKanjiInfoTest, FailsWithoutAFile) {
    CKanjiInfo missing(DataPath("absent.bin").c_str());
    EXPECT_FALSE(missing.Open());
    EXPECT_FALSE(missing.ReadByNumber(1, false));
    EXPECT_EQ(missing.FindByCode(0x3021), kKanjiNotFound);

    CKanjiInfo info(m_path.c_str());
    ASSERT_TRUE(info.Open());
    info.Close();
    EXPECT_FALSE(info.IsOpen());
    EXPECT_FALSE(info.ReadByNumber(1, false));
}

// A record whose block runs into the end of the file, and one whose counts claim more strings
// than the block holds: the reader stays inside what it read.
TEST_F(CKanjiInfoTest, StaysInsideAShortBlock) {
    std::vector<unsigned char> data = ReadDataFile("data.bin");
    const std::size_t end = data.size();
    const char tail[] = "last";
    data.insert(data.end(), tail, tail + 4);  // no terminator at the end of the file
    // Taken after the insert, which may move the vector's storage and invalidate earlier pointers
    // into it.
    unsigned char* record = data.data() + KanjiFileOffset(KanjiRecordPosition(2));
    PutU16(record + kKanjiRecordWordAOffset, 7 << kWordAOnCountShift);
    PutU16(record + kKanjiRecordWordBOffset, 0xFF0F);
    record[kKanjiRecordNanoriOffset] = 0xFF;
    // Block offsets are stored relative to the end of the file header, so the header size comes
    // off the absolute position where the tail begins.
    PutU24(record + kKanjiRecordBlockOffset, static_cast<std::uint32_t>(end - kKanjiFileHeaderSize));
    std::ofstream(m_device.DataFolder() / "data.bin", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));

    CKanjiInfo info(m_path.c_str());
    ASSERT_TRUE(info.Open());
    ASSERT_TRUE(info.ReadByNumber(2, true));
    EXPECT_STREQ(info.Meanings(), "last");
    EXPECT_STREQ(info.OnReadings(), "");
    EXPECT_STREQ(info.Nanori(), "");
    // At the end of the block NextString returns its argument, so a loop driven by too large a
    // count stays in place instead of running on.
    EXPECT_EQ(info.NextString(info.Nanori()), info.Nanori());
}
