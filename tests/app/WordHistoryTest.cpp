// Every entry the word searches show is remembered in "\My Documents\Nerika.hst": written when
// the program ends and when another program comes to the front, read back at the next start.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/app/WordFlowFixture.h"

namespace {

// One 8-byte record of the file, little-endian: line start, dictionary position, kind.
struct Record {
    std::uint32_t value;
    int position;
    int kind;
    bool operator==(const Record&) const = default;
};

std::vector<Record> ReadHistory(const ProgramDevice& device) {
    const std::string bytes = TemporaryDevice::ReadHostFile(device.Root() / "My Documents" / "Nerika.hst");
    std::vector<Record> records;
    for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
        auto byte = [&](std::size_t i) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
        };
        records.push_back({byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24, static_cast<int>(byte(4)),
                           static_cast<int>(byte(5))});
    }
    return records;
}

Record Of(const WordResult& result) {
    return {result.lineStart, DicIdPosition(result.dicId), DicIdKind(result.dicId)};
}

using WordHistoryTest = WordFlowTest;

TEST_F(WordHistoryTest, EntriesShownAreAppendedToTheFileAndReadBackAfterARestart) {
    const auto mizu = ExpectedResults(kMizu, true, true);
    const auto water = ExpectedResults("water", false, true);
    const auto swimsuit = ExpectedResults(kMizu + "\xA4\xAE", true, true);
    ASSERT_FALSE(mizu.empty());
    ASSERT_FALSE(water.empty());
    ASSERT_EQ(swimsuit.size(), 1u);

    StartOnGrid();
    OpenJapanese();
    Search("mizu");
    TapRow(0);
    ASSERT_EQ(ShownHeadword(), mizu[0].headword);
    ASSERT_TRUE(m_ui.SoftKey1());  // "New Search"
    OpenEnglish();
    Search("water");
    TapRow(0);
    ASSERT_EQ(ShownHeadword(), water[0].headword);
    ASSERT_TRUE(m_ui.SoftKey1());
    ASSERT_TRUE(OnGrid());
    ASSERT_TRUE(m_ui.Stop());
    // Oldest first; the English search's record has kind 1, the Japanese one kind 2.
    EXPECT_EQ(ReadHistory(m_device), (std::vector<Record>{Of(mizu[0].result), Of(water[0].result)}));
    EXPECT_EQ(Of(mizu[0].result).kind, 2);
    EXPECT_EQ(Of(water[0].result).kind, 1);

    // The next run starts from the file: what it saves holds the old records and its own.
    StartOnGrid();
    OpenJapanese();
    SetExact(true);
    Search("mizugi");
    ASSERT_EQ(ShownHeadword(), swimsuit[0].headword);
    // Another program in front: what was seen is written at once.
    ASSERT_TRUE(m_ui.SwitchApp());
    const std::vector<Record> all{Of(mizu[0].result), Of(water[0].result), Of(swimsuit[0].result)};
    EXPECT_EQ(ReadHistory(m_device), all);
    ASSERT_TRUE(m_ui.ReturnApp());
    EXPECT_EQ(ShownHeadword(), swimsuit[0].headword);
    // Showing an entry again moves its record to the newest place.
    ASSERT_TRUE(m_ui.SoftKey1());
    OpenJapanese();
    Search("mizu");
    TapRow(0);
    ASSERT_TRUE(m_ui.Back());
    ASSERT_TRUE(m_ui.Back());
    ASSERT_TRUE(m_ui.SoftKey2());
    ASSERT_TRUE(OnGrid());
    ASSERT_TRUE(m_ui.Stop());
    EXPECT_EQ(ReadHistory(m_device),
              (std::vector<Record>{Of(water[0].result), Of(swimsuit[0].result), Of(mizu[0].result)}));
}

TEST_F(WordHistoryTest, BackToThePreviousProgramFromTheGridWritesTheHistory) {
    const auto mizu = ExpectedResults(kMizu, true, true);
    ASSERT_FALSE(mizu.empty());
    StartOnGrid();
    OpenJapanese();
    Search("mizu");
    TapRow(0);
    ASSERT_TRUE(m_ui.SoftKey1());
    ASSERT_TRUE(OnGrid());
    EXPECT_TRUE(ReadHistory(m_device).empty()) << "nothing written while the program is in front";
    ASSERT_TRUE(m_ui.Back());  // Back on the grid: the previous program comes to the front
    EXPECT_EQ(ReadHistory(m_device), std::vector<Record>{Of(mizu[0].result)});
}

}  // namespace
