// Reading and meaning searches over the fixture's indexes.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kanji/CKanjiDicSearch.h"
#include "kanji/format/KanjiDataLayout.h"
#include "tests/support/KanjiFixture.h"

using namespace kanjifile;

namespace {

// Queries run against index and data files supplied by the fixture, and the kanji found are
// compared by code. Find does this for most tests: it opens a CKanjiDicSearch on the named index
// and data.bin, searches, and turns each match's record position into a code through CodeAt.
// Reading and Meaning wrap it, the first converting its query to EUC-JP. Find leaves the outcome
// in m_succeeded and m_error, so these tell about the latest search only.
constexpr wce::BYTE kMeaningFlags = KDS_EXACT | KDS_FOLD_CASE | KDS_WORD_END;

class CKanjiDicSearchTest : public KanjiFilesTest {
protected:
    // Codes found, in result order.
    std::vector<wce::WORD> Find(const char* index, const std::string& query, wce::BYTE flags, int capacity = 300) {
        CKanjiDicSearch search(DataPath(index).c_str(), DataPath("data.bin").c_str());
        std::string text = query;
        // At least one element, so that a capacity of 0 still comes with a usable pointer. The
        // limit itself travels in count, which Search replaces with the number of matches.
        std::vector<KanjiMatch> results(std::max(capacity, 1));
        int count = capacity;
        m_succeeded = search.Search(text.data(), results.data(), count, flags);
        m_error = search.LastError();
        std::vector<wce::WORD> codes;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(results[i].kind, kKanjiMatchKind);
            EXPECT_EQ(results[i].zero, 0);
            codes.push_back(CodeAt(results[i].recordPosition));
        }
        return codes;
    }

    std::vector<wce::WORD> Reading(const char* utf8, wce::BYTE flags = KDS_EXACT) {
        return Find("reading.bin", Euc(utf8), flags);
    }
    std::vector<wce::WORD> Meaning(const char* text, wce::BYTE flags = kMeaningFlags) {
        return Find("meaning.bin", text, flags);
    }

    // The position is a byte offset into data.bin, and the code lies 2 bytes into the record, high
    // byte first: 3E 65 gives 0x3E65. A position beyond the file makes at() throw.
    wce::WORD CodeAt(std::uint32_t recordPosition) const {
        const std::vector<unsigned char> data = ReadDataFile("data.bin");
        return static_cast<wce::WORD>(data.at(recordPosition + 2) << 8 | data.at(recordPosition + 3));
    }

    static std::vector<wce::WORD> Sorted(std::vector<wce::WORD> codes) {
        std::sort(codes.begin(), codes.end());
        return codes;
    }

    bool m_succeeded = false;
    int m_error = -1;
};

}  // namespace

TEST_F(CKanjiDicSearchTest, FindsAKunReadingByItsStem) {
    // 上 and 挙 have あ.げる, 上 also あ.がる; 日 has the nanori あ and あき; 亜 the on reading ア;
    // 赤 あか, 杏 アン, 呆 あき.れる only begin with あ.
    EXPECT_EQ(Sorted(Reading("あ")), Sorted({0x3E65, 0x3573, 0x467C, 0x3021}));
    // Without KDS_EXACT the query is a plain prefix, which adds the three kanji whose readings go
    // on past あ without a dot.
    EXPECT_EQ(Sorted(Reading("あ", 0)), Sorted({0x3E65, 0x3573, 0x467C, 0x3021, 0x4056, 0x3049, 0x4A72}));
    EXPECT_EQ(Sorted(Reading("あ・げる")), Sorted({0x3E65, 0x3573}));
    EXPECT_EQ(Reading("あ・がる"), std::vector<wce::WORD>{0x3E65});
    EXPECT_EQ(Reading("あ・が", 0), std::vector<wce::WORD>{0x3E65});
    EXPECT_TRUE(Reading("あ・が").empty());
    // The dot before the okurigana is part of the stored reading, so a query without it matches in
    // neither mode.
    EXPECT_TRUE(Reading("あげる").empty());
    EXPECT_TRUE(Reading("あげる", 0).empty());
    EXPECT_TRUE(m_succeeded);
    EXPECT_EQ(m_error, KDS_ERROR_NONE);
}

TEST_F(CKanjiDicSearchTest, HiraganaAndKatakanaGiveTheSameResult) {
    const char* const pairs[][2] = {{"こう", "コウ"}, {"あか", "アカ"}, {"じょう", "ジョウ"}, {"きょ", "キョ"}};
    for (const auto& pair : pairs) {
        const std::vector<wce::WORD> hiragana = Reading(pair[0], 0);
        // Two empty results would compare equal and prove nothing.
        EXPECT_FALSE(hiragana.empty()) << pair[0];
        EXPECT_EQ(hiragana, Reading(pair[1], 0)) << pair[0];
    }
    // コウ is the on reading of 紅 (9), 行 (6), 口 (3): fewest strokes first.
    EXPECT_EQ(Reading("コウ"), (std::vector<wce::WORD>{0x387D, 0x3954, 0x3948}));
}

TEST_F(CKanjiDicSearchTest, FindsTheFirstAndTheLastIndexedString) {
    const std::vector<unsigned char> data = ReadDataFile("data.bin");
    for (const char* index : {"reading.bin", "meaning.bin"}) {
        const std::vector<unsigned char> entries = ReadDataFile(index);
        // An index is a 2-byte header followed by 5-byte entries: a 2-byte record position and a
        // 3-byte string field, both low byte first.
        const std::size_t count = (entries.size() - 2) / 5;
        ASSERT_GT(count, 1u);
        // The two ends are what a search range one entry too short would miss. The count above 1
        // makes them different entries.
        for (std::size_t i : {std::size_t{0}, count - 1}) {
            const unsigned char* entry = entries.data() + 2 + 5 * i;
            const std::uint32_t record = entry[0] | entry[1] << 8;
            // Only the low 19 bits are the string's position: bytes 34 12 F5 give 0xF51234, masked
            // to 0x51234. The text starts 2 bytes further on and runs to a zero byte.
            const std::uint32_t target = (entry[2] | entry[3] << 8 | entry[4] << 16) & 0x7FFFF;
            const std::string text(reinterpret_cast<const char*>(data.data() + target + 2));
            std::vector<wce::WORD> found = Find(index, text, index[0] == 'm' ? kMeaningFlags : KDS_EXACT);
            // Other kanji may share the string, so the entry's own kanji only has to be among
            // those found.
            EXPECT_NE(std::find(found.begin(), found.end(), CodeAt(record)), found.end()) << index << " entry " << i;
        }
    }
}

TEST_F(CKanjiDicSearchTest, MatchesMeaningsWholeOrByPrefix) {
    struct Case {
        const char* query;
        wce::BYTE flags;
        std::vector<wce::WORD> expected;
    };
    // KDS_WORD_END lets an exact match stop at the end of a word: go then also finds go out and
    // go/leave, but not going or goods.
    const Case cases[] = {
        {"go", kMeaningFlags, {0x356E, 0x3D50, 0x3954}},  // go, go out, go/leave
        {"go", KDS_EXACT | KDS_FOLD_CASE, {0x3954}},      // only the whole string
        {"GO", kMeaningFlags, {0x356E, 0x3D50, 0x3954}},
        {"GO", KDS_EXACT | KDS_WORD_END, {}},                             // without folding, no match
        {"go", KDS_FOLD_CASE, {0x356E, 0x3D50, 0x3954, 0x317D, 0x494A}},  // going, goods too
        {"japan", kMeaningFlags, {0x467C}},
        {"leave", kMeaningFlags, {0x356E}},  // a later word of a meaning
        {"days", kMeaningFlags, {0x467C}},
        {"gone", kMeaningFlags, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sorted(Meaning(c.query, c.flags)), Sorted(c.expected)) << c.query;
}

TEST_F(CKanjiDicSearchTest, KeepsOnlyKanjiThatMatchEveryWord) {
    // 赤 red; 花 flower; 紅 red and "red flower" (red twice).
    EXPECT_EQ(Meaning("red flower"), std::vector<wce::WORD>{0x3948});
    EXPECT_EQ(Meaning("red   flower"), std::vector<wce::WORD>{0x3948});
    EXPECT_EQ(Meaning("red"), (std::vector<wce::WORD>{0x4056, 0x3948}));
    EXPECT_TRUE(Meaning("red flower plum").empty());
    EXPECT_TRUE(Meaning(" red").empty());
    EXPECT_EQ(Meaning("red "), (std::vector<wce::WORD>{0x4056, 0x3948}));
    EXPECT_TRUE(Meaning("").empty());
    EXPECT_TRUE(m_succeeded);
}

TEST_F(CKanjiDicSearchTest, KeepsOnlyKanjiThatMatchEveryReading) {
    struct Case {
        const char* query;
        wce::BYTE flags;
        std::vector<wce::WORD> expected;
    };
    // The order of the readings must not matter, so one pair is asked both ways round. The results
    // are compared unsorted, which also fixes their order: 口 with 3 strokes before 紅 with 9.
    const Case cases[] = {
        {"じょう あ", KDS_EXACT, {0x3E65}},  // 上: ジョウ and あ.げる; 挙 lacks ジョウ
        {"ジョウ ア", KDS_EXACT, {0x3E65}},
        {"じょう   あ・がる", KDS_EXACT, {0x3E65}},
        {"こう く", KDS_EXACT, {0x387D, 0x3948}},  // 口 (3) and 紅 (9); 行 lacks ク
        {"あ・げる きょ", KDS_EXACT, {0x3573}},    // 挙
        {"きょ あ・げる", KDS_EXACT, {0x3573}},
        {"あ き", 0, {0x3049, 0x3573}},  // by prefix: 杏 あんず キョウ, 挙 あ.げる キョ
        {"じょう きょ", KDS_EXACT, {}},
        {"じょう ", KDS_EXACT, {0x3E65}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Reading(c.query, c.flags), c.expected) << c.query;
    EXPECT_TRUE(m_succeeded);
}

TEST_F(CKanjiDicSearchTest, StopsAtTheCapacity) {
    // Five kanji match this query when there is room, so it is the capacity that cuts the result
    // to 2.
    EXPECT_EQ(Find("meaning.bin", "go", KDS_FOLD_CASE, 2).size(), 2u);
    EXPECT_TRUE(Find("meaning.bin", "go", KDS_FOLD_CASE, 0).empty());
}

TEST(CKanjiDicSearchLimitTest, ComparesAtMost99Bytes) {
    KanjiDevice device;
    // The only meaning is 150 letters x, so both queries below are true prefixes of it and their
    // length alone decides.
    ASSERT_EQ(device.MakeKanji({"一 306C S1 {" + std::string(150, 'x') + "}"}, {"$ 一 1"}), 0);
    auto find = [](std::size_t length) {
        CKanjiDicSearch search(DataPath("meaning.bin").c_str(), DataPath("data.bin").c_str());
        std::string query(length, 'x');
        KanjiMatch results[4];
        int count = 4;
        // Too long a query is no error: the search succeeds and finds nothing.
        EXPECT_TRUE(search.Search(query.data(), results, count, 0));
        return count;
    };
    EXPECT_EQ(find(99), 1);
    EXPECT_EQ(find(100), 0);
}

TEST_F(CKanjiDicSearchTest, ReportsFilesThatCannotBeOpened) {
    struct Case {
        const char* index;
        const char* data;
        int error;
    };
    const Case cases[] = {{"absent.bin", "data.bin", KDS_ERROR_INDEX_OPEN},
                          {"meaning.bin", "absent.bin", KDS_ERROR_DATA_OPEN}};
    for (const Case& c : cases) {
        CKanjiDicSearch search(DataPath(c.index).c_str(), DataPath(c.data).c_str());
        char query[] = "red";
        KanjiMatch results[4];
        // A failed search must bring this down to 0, so that a caller looping over the results
        // reads none.
        int count = 4;
        EXPECT_FALSE(search.Search(query, results, count, kMeaningFlags));
        EXPECT_EQ(count, 0);
        EXPECT_EQ(search.LastError(), c.error);
    }
}

TEST_F(CKanjiDicSearchTest, AnEmptyIndexFindsNothing) {
    // Two header bytes and no entries. The unnamed stream closes at the end of this statement, so
    // the file is complete before the search opens it.
    std::ofstream(m_device.DataFolder() / "empty.bin", std::ios::binary) << "KR";
    EXPECT_TRUE(Find("empty.bin", "red", kMeaningFlags).empty());
    EXPECT_TRUE(m_succeeded);
}
