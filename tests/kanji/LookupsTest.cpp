// Radical and stroke-count lookups, the kanji of a headword and the code of a kanji number.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "core/SearchFolders.h"
#include "kanji/CRadicalLkUp.h"
#include "kanji/CStrokeLkUp.h"
#include "kanji/KanjiCode.h"
#include "kanji/KanjiOfHeadword.h"
#include "kanji/format/KanjiDataLayout.h"
#include "kanji/format/RadicalCellTable.h"
#include "tests/support/KanjiFixture.h"

using namespace kanjifile;

namespace {

// Scans the cell table in order and returns the radical of the first cell with this code, or -1
// when none has it. The lookups take these numbers, not character codes.
int RadicalNumberOf(wce::WORD code) {
    for (const RadicalCell& cell : RadicalCells()) {
        if (cell.code == code)
            return cell.radical;
    }
    return -1;
}

// Each helper builds a new lookup object per call, so no result depends on an earlier call in the
// same test.
class LookupsTest : public KanjiFilesTest {
protected:
    // Non-zero kanji of a radical lookup as numbers, and the entry count it returned.
    std::vector<int> ByRadicals(std::vector<int> radicals, int from, int to, int* entries = nullptr) {
        CRadicalLkUp lookup(u"radical.bin", u"data.bin", g_searchFolders);
        // The odd filler makes an entry that is counted but never written show up as the kanji
        // number 61166 (0xEEEE) instead of passing for a zero.
        std::vector<wce::WORD> kanji(kKanjiListCapacity, 0xEEEE);
        int count = kKanjiListCapacity;
        const int returned =
            lookup.FindByRadicals(from, to, radicals.data(), static_cast<int>(radicals.size()), kanji.data(), count);
        if (entries)
            *entries = returned;
        std::vector<int> found;
        bool zeroSeen = false;
        // The returned count includes entries that were set to zero, so they are dropped here.
        // They must also come last: a kanji after a zero fails the test.
        for (int i = 0; i < returned; ++i) {
            if (kanji[i] == 0) {
                zeroSeen = true;
                continue;
            }
            EXPECT_FALSE(zeroSeen) << "kanji after a zero entry";
            found.push_back(kanji[i]);
        }
        return found;
    }

    std::vector<int> ByStrokes(int strokes, int capacity = kKanjiListCapacity,
                               const wce::WCHAR* name = kStrokeFileName) {
        // The capacity goes in through count and the number found comes back in it, so it must
        // equal the return value. The buffer has at least one element even for a capacity of 0.
        CStrokeLkUp lookup(name, g_searchFolders);
        std::vector<wce::WORD> kanji(std::max(capacity, 1));
        int count = capacity;
        const int found = lookup.FindByStrokes(strokes, kanji.data(), count);
        EXPECT_EQ(found, count);
        return {kanji.begin(), kanji.begin() + found};
    }

    // The radical numbers come from the cell table, so the tests do not depend on how radicals are
    // numbered.
    const int m_mouth = RadicalNumberOf(0x387D);
    const int m_tree = RadicalNumberOf(0x4C5A);
    const int m_sun = RadicalNumberOf(0x467C);
};

// The result is in ascending order, so a caller must sort the other side first or expect a single
// kanji.
std::vector<int> Numbers(std::initializer_list<wce::WORD> codes) {
    std::vector<int> numbers;
    for (wce::WORD code : codes)
        numbers.push_back(KanjiNumberOf(code));
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace

TEST_F(LookupsTest, FindsKanjiContainingEveryRadicalByStrokeCount) {
    // 口 and 木: 困 呆 杏 (7 strokes each).
    std::vector<int> both = ByRadicals({m_mouth, m_tree}, 1, 40);
    // All three have 7 strokes, so the stroke order does not settle their sequence and just the
    // set is compared.
    std::sort(both.begin(), both.end());
    EXPECT_EQ(both, Numbers({0x3A24, 0x3049, 0x4A72}));
    // 木 alone, ordered by stroke count: 木 (4), 李 杏 困 呆 (7), 林 (8), 森 (12).
    int entries = 0;
    const std::vector<int> tree = ByRadicals({m_tree}, 1, 40, &entries);
    EXPECT_EQ(entries, 7);
    // Stops here on a wrong size, because the next lines index the vector. Index 5 is 林: 木 is at 0
    // and the four 7-stroke kanji fill 1 to 4 in an order that is not checked.
    ASSERT_EQ(tree.size(), 7u);
    EXPECT_EQ(tree.front(), KanjiNumberOf(0x4C5A));
    EXPECT_EQ(tree[5], KanjiNumberOf(0x4E53));
    EXPECT_EQ(tree.back(), KanjiNumberOf(0x3F39));
    // The stroke range keeps 5 to 8.
    std::vector<int> ranged = ByRadicals({m_tree}, 5, 8);
    std::sort(ranged.begin(), ranged.end());
    // Both ends are inclusive: 林 with exactly 8 strokes stays, while 木 (4) and 森 (12) drop out.
    EXPECT_EQ(ranged, Numbers({0x3A24, 0x3049, 0x4A72, 0x4D7B, 0x4E53}));
    // The same radical twice changes nothing.
    EXPECT_EQ(ByRadicals({m_mouth, m_tree, m_mouth}, 1, 40).size(), 3u);
}

TEST_F(LookupsTest, RadicalsThatShareNoKanjiGiveNothing) {
    int entries = 0;
    // None of the seven kanji with 木 contains 日, so all seven entries are zero and the filtered
    // list is empty.
    EXPECT_TRUE(ByRadicals({m_tree, m_sun}, 1, 40, &entries).empty());
    EXPECT_EQ(entries, 7);  // the zeros still count
    // An unknown radical differs from one that shares no kanji: it gives no entries at all, not a
    // list of zeros.
    EXPECT_TRUE(ByRadicals({m_mouth, 999}, 1, 40, &entries).empty());
    EXPECT_EQ(entries, 0);
    EXPECT_TRUE(ByRadicals({}, 1, 40, &entries).empty());

    CRadicalLkUp missing(u"absent.bin", u"data.bin", g_searchFolders);
    wce::WORD kanji[8];
    int count = 8;
    int radicals[] = {m_tree};
    EXPECT_EQ(missing.FindByRadicals(1, 40, radicals, 1, kanji, count), 0);
    CRadicalLkUp noData(u"radical.bin", u"absent.bin", g_searchFolders);
    // The count is also an output, so the capacity has to be set again before the next call.
    count = 8;
    EXPECT_EQ(noData.FindByRadicals(1, 40, radicals, 1, kanji, count), 0);
}

TEST_F(LookupsTest, RadicalListIsCutToTheCapacity) {
    CRadicalLkUp lookup(u"radical.bin", u"data.bin", g_searchFolders);
    wce::WORD kanji[3];
    int count = 3;
    int radicals[] = {m_tree};
    // Seven kanji contain 木, but there is room for three. The rest are dropped and the call still
    // reports a normal result.
    EXPECT_EQ(lookup.FindByRadicals(1, 40, radicals, 1, kanji, count), 3);
    EXPECT_EQ(count, 3);
}

TEST_F(LookupsTest, FindsKanjiByStrokeCount) {
    EXPECT_EQ(ByStrokes(1), Numbers({0x306C}));
    // 日 F1, then 木 F317; 近 F63, then 花 F578.
    EXPECT_EQ(ByStrokes(4), (std::vector<int>{KanjiNumberOf(0x467C), KanjiNumberOf(0x4C5A)}));
    // Compared unsorted, since the order by frequency is under test too. A capacity of 2 keeps the
    // head of the 7-stroke list.
    EXPECT_EQ(ByStrokes(7, 2), (std::vector<int>{KanjiNumberOf(0x3661), KanjiNumberOf(0x3256)}));
    EXPECT_TRUE(ByStrokes(2).empty());
    EXPECT_TRUE(ByStrokes(13).empty());
    EXPECT_TRUE(ByStrokes(16).empty());  // past the end of the file
    EXPECT_TRUE(ByStrokes(0).empty());
    EXPECT_TRUE(ByStrokes(1, kKanjiListCapacity, u"absent.bin").empty());
}

TEST_F(LookupsTest, BreaksAHeadwordIntoItsKanji) {
    const std::string headword = Euc("日の上に木");
    KanjiMatch matches[kHeadwordKanjiCapacity];
    // Starts at -1 so that a call that leaves the count unset cannot pass.
    int count = -1;
    ASSERT_TRUE(FindKanjiOfHeadword(headword.c_str(), matches, count));
    ASSERT_EQ(count, 3);
    // The kana are skipped and the matches keep the order of the headword: 日, 上, 木.
    EXPECT_EQ(matches[0].recordPosition, KanjiRecordPosition(KanjiNumberOf(0x467C)));
    EXPECT_EQ(matches[1].recordPosition, KanjiRecordPosition(KanjiNumberOf(0x3E65)));
    EXPECT_EQ(matches[2].recordPosition, KanjiRecordPosition(KanjiNumberOf(0x4C5A)));
    EXPECT_EQ(matches[2].kind, kKanjiMatchKind);

    ASSERT_TRUE(FindKanjiOfHeadword(Euc("ひらがな").c_str(), matches, count));
    // Text without kanji is a success with a count of 0; a null headword is a failure.
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(FindKanjiOfHeadword(nullptr, matches, count));
}

TEST_F(LookupsTest, StopsAt300KanjiOfAHeadword) {
    std::string headword;
    // The same kanji 320 times shows that repeats are not merged, and that reaching the capacity
    // still returns true.
    for (int i = 0; i < 320; ++i)
        headword += Euc("日");
    std::vector<KanjiMatch> matches(kHeadwordKanjiCapacity);
    int count = 0;
    ASSERT_TRUE(FindKanjiOfHeadword(headword.c_str(), matches.data(), count));
    EXPECT_EQ(count, kHeadwordKanjiCapacity);
}

TEST_F(LookupsTest, GivesTheCodeOfAKanjiNumber) {
    EXPECT_EQ(GetKanjiCode(KanjiNumberOf(0x467C)), 0x467C);
    EXPECT_EQ(GetKanjiCode(1), 0x3021);
    EXPECT_EQ(GetKanjiCode(6355), 0x7426);
    // Valid numbers run from 1 to 6355; the neighbours on both sides, 0 and 6356, give 0xFFFF.
    EXPECT_EQ(GetKanjiCode(0), 0xFFFF);
    EXPECT_EQ(GetKanjiCode(6356), 0xFFFF);
}

// Uses no KanjiFilesTest fixture. Without data, even the valid number 1 gives 0xFFFF, and a
// headword with a kanji returns false, not true with a count of 0.
TEST(LookupsWithoutDataTest, FailWhenDataIsMissing) {
    KanjiDevice device;
    KanjiMatch matches[kHeadwordKanjiCapacity];
    int count = 0;
    EXPECT_FALSE(FindKanjiOfHeadword(Euc("日").c_str(), matches, count));
    EXPECT_EQ(GetKanjiCode(1), 0xFFFF);
}
