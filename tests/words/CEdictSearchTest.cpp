// The search engine over one dictionary, on hand-made indexes and on dictionaries built by
// nerika-mkdict, compared with a simple model over the same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/Windows.h"
#include "tests/support/WordsTestSupport.h"
#include "words/CEdictSearch.h"
#include "words/KeyText.h"
#include "words/format/WordDicFormat.h"

using namespace wce;
using namespace wordfile;

namespace {

constexpr BYTE kEnglish = SF_FOLD_CASE;
constexpr BYTE kEnglishExact = SF_FOLD_CASE | SF_EXACT;
constexpr BYTE kJapanese = SF_FOLD_KANA;
constexpr BYTE kJapaneseExact = SF_FOLD_KANA | SF_EXACT | SF_START_ONLY;

// A text and its keys, given by the position of a marker byte sequence in the text.
struct RawKey {
    std::string at;  // the key is the first occurrence of this text at or after from
    std::size_t from = 0;
    bool start = false;
    BYTE priority = 0;
};

std::vector<std::uint32_t> KeysOf(const std::string& text, const std::vector<RawKey>& keys) {
    std::vector<std::uint32_t> entries;
    for (const RawKey& key : keys) {
        const std::size_t position = text.find(key.at, key.from);
        EXPECT_NE(position, std::string::npos) << key.at;
        entries.push_back(MakeIndexEntry(static_cast<DWORD>(position), key.start, key.priority));
    }
    return SortedEntries(text, entries);
}

class CEdictSearchTest : public ::testing::Test {
protected:
    // The lines found, in result order (read back from the text at their line starts).
    std::vector<std::string> Find(const DicPaths& paths, std::string term, BYTE flags, int capacity = 300,
                                  bool* ran = nullptr) {
        CEdictSearch search(paths.index.c_str(), paths.text.c_str(), 0x0102);
        std::vector<WordResult> results(static_cast<std::size_t>(std::max(capacity, 1)));
        int count = capacity;
        const bool ok = search.Search(term.data(), results.data(), &count, flags);
        if (ran != nullptr) {
            *ran = ok;
        } else {
            EXPECT_TRUE(ok) << term;
        }
        std::vector<std::string> lines;
        const std::string text = HostText(paths);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(results[static_cast<std::size_t>(i)].dicId, 0x0102);
            const std::size_t start = results[static_cast<std::size_t>(i)].lineStart;
            const std::size_t end = text.find('\n', start);
            lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        }
        return lines;
    }

    std::string HostText(const DicPaths& paths) const {
        std::ifstream file(device.HostPath(paths.text), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    WordsDevice device;
};

using Lines = std::vector<std::string>;

TEST_F(CEdictSearchTest, AnEmptyTermCannotRun) {
    const DicPaths paths = WriteRawDictionary(device, "d", "\nwater\n", KeysOf("\nwater\n", {{"water"}}));
    CEdictSearch search(paths.index.c_str(), paths.text.c_str());
    WordResult results[4];
    int count = 4;
    char empty[] = "";
    EXPECT_FALSE(search.Search(empty, results, &count, kEnglish));
    EXPECT_EQ(count, 0);
    count = 4;
    EXPECT_FALSE(search.Search(nullptr, results, &count, kEnglish));
    EXPECT_EQ(count, 0);
}

TEST_F(CEdictSearchTest, ATermBeginningWithASpaceFindsNothing) {
    const DicPaths paths = WriteRawDictionary(device, "d", "\nwater\n", KeysOf("\nwater\n", {{"water"}}));
    EXPECT_EQ(Find(paths, " water", kEnglish), Lines{});
    EXPECT_EQ(Find(paths, "water", kEnglish), Lines{"water"});
}

TEST_F(CEdictSearchTest, MissingFilesMakeTheSearchFail) {
    const DicPaths paths = WriteRawDictionary(device, "d", "\nwater\n", KeysOf("\nwater\n", {{"water"}}));
    bool ran = true;
    EXPECT_EQ(Find(DicPaths{paths.text, u"\\nothing.idx"}, "water", kEnglish, 300, &ran), Lines{});
    EXPECT_FALSE(ran);
    EXPECT_EQ(Find(DicPaths{u"\\nothing.dic", paths.index}, "water", kEnglish, 300, &ran), Lines{});
    EXPECT_FALSE(ran);
}

TEST_F(CEdictSearchTest, AnIndexWithoutEntriesFindsNothing) {
    const DicPaths paths = WriteRawDictionary(device, "d", "\nwater\n", {});
    EXPECT_EQ(Find(paths, "water", kEnglish), Lines{});
}

TEST_F(CEdictSearchTest, CapacityZeroAddsNothing) {
    const DicPaths paths = WriteRawDictionary(device, "d", "\nwater\n", KeysOf("\nwater\n", {{"water"}}));
    EXPECT_EQ(Find(paths, "water", kEnglish, 0), Lines{});
}

TEST_F(CEdictSearchTest, TheTermIsFoldedInPlace) {
    const DicPaths paths = WriteRawDictionary(device, "d", "\nWater\n", KeysOf("\nWater\n", {{"Water"}}));
    CEdictSearch search(paths.index.c_str(), paths.text.c_str());
    char term[] = "WATER \xA4\xA2";
    WordResult results[4];
    int count = 4;
    EXPECT_TRUE(search.Search(term, results, &count, kEnglish));
    EXPECT_STREQ(term, "water \xA4\xA2");
    char japanese[] = "WATER \xA4\xA2";
    count = 4;
    EXPECT_TRUE(search.Search(japanese, results, &count, kJapanese));
    EXPECT_STREQ(japanese, "WATER \xA5\xA2");
}

TEST_F(CEdictSearchTest, TwoWordsKeepOnlyLinesMatchedByBoth) {
    const std::string text = "\nhot water\ncold water\nhot air\n";
    const DicPaths paths = WriteRawDictionary(
        device, "d", text, KeysOf(text, {{"hot"}, {"water"}, {"cold"}, {"water", 12}, {"hot", 22}, {"air"}}));
    EXPECT_EQ(Find(paths, "hot water", kEnglish), Lines{"hot water"});
    EXPECT_EQ(Find(paths, "  ", kEnglish), Lines{});
    // Spaces after the words, or several between them, change nothing.
    EXPECT_EQ(Find(paths, "water   hot  ", kEnglish), Lines{"hot water"});
    EXPECT_EQ(Find(paths, "hot cold", kEnglish), Lines{});
}

TEST_F(CEdictSearchTest, ALineMatchedTwiceAppearsOnceWithTheHigherPriority) {
    const std::string text = "\nwater, water\nwater mill\n";
    const DicPaths paths = WriteRawDictionary(
        device, "d", text,
        KeysOf(text, {{"water", 0, false, 10}, {"water", 3, false, 200}, {"water mill", 0, false, 100}}));
    EXPECT_EQ(Find(paths, "water", kEnglish), (Lines{"water, water", "water mill"}));
    const DicPaths lower = WriteRawDictionary(
        device, "e", text,
        KeysOf(text, {{"water", 0, false, 10}, {"water", 3, false, 20}, {"water mill", 0, false, 100}}));
    EXPECT_EQ(Find(lower, "water", kEnglish), (Lines{"water mill", "water, water"}));
}

TEST_F(CEdictSearchTest, AWordOfAHundredBytesOrMoreFindsNothing) {
    const std::string text = "\n" + std::string(120, 'a') + "\n";
    const DicPaths paths = WriteRawDictionary(device, "d", text, KeysOf(text, {{"a"}}));
    EXPECT_EQ(Find(paths, std::string(99, 'a'), kEnglish).size(), 1u);
    EXPECT_EQ(Find(paths, std::string(100, 'a'), kEnglish), Lines{});
}

TEST_F(CEdictSearchTest, ARunStartingAtTheFirstEntryIsCollectedFromThere) {
    const std::string text = "\nab\nac\nad\nb\n";
    const DicPaths paths = WriteRawDictionary(device, "d", text, KeysOf(text, {{"ab"}, {"ac"}, {"ad"}, {"b", 9}}));
    Lines found = Find(paths, "a", kEnglish);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (Lines{"ab", "ac", "ad"}));
    EXPECT_EQ(Find(paths, "b", kEnglish), Lines{"b"});  // and the last entry
    EXPECT_EQ(Find(paths, "c", kEnglish), Lines{});     // past the last entry
    EXPECT_EQ(Find(paths, "0", kEnglish), Lines{});     // before the first
}

TEST_F(CEdictSearchTest, AKeyNearTheEndOfTheTextComparesAsTheTextItHas) {
    // The binary search for "water" meets "Ms\n" first, with fewer bytes left than the word.
    const std::string text = "\nalpha\nwater\nMs\n";
    const DicPaths paths = WriteRawDictionary(device, "d", text, KeysOf(text, {{"alpha"}, {"water"}, {"Ms"}}));
    EXPECT_EQ(Find(paths, "water", kEnglish), Lines{"water"});
    EXPECT_EQ(Find(paths, "ms", kEnglish), Lines{"Ms"});
    EXPECT_EQ(Find(paths, "ms\n", kEnglish), Lines{"Ms"});
    EXPECT_EQ(Find(paths, "ms\nx", kEnglish), Lines{});
}

TEST_F(CEdictSearchTest, ExactMatchNeedsADelimiterOrTheEndOfTheText) {
    const std::string text = "\nwaters\nwater/\nwater;\nwater";
    const DicPaths paths =
        WriteRawDictionary(device, "d", text, KeysOf(text, {{"waters"}, {"water/"}, {"water;"}, {"water", 22}}));
    Lines found = Find(paths, "water", kEnglishExact);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (Lines{"water", "water/"}));
    EXPECT_EQ(Find(paths, "water", kEnglish).size(), 4u);
}

TEST_F(CEdictSearchTest, ExactMatchesAfterOtherASCIIBytesAreStillFound) {
    // In index order: "water~x" after "waterfall" ('~' is the highest delimiter), then the run
    // goes on with bytes above it, which end the exact scan.
    const std::string text = "\nwaterfall\nwater~x\nwater\xA5\xA2\nwater\xA4\xA2\n";
    const DicPaths paths =
        WriteRawDictionary(device, "d", text, KeysOf(text, {{"waterfall"}, {"water~"}, {"water\xA5"}, {"water\xA4"}}));
    EXPECT_EQ(Find(paths, "water", kEnglishExact), Lines{"water~x"});
    EXPECT_EQ(Find(paths, "water", kEnglish).size(), 4u);
}

TEST_F(CEdictSearchTest, ExactMatchFindsEveryDelimiterAmongRunsOfOtherBytes) {
    // "water" followed by every printable byte (and a kana), each from one to five times, with
    // keys below and above the word: the runs of each byte are of all sizes up to the run's end.
    std::string text = "\nwatch\n";
    std::vector<RawKey> keys = {{"watch"}};
    Lines expected;
    for (int byte = ' '; byte <= 0xA4; byte = byte == '~' ? 0xA4 : byte + 1) {
        for (int copy = 0; copy < 1 + byte % 5; ++copy) {
            const std::string line = "water" + std::string(1, static_cast<char>(byte)) + static_cast<char>('a' + copy);
            keys.push_back(RawKey{line, text.size()});
            text += line + "\n";
            if (IsExactDelimiter(static_cast<BYTE>(byte))) {
                expected.push_back(line);
            }
        }
    }
    keys.push_back(RawKey{"wavy", text.size()});
    text += "wavy\n";
    const DicPaths paths = WriteRawDictionary(device, "d", text, KeysOf(text, keys));
    Lines found = Find(paths, "water", kEnglishExact);
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    EXPECT_EQ(Find(paths, "water", kEnglish).size(), keys.size() - 2);
}

TEST_F(CEdictSearchTest, StartOnlyPassesOverUnflaggedEntriesWithoutEndingTheRun) {
    const std::string text = "\nka1\nka2\nka3\nka4\n";
    const DicPaths paths = WriteRawDictionary(
        device, "d", text, KeysOf(text, {{"ka1", 0, false}, {"ka2", 0, true}, {"ka3", 0, false}, {"ka4", 0, true}}));
    Lines found = Find(paths, "ka", SF_START_ONLY);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (Lines{"ka2", "ka4"}));
}

TEST_F(CEdictSearchTest, AFullListKeepsTheBestMatchesNotTheFirstOfTheIndexRun) {
    // "book/" sorts after "book club", "book review" and "book title" ('/' is above the space),
    // so a scan that stops when the list is full never reaches the one entry that matters.
    const std::string text = "\nbook club\nbook review\nbook title\nbook/\n";
    const DicPaths paths = WriteRawDictionary(device, "d", text,
                                              KeysOf(text, {{"book club", 0, false, 10},
                                                            {"book review", 0, false, 10},
                                                            {"book title", 0, false, 10},
                                                            {"book/", 0, false, 250}}));
    EXPECT_EQ(Find(paths, "book", kEnglish, 2), (Lines{"book/", "book club"}));
    EXPECT_EQ(Find(paths, "book", kEnglishExact, 2), (Lines{"book/", "book club"}));
    EXPECT_EQ(Find(paths, "book", kEnglish, 1), Lines{"book/"});
}

TEST_F(CEdictSearchTest, AmongEqualPrioritiesAFullListKeepsIndexOrder) {
    const std::string text = "\nwa5\nwa3\nwa1\nwa4\nwa2\n";
    std::vector<RawKey> keys;
    for (const char* key : {"wa1", "wa2", "wa3", "wa4", "wa5"}) {
        keys.push_back(RawKey{key, 0, false, 50});
    }
    const DicPaths paths = WriteRawDictionary(device, "d", text, KeysOf(text, keys));
    EXPECT_EQ(Find(paths, "wa", kEnglish, 2), (Lines{"wa1", "wa2"}));
    EXPECT_EQ(Find(paths, "wa", kEnglish), (Lines{"wa1", "wa2", "wa3", "wa4", "wa5"}));
}

TEST_F(CEdictSearchTest, SeveralWordsAreMatchedBeforeTheListIsCut) {
    // "to" has more hits than the list holds, and the line with "swim" is the last of its run:
    // cutting the hits of "to" before looking for "swim" would lose it.
    const std::string text = "\n/to fly/\n/to go/\n/to run/\n/to see/\n/to swim/\n/swimsuit/\n";
    std::vector<RawKey> keys;
    for (const char* key : {"to fly", "to go", "to run", "to see", "to swim"}) {
        keys.push_back(RawKey{key, 0, false, 200});
        keys.push_back(RawKey{std::string(key).substr(3), 0, false, 100});
    }
    keys.push_back(RawKey{"swimsuit", 0, false, 90});
    const DicPaths paths = WriteRawDictionary(device, "d", text, KeysOf(text, keys));
    EXPECT_EQ(Find(paths, "to swim", kEnglishExact, 3), Lines{"/to swim/"});
    EXPECT_EQ(Find(paths, "swim to", kEnglish, 3), Lines{"/to swim/"});
    // "s" has the fewer entries: its lines, ranked, then those "to" also has.
    EXPECT_EQ(Find(paths, "to s", kEnglish, 3), (Lines{"/to see/", "/to swim/"}));
}

TEST_F(CEdictSearchTest, ALineKeepsThePriorityOfItsBestHitOfTheWordWithTheFewestEntries) {
    // "swim" has fewer entries than "to", so its hits rank the lines; "to" only keeps or drops them.
    const std::string text = "\nto swim\nto swim (fast)\nto go\nto be\n";
    const DicPaths paths = WriteRawDictionary(device, "d", text,
                                              KeysOf(text, {{"to swim", 0, false, 250},
                                                            {"swim\n", 0, false, 10},
                                                            {"to swim (", 0, false, 1},
                                                            {"swim (", 0, false, 90},
                                                            {"to go", 0, false, 0},
                                                            {"to be", 0, false, 0}}));
    EXPECT_EQ(Find(paths, "to swim", kEnglish), (Lines{"to swim (fast)", "to swim"}));
}

TEST_F(CEdictSearchTest, KeysWithCapitalsDoNotMisleadTheJapaneseSearch) {
    // The index sorts "abあ" (folded "abア") before "AZ" and "B"; a comparison that does not fold
    // the capitals takes "B" for a key below "abあ" and looks in the wrong half.
    const std::string text = "\nab\xA4\xA2/\nAZ/\nB/\nC/\nD/\n";
    const DicPaths paths = WriteRawDictionary(
        device, "d", text,
        KeysOf(text, {{"ab\xA4", 0, true}, {"AZ", 0, true}, {"B", 0, true}, {"C", 0, true}, {"D", 0, true}}));
    EXPECT_EQ(Find(paths, "ab\xA4\xA2", kJapanese), Lines{"ab\xA4\xA2/"});
    EXPECT_EQ(Find(paths, "ab\xA5\xA2", kJapaneseExact), Lines{"ab\xA4\xA2/"});
    // The flags still decide what matches: without case folding "AB" is not "ab".
    EXPECT_EQ(Find(paths, "AB\xA4\xA2", kJapanese), Lines{});
    EXPECT_EQ(Find(paths, "a", kJapanese), Lines{"ab\xA4\xA2/"});
    EXPECT_EQ(Find(paths, "A", kJapanese), Lines{"AZ/"});
    EXPECT_EQ(Find(paths, "c", kEnglish), Lines{"C/"});
}

TEST_F(CEdictSearchTest, HiraganaAndKatakanaKeysDoNotMisleadTheCompoundSearch) {
    // Sorted as katakana: あい, アう, あえ, イ. Without kana folding "あ" matches あい and あえ only,
    // though アう lies between them.
    const std::string text = "\n\xA4\xA2\xA4\xA4\n\xA5\xA2\xA4\xA6\n\xA4\xA2\xA4\xA8\n\xA5\xA4\n";
    const DicPaths paths = WriteRawDictionary(device, "d", text,
                                              KeysOf(text, {{"\xA4\xA2\xA4\xA4", 0, true},
                                                            {"\xA5\xA2", 0, true},
                                                            {"\xA4\xA2\xA4\xA8", 0, true},
                                                            {"\xA5\xA4", 0, true}}));
    Lines found = Find(paths, "\xA4\xA2", 0);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (Lines{"\xA4\xA2\xA4\xA4", "\xA4\xA2\xA4\xA8"}));
    EXPECT_EQ(Find(paths, "\xA5\xA2", SF_START_ONLY), Lines{"\xA5\xA2\xA4\xA6"});
    EXPECT_EQ(Find(paths, "\xA4\xA2", kJapanese).size(), 3u);
}

TEST_F(CEdictSearchTest, ResultsAreOrderedByPriority) {
    const std::string text = "\nw low\nw high\nw middle\n";
    const DicPaths paths = WriteRawDictionary(
        device, "d", text,
        KeysOf(text, {{"w low", 0, false, 1}, {"w high", 0, false, 250}, {"w middle", 0, false, 128}}));
    EXPECT_EQ(Find(paths, "w", kEnglish), (Lines{"w high", "w middle", "w low"}));
}

TEST_F(CEdictSearchTest, WritesItsTraceLines) {
    const DicPaths paths = WriteRawDictionary(device, "d", "\nwater\n", KeysOf("\nwater\n", {{"water"}}));
    DebugCapture trace;
    Find(paths, "water", kEnglish);
    EXPECT_EQ(trace.Text(), "Sorted Results:\nNo Dupe Results:\nFinal Results:\n~CEdictSearch()\n");
}

// Lines built by nerika-mkdict, searched as the screens search them.
const char kFixture[] =
    "水 [みず] /(n) (1) water (esp. cool, fresh water)/(n) (2) fluid/(P)/\n"
    "水道 [すいどう] /(n) water supply/waterworks/(P)/\n"
    "お湯 [おゆ] /(n) hot water/(P)/\n"
    "湯 [ゆ] /(n) (1) hot water/(n) (2) hot bath/\n"
    "ミズ /(n) Ms/\n"
    "水着 [みずぎ] /(n) swimsuit/bathing suit/(P)/\n"
    "冷水 [れいすい] /(n) cold water/\n"
    "ホテル /(n) hotel/(P)/\n"
    "本 [ほん] /(n) book/volume/(P)/\n"
    "本当 [ほんとう] /(adj-na,n) truth/reality/(P)/\n"
    "ほんの /(adj-pn) (uk) mere/only/(P)/\n"
    "ホン /(n) phon (unit of loudness)/\n"
    "見ず知らず [みずしらず] /(adj-no,n) strange/unknown/\n"
    "Ｔシャツ [ティーシャツ] /(n) T-shirt/tee shirt/(P)/\n";

class BuiltDictionaryTest : public CEdictSearchTest {
protected:
    void SetUp() override { paths = BuildDictionary(device, "fixture", kFixture); }
    Lines Search(const std::string& utf8Term, BYTE flags) {
        Lines lines = Find(paths, ToEuc(utf8Term), flags);
        for (std::string& line : lines) {
            line = ToUtf8FromEuc(line);
        }
        return lines;
    }
    DicPaths paths;
};

TEST_F(BuiltDictionaryTest, EnglishWordsFindTheirEntriesCommonAndExactFirst) {
    const Lines found = Search("Water", kEnglishExact);
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0].substr(0, found[0].find(' ')), "水");
    EXPECT_EQ(Search("waterworks", kEnglishExact).size(), 1u);
    EXPECT_EQ(Search("wat", kEnglishExact), Lines{});
    EXPECT_EQ(Search("wat", kEnglish).size(), 5u);
}

TEST_F(BuiltDictionaryTest, TagsAreNotKeys) {
    EXPECT_EQ(Search("n", kEnglishExact), Lines{});
    EXPECT_EQ(Search("uk", kEnglishExact), Lines{});
    EXPECT_EQ(Search("P", kEnglishExact), Lines{});
    EXPECT_EQ(Search("adj", kEnglish), Lines{});
    // Words of a note in parentheses are keys, and a word is found once per line.
    EXPECT_EQ(Search("loudness", kEnglishExact).size(), 1u);
    EXPECT_EQ(Search("shirt", kEnglishExact).size(), 1u);
}

TEST_F(BuiltDictionaryTest, HiraganaAndKatakanaFindEachOther) {
    const Lines found = Search("みず", kJapaneseExact);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], "水 [みず] /(n) (1) water (esp. cool, fresh water)/(n) (2) fluid/(P)/");
    EXPECT_EQ(found[1], "ミズ /(n) Ms/");
    EXPECT_EQ(Search("ミズ", kJapaneseExact), found);
}

TEST_F(BuiltDictionaryTest, ExactJapaneseMatchesWholeWordsOnlyAndPrefixesOtherwise) {
    EXPECT_EQ(Search("ほん", kJapaneseExact).size(), 2u);  // 本 and ホン
    EXPECT_EQ(Search("ほん", kJapanese).size(), 4u);       // also 本当 and ほんの
    // Inner characters are keys for the prefix search only.
    EXPECT_EQ(Search("すい", kJapanese).size(), 2u);  // すいどう and れいすい
    EXPECT_EQ(Search("すい", kJapaneseExact), Lines{});
    EXPECT_EQ(Search("道", kJapanese).size(), 1u);
}

TEST_F(BuiltDictionaryTest, ACompoundSearchFindsTheKanjiAnywhereOrAtTheStart) {
    EXPECT_EQ(Search("水", 0).size(), 4u);                         // 水 水道 水着 冷水
    EXPECT_EQ(Search("水", SF_START_ONLY).size(), 3u);             // 水 水道 水着
    EXPECT_EQ(Search("水", SF_START_ONLY | SF_EXACT).size(), 1u);  // 水
}

}  // namespace
