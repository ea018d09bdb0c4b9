/*
 * Checks how a search history is written to Nerika.hst and read back, down to the bytes. A history
 * is filled through AddToHistory, saved, and the host file compared with records built by hand; in
 * the other direction, hand-made bytes are written to the host file and loaded. The file runs
 * oldest first while Get(0) is the newest, so the expected lists are in the reverse order of the
 * bytes. Damaged files and saves that cannot finish have parameterised tests of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "history/CSearchHistory.h"
#include "history/HistoryFile.h"
#include "history/HistoryFileLayout.h"
#include "platform/Windows.h"
#include "resources/NerikaResources.h"
#include "tests/history/HistoryRecordPrinting.h"
#include "tests/support/TemporaryDeviceTest.h"

using namespace wce;

namespace {

constexpr const WCHAR* kHistoryPath = u"\\My Documents\\Nerika.hst";

// The bytes of one record as the file holds them.
std::string RecordBytes(DWORD value, BYTE position, BYTE kind, BYTE unused0 = 0, BYTE unused1 = 0) {
    std::string bytes;
    // Lowest byte first whatever the host's byte order: 0x00012345 gives 45 23 01 00.
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<char>(value >> (8 * i)));
    }
    bytes +=
        {static_cast<char>(position), static_cast<char>(kind), static_cast<char>(unused0), static_cast<char>(unused1)};
    return bytes;
}

std::vector<HistoryRecord> Records(const CSearchHistory& history) {
    std::vector<HistoryRecord> records;
    for (int i = 0; i < history.Count(); ++i) {
        records.push_back(history.Get(i));
    }
    return records;
}

HistoryRecord Word(DWORD lineStart, BYTE kind, int position) {
    return MakeWordRecord(lineStart, MakeDicId(kind, position));
}

}  // namespace

class HistoryFileTest : public TemporaryDeviceTest {
protected:
    void SetUp() override { ASSERT_NE(LoadNerikaResources(), nullptr); }

    std::filesystem::path Documents() const { return Root() / "My Documents"; }
    std::filesystem::path HostFile() const { return Documents() / "Nerika.hst"; }
    std::filesystem::path HostTemporary() const { return Documents() / "Nerika.hst.tmp"; }
    // Needs the folder to exist, as directory_iterator throws otherwise; the names come in no
    // promised order.
    std::vector<std::string> DocumentNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Documents())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // A history of three words and a kanji, the first shown first.
    static void FillSample(CSearchHistory& history) {
        // The sample takes in the edges: a value with its top bit set, the last kanji number 6355
        // and dictionary position 255.
        history.AddToHistory(Word(0x00012345, kEnglishSearchKind, 0));
        history.AddToHistory(Word(0xFEDCBA98, kJapaneseSearchKind, 3));
        history.AddToHistory(MakeKanjiRecord(6355));
        history.AddToHistory(Word(7, kEnglishSearchKind, 255));
    }
    // Must follow FillSample record for record: four records of 8 bytes, 32 in all, in the order
    // they were added.
    static std::string SampleBytes() {
        return RecordBytes(0x00012345, 0, 1) + RecordBytes(0xFEDCBA98, 3, 2) + RecordBytes(6355, 0, 3) +
               RecordBytes(7, 255, 1);
    }
};

TEST_F(HistoryFileTest, ThePathIsTheDocumentsFolderAndTheFileName) {
    WCHAR path[MAX_PATH];
    ASSERT_TRUE(GetHistoryFilePath(path, MAX_PATH));
    EXPECT_EQ(std::u16string(path), kHistoryPath);
    // The path has 24 characters and needs 25 with its terminating zero, so 20 do not hold it.
    EXPECT_FALSE(GetHistoryFilePath(path, 20)) << "a cut path would name another file";
}

TEST_F(HistoryFileTest, SavedRecordsAreLittleEndianOldestFirstAndReadBackTheSame) {
    CSearchHistory saved;
    FillSample(saved);
    ASSERT_TRUE(SaveHistoryFile(saved)) << "the documents folder is made when missing";
    EXPECT_EQ(ReadHostFile(HostFile()), SampleBytes());
    EXPECT_FALSE(saved.IsChanged());
    EXPECT_EQ(DocumentNames(), std::vector<std::string>{"Nerika.hst"}) << "no temporary left behind";

    // Loading goes into a second history, so the records can only have come from the file; it
    // leaves the changed mark off although records were put in.
    CSearchHistory loaded;
    EXPECT_TRUE(LoadHistoryFile(loaded));
    EXPECT_EQ(Records(loaded), Records(saved));
    EXPECT_FALSE(loaded.IsChanged());

    // Saving again over the old file, and an empty history writes an empty file.
    loaded.AddToHistory(MakeKanjiRecord(1));
    ASSERT_TRUE(SaveHistoryFile(loaded));
    EXPECT_EQ(ReadHostFile(HostFile()), SampleBytes() + RecordBytes(1, 0, 3));
    loaded.Clear();
    ASSERT_TRUE(SaveHistoryFile(loaded));
    EXPECT_EQ(ReadHostFile(HostFile()), "");
    CSearchHistory empty;
    // The return value tells whether a record was read, so an empty file answers false like a
    // missing one.
    EXPECT_FALSE(LoadHistoryFile(empty)) << "no record read";
    EXPECT_EQ(empty.Count(), 0);
}

TEST_F(HistoryFileTest, NoFileIsAnEmptyHistory) {
    CSearchHistory history;
    EXPECT_FALSE(LoadHistoryFile(history));
    EXPECT_EQ(history.Count(), 0);
}

TEST_F(HistoryFileTest, EveryCutOfASavedFileLoadsItsWholeRecords) {
    CSearchHistory saved;
    FillSample(saved);
    const std::string bytes = SampleBytes();
    const std::vector<HistoryRecord> all = Records(saved);  // newest first
    // Takes the 33 lengths from 0 to 32. With 15 bytes one record is whole and the 7 bytes after
    // it are dropped; with 16 there are two.
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        WriteHostFile(HostFile(), bytes.substr(0, length));
        CSearchHistory loaded;
        std::size_t whole = length / kHistoryRecordBytes;
        EXPECT_EQ(LoadHistoryFile(loaded), whole > 0) << length;
        // The first whole records of the file, oldest first, are the oldest of the history.
        std::vector<HistoryRecord> expected(all.end() - static_cast<std::ptrdiff_t>(whole), all.end());
        // For whole = 1 the range above is the last element alone, the record 0x00012345 that
        // opens the file.
        EXPECT_EQ(Records(loaded), expected) << length;
    }
}

struct DamageCase {
    const char* name;
    std::string bytes;
    std::vector<HistoryRecord> expected;  // newest first
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct; a
// failure then shows the case's name instead of a dump of its bytes.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class HistoryDamageTest : public HistoryFileTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(HistoryDamageTest, AFileIsReadUpToItsFirstUnsoundRecord) {
    WriteHostFile(HostFile(), GetParam().bytes);
    CSearchHistory loaded;
    EXPECT_EQ(LoadHistoryFile(loaded), !GetParam().expected.empty());
    EXPECT_EQ(Records(loaded), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, HistoryDamageTest,
    ::testing::Values(DamageCase{"TextAtTheStart", "Not a history file at all", {}},
                      DamageCase{"KindZeroFirst", RecordBytes(5, 0, 0) + RecordBytes(6, 0, 1), {}},
                      DamageCase{"UnknownKindInTheMiddle",
                                 RecordBytes(5, 0, 1) + RecordBytes(6, 0, 4) + RecordBytes(7, 0, 1),
                                 {Word(5, kEnglishSearchKind, 0)}},
                      DamageCase{"KanjiNumberZero", RecordBytes(1, 0, 2) + RecordBytes(0, 0, 3), {Word(1, 2, 0)}},
                      DamageCase{"KanjiNumberPastTheLast", RecordBytes(6356, 0, 3), {}},
                      DamageCase{"KanjiWithADictionary", RecordBytes(12, 1, 3), {}},
                      DamageCase{
                          "UnusedBytesIgnored", RecordBytes(9, 2, 2, 0xFF, 0x7F), {Word(9, kJapaneseSearchKind, 2)}},
                      DamageCase{"SameRecordTwiceIsOne",
                                 RecordBytes(1, 0, 1) + RecordBytes(2, 0, 1) + RecordBytes(1, 0, 1, 0xAA, 0),
                                 {Word(1, 1, 0), Word(2, 1, 0)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryFileTest, OfALongFileOnlyTheLastTwentyNineSurvive) {
    std::string bytes;
    for (DWORD line = 1; line <= 40; ++line) {
        bytes += RecordBytes(line * 100, 0, 1);
    }
    WriteHostFile(HostFile(), bytes);
    CSearchHistory loaded;
    EXPECT_TRUE(LoadHistoryFile(loaded));
    ASSERT_EQ(loaded.Count(), 29);
    EXPECT_EQ(loaded.Get(0), Word(4000, 1, 0));
    EXPECT_EQ(loaded.Get(28), Word(1200, 1, 0));
}

struct FailedSaveCase {
    const char* name;
    // Puts the obstacle in place before the save, null when none is needed. It returns void, which
    // the ASSERT macros require.
    void (*spoil)(const std::filesystem::path& documents);
    // Keeps a read handle open on the old file during the save, without sharing writing or
    // deleting.
    bool oldFileHeldOpen;
};

void PrintTo(const FailedSaveCase& c, std::ostream* out) {
    *out << c.name;
}

class HistoryFailedSaveTest : public HistoryFileTest, public ::testing::WithParamInterface<FailedSaveCase> {};

// A save that cannot finish leaves the old file as it was and no temporary, and says so.
TEST_P(HistoryFailedSaveTest, LeavesTheOldFileWhole) {
    WriteHostFile(HostFile(), SampleBytes());
    if (GetParam().spoil != nullptr) {
        GetParam().spoil(Documents());
    }
    // Taken after the obstacle is made, so the folder standing in the temporary's place counts as
    // there before.
    std::vector<std::string> namesBefore = DocumentNames();
    HANDLE held = INVALID_HANDLE_VALUE;
    if (GetParam().oldFileHeldOpen) {
        held = CreateFile(kHistoryPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }
    // A single other record, so the old bytes would visibly change if the save got through to
    // them.
    CSearchHistory history;
    history.AddToHistory(MakeKanjiRecord(42));
    EXPECT_FALSE(SaveHistoryFile(history));
    EXPECT_TRUE(history.IsChanged()) << "still to be saved";
    if (held != INVALID_HANDLE_VALUE) {
        CloseHandle(held);
    }
    SetFileAttributes(kHistoryPath, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadHostFile(HostFile()), SampleBytes());
    EXPECT_EQ(DocumentNames(), namesBefore);
}

INSTANTIATE_TEST_SUITE_P(FailedSave, HistoryFailedSaveTest,
                         ::testing::Values(
                             // Something else holds the temporary's name: it cannot be made.
                             FailedSaveCase{"TemporaryCannotBeMade",
                                            [](const std::filesystem::path& documents) {
                                                std::filesystem::create_directory(documents / "Nerika.hst.tmp");
                                            },
                                            false},
                             FailedSaveCase{"OldFileReadOnly",
                                            [](const std::filesystem::path&) {
                                                ASSERT_TRUE(SetFileAttributes(kHistoryPath, FILE_ATTRIBUTE_READONLY));
                                            },
                                            false},
                             FailedSaveCase{"OldFileOpen", nullptr, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryFileTest, ATemporaryLeftByAnUnfinishedSaveIsRemovedAndTheOldFileRead) {
    WriteHostFile(HostFile(), RecordBytes(3, 0, 3));
    // Five of eight bytes, and a different kanji number, so a load from the wrong file would show.
    WriteHostFile(HostTemporary(), RecordBytes(4, 0, 3).substr(0, 5));
    CSearchHistory loaded;
    EXPECT_TRUE(LoadHistoryFile(loaded));
    EXPECT_EQ(Records(loaded), std::vector<HistoryRecord>{MakeKanjiRecord(3)});
    EXPECT_EQ(DocumentNames(), std::vector<std::string>{"Nerika.hst"});
}

TEST_F(HistoryFileTest, SavingNowWritesOnlyWhatChangedSinceTheFileWasRead) {
    WriteHostFile(HostFile(), SampleBytes());
    CSearchHistory history;
    ASSERT_TRUE(LoadHistoryFile(history));
    // Changed behind the program's back: an unchanged history does not write over it.
    WriteHostFile(HostFile(), "marker");
    // Answers true although nothing is written, as there was nothing to save.
    EXPECT_TRUE(SaveHistoryNow(history));
    EXPECT_EQ(ReadHostFile(HostFile()), "marker");
    history.AddToHistory(MakeKanjiRecord(2));
    EXPECT_TRUE(SaveHistoryNow(history));
    // The whole history is written, not just the new record, and the marker is gone.
    EXPECT_EQ(ReadHostFile(HostFile()), SampleBytes() + RecordBytes(2, 0, 3));
}
