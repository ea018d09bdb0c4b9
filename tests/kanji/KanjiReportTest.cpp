// The kanji information report.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "kanji/KanjiReport.h"
#include "kanji/format/KanjiDataLayout.h"
#include "platform/base/Debug.h"
#include "tests/support/KanjiFixture.h"

using namespace kanjifile;

namespace {

// Runs ComposeKanjiReport into a prefilled buffer and compares the complete text, so section
// order, separators and the closing line break are all covered. Compose passes on the status and
// converts the text to UTF-8 only after success. The failure tests also route debug output into a
// local string to check the message, and reset the sink before that string goes out of scope. The
// last test uses a data set of its own to reach the size limit.
struct Report {
    KanjiReportResult result;
    std::string text;  // UTF-8
};

Report Compose(wce::DWORD kanji, bool byNumber, bool romaji) {
    char buffer[kKanjiReportSize];
    // Filled with a non-zero byte, so a terminator found later must have been written by the
    // report.
    std::memset(buffer, 0x55, sizeof buffer);
    Report report{ComposeKanjiReport(kanji, byNumber, romaji, buffer), {}};
    // After a failure the buffer may hold no terminator, so it is not read and the text stays
    // empty.
    if (report.result.status == KanjiReportStatus::Done) {
        EXPECT_LT(std::strlen(buffer), kKanjiReportSize);
        report.text = Utf8Of(buffer);
    }
    return report;
}

}  // namespace

using KanjiReportTest = KanjiFilesTest;

TEST_F(KanjiReportTest, ComposesTheReportInKana) {
    const Report report = Compose(KanjiNumberOf(0x306C), true, false);
    EXPECT_EQ(report.result.status, KanjiReportStatus::Done);
    EXPECT_EQ(report.result.code, 0x306C);
    EXPECT_EQ(report.text, "一\n[MEANING]\none\n[ONYOMI]\nイチ\n[KUNYOMI]\nひと; ひと・つ\r\n");

    // With byNumber false the first argument is a record position instead of a kanji number.
    const Report sun = Compose(KanjiRecordPosition(KanjiNumberOf(0x467C)), false, false);
    EXPECT_EQ(sun.text,
              "日\n[MEANING]\nday; sun; Japan; counter for days\n[ONYOMI]\nニチ; ジツ\n[KUNYOMI]\nひ; び; か"
              "\n[NANORI]\nあ; あき\r\n");
}

TEST_F(KanjiReportTest, ComposesTheReportInRomaji) {
    // In romaji, on readings are in capitals and the part after the stem dot goes into brackets:
    // ひと・つ becomes hito(tsu).
    EXPECT_EQ(Compose(KanjiNumberOf(0x306C), true, true).text,
              "一\n[MEANING]\none\n[ONYOMI]\nICHI\n[KUNYOMI]\nhito; hito(tsu)\r\n");
    EXPECT_EQ(Compose(KanjiNumberOf(0x3E65), true, true).text,
              "上\n[MEANING]\nabove; up\n[ONYOMI]\nJOU; SHOU\n[KUNYOMI]\nue; a(geru); a(garu)\n[NANORI]\nkami\r\n");
}

TEST_F(KanjiReportTest, LeavesOutEmptySections) {
    // 込 has only a kun reading; an absent kanji only its code.
    EXPECT_EQ(Compose(KanjiNumberOf(0x397E), true, false).text, "込\n[MEANING]\ncrowded\n[KUNYOMI]\nこ・む\r\n");
    // Reading number 2 still succeeds, so the report is Done and consists of the code and the line
    // end.
    EXPECT_EQ(Compose(2, true, false).text, "唖\r\n");
}

TEST_F(KanjiReportTest, FailsForKanjiNumbersOutOfRange) {
    std::string trace;
    wce::SetDebugOutputSink([&](std::string_view text) { trace += text; });
    EXPECT_EQ(Compose(0, true, false).result.status, KanjiReportStatus::RecordUnreadable);
    EXPECT_EQ(Compose(6356, true, false).result.status, KanjiReportStatus::RecordUnreadable);
    EXPECT_EQ(Compose(0xFFFFF0, false, false).result.status, KanjiReportStatus::RecordUnreadable);
    // The sink refers to the local trace, so it must be removed before the test returns.
    wce::SetDebugOutputSink({});
    EXPECT_NE(trace.find("No kanji info available\n"), std::string::npos);
}

TEST(KanjiReportWithoutDataTest, FailsWhenDataCannotBeOpened) {
    // No kanji files are made on this device, so opening data.bin fails.
    KanjiDevice device;
    std::string trace;
    wce::SetDebugOutputSink([&](std::string_view text) { trace += text; });
    char buffer[kKanjiReportSize];
    EXPECT_EQ(ComposeKanjiReport(1, true, false, buffer).status, KanjiReportStatus::DataFileMissing);
    wce::SetDebugOutputSink({});
    EXPECT_NE(trace.find("Fatal Error: unable to open data.bin file\n"), std::string::npos);
}

TEST(KanjiReportLimitTest, EndsAnOverlongReportAt2047Bytes) {
    // A block holds at most 512 bytes, so only romaji can outgrow the report: を is " wo ".
    KanjiDevice device;
    std::string wo;
    // In romaji this needs 2 bytes for the kanji, 11 for the heading and 510 * 4 = 2040 for the
    // reading, 2053 in all and more than the 2047 that fit.
    for (int i = 0; i < 510; ++i)
        wo += "を";
    ASSERT_EQ(device.MakeKanji({"一 306C S1 " + wo}, {"$ 一 1"}), 0);
    char buffer[kKanjiReportSize];
    std::memset(buffer, 0x55, sizeof buffer);
    ASSERT_EQ(ComposeKanjiReport(KanjiNumberOf(0x306C), true, true, buffer).status, KanjiReportStatus::Done);
    EXPECT_EQ(std::strlen(buffer), kKanjiReportSize - 1);
    // Skips the two bytes of the kanji; 11 bytes of heading and 7 of romaji make the 18 compared.
    EXPECT_EQ(std::string(buffer + 2, 18), "\n[KUNYOMI]\n wo  wo");

    std::memset(buffer, 0x55, sizeof buffer);
    ASSERT_EQ(ComposeKanjiReport(KanjiNumberOf(0x306C), true, false, buffer).status, KanjiReportStatus::Done);
    // In kana the same record fits: the kanji, the heading, 510 kana of two bytes and the closing
    // CR LF give 1035 bytes.
    EXPECT_EQ(std::strlen(buffer), 2 + 11 + 2 * 510 + 2);
}
