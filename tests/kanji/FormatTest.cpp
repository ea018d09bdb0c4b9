// The built-in radical cell table, the stand-in map, compact readings and the index comparison.
#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "kanji/format/CompactReading.h"
#include "kanji/format/IndexComparison.h"
#include "kanji/format/RadicalCellTable.h"
#include "tests/support/KanjiFixture.h"
#include "tools/radicalmap/RadicalStandIns.h"

using namespace kanjifile;

namespace {

// Checks the built-in tables against each other and against literal codes, then the reading and
// comparison functions through tables of cases. The compact form links the last three groups:
// queries are compacted in place, compact readings are decoded back to text, and CompareIndexWord
// and IndexSortKey work on the same bytes. In that form a kana is a single byte, and its high bit
// marks the end of the stem. U only changes the pointer type, so its argument must outlive the
// call that uses it.
const unsigned char* U(const char* text) {
    return reinterpret_cast<const unsigned char*>(text);
}

// Reduces a comparison result to -1, 0 or 1, so the cases check its direction and not its size.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

}  // namespace

TEST(RadicalCellTableTest, Has258CellsWith249RadicalsAndNineMarkers) {
    const auto cells = RadicalCells();
    ASSERT_EQ(cells.size(), 258u);
    std::vector<int> markers;
    // Counts radical cells only, so the numbers must run on without a gap across the markers:
    // cells 1 to 6 hold radicals 0 to 5, cell 7 is a marker, and cell 8 holds radical 6.
    int next = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].radical == kRadicalMarker) {
            markers.push_back(static_cast<int>(i));
        } else {
            EXPECT_EQ(cells[i].radical, next++) << i;
        }
    }
    EXPECT_EQ(next, 249);
    EXPECT_EQ(markers, (std::vector<int>{0, 7, 38, 83, 127, 157, 182, 204, 216}));
    // This form of std::equal takes its length from markers, so the built-in list must have at
    // least as many elements.
    EXPECT_TRUE(std::equal(markers.begin(), markers.end(), RadicalMarkerIndexes().begin()));
    const std::vector<std::uint16_t> labels(StrokeGroupLabels().begin(), StrokeGroupLabels().end());
    EXPECT_EQ(labels,
              (std::vector<std::uint16_t>{0x2331, 0x2332, 0x2333, 0x2334, 0x2335, 0x2336, 0x2337, 0x2338, 0x2277}));
    for (int g = 0; g < kStrokeGroupCount; ++g)
        EXPECT_EQ(cells[markers[g]].code, labels[g]);
}

TEST(RadicalCellTableTest, ReadsAsTheRadicalsOfEachGroup) {
    // First and last radical of each group, and a few stand-ins in between.
    struct Case {
        int cell;
        std::uint16_t code;
    };
    // The cells lie on both sides of each marker, so a shift by one cell anywhere in the table
    // shows up: 6 and 8 enclose the marker at 7.
    const Case cases[] = {{1, 0x306C},   {6, 0x502D},   {8, 0x4673},   {37, 0x4735},  {39, 0x224F},  {82, 0x3557},
                          {84, 0x2268},  {126, 0x4743}, {128, 0x383C}, {156, 0x3267}, {158, 0x435D}, {181, 0x403E},
                          {183, 0x3F43}, {203, 0x477E}, {205, 0x3662}, {215, 0x4C48}, {217, 0x4C4C}, {257, 0x737E}};
    for (const Case& c : cases)
        EXPECT_EQ(RadicalCells()[c.cell].code, c.code) << c.cell;
    // RadicalCode takes a radical number, not a cell index. Radical 248 comes after all nine
    // markers, so it is cell 248 + 9 = 257. Numbers outside 0 to 248 give 0xFFFF.
    EXPECT_EQ(RadicalCode(0), 0x306C);
    EXPECT_EQ(RadicalCode(248), 0x737E);
    EXPECT_EQ(RadicalCode(249), 0xFFFF);
    EXPECT_EQ(RadicalCode(-1), 0xFFFF);
}

TEST(RadicalStandInsTest, CoverExactlyTheTableCodesOutsideTheKanjiRows) {
    std::set<std::uint16_t> symbols;
    for (const RadicalCell& cell : RadicalCells()) {
        if (cell.radical != kRadicalMarker && cell.code < 0x3021)
            symbols.insert(cell.code);
    }
    std::set<std::uint16_t> standIns;
    for (const RadicalStandIn& s : RadicalStandIns())
        standIns.insert(s.code);
    EXPECT_EQ(standIns, symbols);
    // Sets hide repeated codes, so this counts distinct ones.
    EXPECT_EQ(standIns.size(), 25u);
    // Has to stop the test on failure, as the next check dereferences the result.
    ASSERT_NE(FindRadicalStandIn(0x225D), nullptr);
    EXPECT_EQ(FindRadicalStandIn(0x225D)->element, 0x323D);  // 亻 is RADKFILE's 化
    EXPECT_EQ(FindRadicalStandIn(0x306C), nullptr);
    EXPECT_EQ(RadkfileElementForCode(0x2272), 0x614B);  // 疒 is 疔
    EXPECT_EQ(RadkfileElementForCode(0x384A), 0x5661);  // 己 is 已
    // A kanji code without a special mapping is its own element, while a symbol that has no
    // element gives 0.
    EXPECT_EQ(RadkfileElementForCode(0x387D), 0x387D);
    EXPECT_EQ(RadkfileElementForCode(0x225F), 0);
}

// The map was worked out against the packaged RADKFILE; check it against the file itself.
TEST(RadicalStandInsTest, EveryRadicalOfTheTableIsARadkfileElement) {
    const char* path = "/var/lib/xjdic/radkfile";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        GTEST_SKIP() << path << " is not installed (Debian package xjdic)";
    std::set<std::uint16_t> elements;
    std::string line;
    while (std::getline(in, line)) {
        // An element line starts with a dollar sign and a space, followed by the two EUC bytes of
        // the character; other lines are passed over.
        if (line.size() >= 4 && line[0] == '$' && line[1] == ' ') {
            // Clearing the high bit of both bytes turns EUC into the JIS code used by the table:
            // B0 EC becomes 0x306C.
            elements.insert(static_cast<std::uint16_t>((line[2] & 0x7F) << 8 | (line[3] & 0x7F)));
        }
    }
    // One fewer than the 249 radicals, which matches the single radical skipped below.
    ASSERT_EQ(elements.size(), 248u);
    std::set<std::uint16_t> used;
    for (int r = 0; r < kRadicalCount; ++r) {
        const std::uint16_t element = RadkfileElementForCode(RadicalCode(r));
        if (RadicalCode(r) == 0x225F)
            continue;  // 丷: this RADKFILE has no such element
        EXPECT_TRUE(elements.count(element)) << std::hex << RadicalCode(r) << " -> " << element;
        // insert reports false for an element already taken, so the mapping must be one to one.
        // Together with the final comparison it covers each element exactly once.
        EXPECT_TRUE(used.insert(element).second) << "two radicals share element " << std::hex << element;
    }
    EXPECT_EQ(used, elements);
}

TEST(CompactReadingTest, CompactsQueriesInPlace) {
    struct Case {
        const char* utf8;
        std::string compact;
    };
    // A kana keeps its second EUC byte less the high bit: あ is A4 A2 and becomes 22. A following
    // dot is not stored but sets the high bit of the kana before it, so あ・ becomes A2. A leading
    // dot has no kana to mark and is dropped.
    const Case cases[] = {
        {"あ・げる", "\xA2\x32\x6B"},
        {"ア・ゲル", "\xA2\x32\x6B"},
        {"ひと", "\x52\x48"},
        {"コーヒー", "\x33\x1F\x52\x1F"},
        {"・あ", "\x22"},
        {"あ・", "\xA2"},
    };
    for (const Case& c : cases) {
        std::string query = Euc(c.utf8);
        CompactReadingQuery(query.data());
        // The compact form is shorter but the string keeps its old size, so the result is read up
        // to the terminator.
        EXPECT_EQ(std::string(query.c_str()), c.compact) << c.utf8;
    }
    // Half-width katakana becomes the pair 21 29, a three-byte character its bytes minus 7F.
    char halfWidth[] = "\x8E\xB1\xA4\xA2";
    CompactReadingQuery(halfWidth);
    EXPECT_EQ(std::string(halfWidth), "\x29\x22");
    char threeByte[] = "\x8F\xB0\xA1";
    // The last byte gives the result: A1 minus 7F is 22.
    CompactReadingQuery(threeByte);
    EXPECT_EQ(std::string(threeByte), "\x22");
    char cutShort[] = "\xA4";
    // A lead byte without its second byte is dropped, which leaves an empty query.
    CompactReadingQuery(cutShort);
    EXPECT_EQ(std::string(cutShort), "");
}

TEST(CompactReadingTest, DecodesByScriptWithinTheRoom) {
    struct Case {
        std::string compact;
        ReadingScript script;
        std::size_t room;
        const char* utf8;
    };
    // The bytes do not say which script they are, so the caller chooses it. For the room, イ takes
    // 2 bytes: of 4 that leaves 2 and チ is dropped, of 5 it leaves 3 and チ fits. あ・ takes 4 bytes:
    // of 6 that leaves 2 and げ is dropped, of 9 it leaves 5 and げ fits.
    const Case cases[] = {
        {"\xA2\x32\x6B", ReadingScript::Hiragana, 100, "あ・げる"},
        {"\x24\x41", ReadingScript::Katakana, 100, "イチ"},
        {"\x33\x1F", ReadingScript::Katakana, 100, "コー"},
        {"\x22\x20\x23", ReadingScript::Hiragana, 100, "あ・ぃ"},
        {"\x74", ReadingScript::Katakana, 100, "ヴ"},
        {"\x74\x22", ReadingScript::Hiragana, 100, "あ"},  // no hiragana at cell 74
        {"\x24\x41", ReadingScript::Katakana, 4, "イ"},    // fewer than 3 bytes left after イ
        {"\x24\x41", ReadingScript::Katakana, 5, "イチ"},
        {"\xA2\x32", ReadingScript::Hiragana, 6, "あ・"},  // fewer than 5 bytes left
        {"\xA2\x32", ReadingScript::Hiragana, 9, "あ・げ"},
    };
    for (const Case& c : cases) {
        // Larger than the largest room in the cases, so the room and not the array sets the limit.
        char output[128] = {};
        const std::size_t written = DecodeCompactReading(U(c.compact.c_str()), c.script, output, c.room);
        EXPECT_EQ(Utf8Of(std::string(output, written)), c.utf8) << c.utf8 << " room " << c.room;
        EXPECT_LE(written, c.room);
    }
}

TEST(IndexComparisonTest, ComparesWordsWithIndexedStrings) {
    struct Case {
        std::string word;
        std::string text;
        bool foldCase;
        int sign;
    };
    // The sign is that of the word against the text: 1 means the word sorts after it. A text that
    // begins with the word counts as equal, so go matches going, while goa against go gives 1
    // because the text ends first. Without folding, go sorts after Go, as lower case letters have
    // the higher codes.
    const Case cases[] = {
        {"go", "go", false, 0},
        {"go", "going", false, 0},
        {"goa", "go", false, 1},
        {"ga", "go", false, -1},
        {"go", "Go", false, 1},
        {"go", "Go", true, 0},
        {"\x22", "\xA2\x32\x6B", false, 0},          // あ finds あ・げる
        {"\x22\x32", "\xA2\x32\x6B", false, 1},      // あげ does not: the text ends at its stem
        {"\xA2\x32\x6B", "\xA2\x32\x6B", false, 0},  // あ・げる does
        {"\xA2\x32", "\x22\x32\x6B", false, 0},      // a word's stem mark alone never cuts
        {"\x21", "\xA2\x32", false, -1},
        {"\x23", "\xA2\x32", false, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(CompareIndexWord(U(c.word.c_str()), U(c.text.c_str()), c.foldCase)), c.sign)
            << c.word << " / " << c.text;
    }
}

TEST(IndexComparisonTest, SortKeyPutsAStemBeforeLongerReadings) {
    // あ・げる sorts with its stem あ: before あか, after nothing that starts with あ.
    const std::string marked = IndexSortKey(U("\xA2\x32\x6B"), false);
    // By plain cell order 22 32 would come after 22 2B. The stem mark on the first kana puts the
    // reading before it, yet still after the bare 22.
    EXPECT_LT(marked, IndexSortKey(U("\x22\x2B"), false));
    EXPECT_GT(marked, IndexSortKey(U("\x22"), false));
    // With equal stems the kana after the mark decide, here 32 before 34.
    EXPECT_LT(IndexSortKey(U("\xA2\x32\x6B"), false), IndexSortKey(U("\xA2\x34"), false));
    EXPECT_EQ(IndexSortKey(U("Red Flower"), true), "red flower");
}
