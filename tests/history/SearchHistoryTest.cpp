/*
 * Checks the search history in memory: its records, their order, its capacity and its changed
 * mark. Records are added in the order they were shown, then read back by index with the newest at
 * 0. Adding one that is already held moves it to the front instead of holding it twice, and one
 * past the capacity pushes out the oldest. Such changes raise the mark, and MarkSaved lowers it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/CSearchHistory.h"
#include "platform/Windows.h"
#include "tests/history/HistoryRecordPrinting.h"

using namespace wce;

namespace {

HistoryRecord English(DWORD lineStart, int position = 0) {
    return MakeWordRecord(lineStart, MakeDicId(kEnglishSearchKind, position));
}

HistoryRecord Japanese(DWORD lineStart, int position = 0) {
    return MakeWordRecord(lineStart, MakeDicId(kJapaneseSearchKind, position));
}

// The records newest first.
std::vector<HistoryRecord> Records(const CSearchHistory& history) {
    std::vector<HistoryRecord> records;
    for (int i = 0; i < history.Count(); ++i) {
        records.push_back(history.Get(i));
    }
    return records;
}

}  // namespace

TEST(SearchHistoryTest, WordAndKanjiRecordsHoldWhatTheScreensGiveThem) {
    // Built from a WordResult here; the helpers above use the overload that takes the line and the
    // dictionary separately. ToWordResult has to give both back unchanged.
    HistoryRecord word = MakeWordRecord(WordResult{123456, MakeDicId(kJapaneseSearchKind, 2)});
    EXPECT_EQ(word.value, 123456u);
    EXPECT_EQ(word.position, 2);
    EXPECT_EQ(word.kind, kJapaneseSearchKind);
    EXPECT_TRUE(IsWordRecord(word));
    WordResult back = ToWordResult(word);
    EXPECT_EQ(back.lineStart, 123456u);
    EXPECT_EQ(back.dicId, MakeDicId(kJapaneseSearchKind, 2));

    HistoryRecord kanji = MakeKanjiRecord(4711);
    EXPECT_EQ(kanji.value, 4711u);
    EXPECT_EQ(kanji.position, 0);
    EXPECT_EQ(kanji.kind, kKanjiHistoryKind);
    EXPECT_TRUE(IsKanjiRecord(kanji));
    EXPECT_FALSE(IsWordRecord(kanji));

    HistoryRecord otherUnused = kanji;
    otherUnused.unused = 0xBEEF;
    EXPECT_EQ(otherUnused, kanji) << "the unused bytes are not compared";
}

struct OrderCase {
    const char* name;
    std::vector<HistoryRecord> added;     // in the order shown
    std::vector<HistoryRecord> expected;  // newest first
};

class HistoryOrderTest : public ::testing::TestWithParam<OrderCase> {};

// AddToHistory answers true for a record already held too. In AgainMovesToTheFront, 1 2 3 4 2 ends
// as 2 4 3 1; in KindAndDictionaryTell the value 7 stays four times, as kind or position differs.
TEST_P(HistoryOrderTest, RecordsAreKeptNewestFirst) {
    CSearchHistory history;
    for (const HistoryRecord& record : GetParam().added) {
        EXPECT_TRUE(history.AddToHistory(record));
    }
    EXPECT_EQ(Records(history), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Order, HistoryOrderTest,
    ::testing::Values(OrderCase{"Empty", {}, {}},
                      OrderCase{"NewestFirst",
                                {English(10), Japanese(20, 1), MakeKanjiRecord(5)},
                                {MakeKanjiRecord(5), Japanese(20, 1), English(10)}},
                      // A record shown again moves to the front; the others keep their order.
                      OrderCase{"AgainMovesToTheFront",
                                {English(1), English(2), English(3), English(4), English(2)},
                                {English(2), English(4), English(3), English(1)}},
                      OrderCase{"OldestAgain",
                                {English(1), English(2), English(3), English(1)},
                                {English(1), English(3), English(2)}},
                      OrderCase{"NewestAgain", {English(1), English(2), English(2)}, {English(2), English(1)}},
                      // Same line found by an English and by a Japanese search, or in another dictionary.
                      OrderCase{"KindAndDictionaryTell",
                                {English(7), Japanese(7), English(7, 1), MakeKanjiRecord(7)},
                                {MakeKanjiRecord(7), English(7, 1), Japanese(7), English(7)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchHistoryTest, ThirtyEntriesKeepTheLastTwentyNine) {
    CSearchHistory history;
    for (DWORD line = 1; line <= 30; ++line) {
        history.AddToHistory(English(line));
    }
    ASSERT_EQ(history.Count(), CSearchHistory::kCapacity);
    EXPECT_EQ(CSearchHistory::kCapacity, 29);
    for (int i = 0; i < history.Count(); ++i) {
        EXPECT_EQ(history.Get(i), English(30 - i)) << i;
    }

    // Going round the ring many times, with moves, keeps the same rules.
    for (DWORD line = 31; line <= 100; ++line) {
        history.AddToHistory(English(line));
        // At the last step 100 goes in front of 89 and 99, then 90 moves before it: 90, 100, 89,
        // 99. The moved line is still among the 29, because a step puts at most two records in
        // front of it, about twenty in ten steps.
        history.AddToHistory(English(line - 10));  // already held: moves, count stays
    }
    ASSERT_EQ(history.Count(), 29);
    EXPECT_EQ(history.Get(0), English(90));
    EXPECT_EQ(history.Get(1), English(100));
    EXPECT_EQ(history.Get(2), English(89));
    EXPECT_EQ(history.Get(3), English(99));
}

// An index past the end or below zero gives a record of kind 0, which is neither a word nor a
// kanji.
TEST(SearchHistoryTest, ARecordOutsideTheHistoryIsEmpty) {
    CSearchHistory history;
    EXPECT_EQ(history.Get(0).kind, 0);
    history.AddToHistory(English(5));
    EXPECT_EQ(history.Get(0), English(5));
    EXPECT_EQ(history.Get(1).kind, 0);
    EXPECT_EQ(history.Get(-1).kind, 0);
}

TEST(SearchHistoryTest, ClearEmptiesAndMarksAChangeOnlyWhenThereWasSomething) {
    CSearchHistory history;
    history.Clear();
    EXPECT_FALSE(history.IsChanged());
    history.AddToHistory(English(1));
    history.AddToHistory(English(2));
    EXPECT_TRUE(history.IsChanged());
    history.MarkSaved();
    history.AddToHistory(English(2));
    EXPECT_FALSE(history.IsChanged()) << "the newest shown again changes nothing";
    history.Clear();
    EXPECT_EQ(history.Count(), 0);
    EXPECT_TRUE(history.IsChanged());
    history.AddToHistory(English(3));
    EXPECT_EQ(Records(history), std::vector<HistoryRecord>{English(3)});
}
