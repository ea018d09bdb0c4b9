// Integration tests on the real kanji files that scripts/build-data installed in the device root
// named by NERIKA_REAL_DEVICE.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SearchFolders.h"
#include "kanji/CKanjiDicSearch.h"
#include "kanji/CKanjiInfo.h"
#include "kanji/CRadicalLkUp.h"
#include "kanji/format/CompactReading.h"
#include "kanji/format/KanjiFileBytes.h"
#include "kanji/format/KanjiIndexLayout.h"
#include "kanji/format/RadicalCellTable.h"
#include "platform/system/System.h"
#include "tests/support/KanjiFixture.h"

using namespace kanjifile;

namespace {

// Shared by the meaning searches. MeaningHasWord models what this combination accepts, so a change
// of flags needs a matching change there.
constexpr wce::BYTE kMeaningFlags = KDS_EXACT | KDS_FOLD_CASE | KDS_WORD_END;
// Far above the 6,355 kanji, so a result cut to its capacity is not mistaken for a missed kanji.
constexpr int kLargeCapacity = 30000;

// Most tests here compute the expected kanji by a plain scan of data.bin or another source and
// compare that model with the result of the search under test.
class RealKanjiDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("NERIKA_REAL_DEVICE");
        if (!root || !*root)
            GTEST_SKIP() << "NERIKA_REAL_DEVICE is not set (scripts/build-data fills one)";
        m_folder = std::filesystem::path(root) / "Program Files" / "Nerika";
        // One absent file skips the test, since the tests open these files without checking for
        // them first. A skip in SetUp keeps the test body from running.
        for (const char* name : {"data.bin", "reading.bin", "meaning.bin", "radical.bin", "stroke.bin"}) {
            if (!std::filesystem::exists(m_folder / name)) {
                GTEST_SKIP() << "no " << name << " in " << m_folder << " (run scripts/build-data)";
            }
        }
        // Reached only when all five files exist, so a skipped test leaves the device root
        // unchanged.
        wce::device::SetRoot(root);
        BuildSearchFolders();
    }

    // Reads the raw bytes straight from the host folder, past the code under test. A file that
    // cannot be opened gives an empty vector.
    std::vector<unsigned char> Read(const char* name) const {
        std::ifstream in(m_folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<wce::WORD> Search(const char* index, const std::string& query, wce::BYTE flags,
                                  int capacity = kKanjiSearchCapacity) {
        CKanjiDicSearch search(DataPath(index).c_str(), DataPath("data.bin").c_str());
        // Search takes a writable buffer, so it gets a copy and the caller's query stays intact.
        std::string text = query;
        std::vector<KanjiMatch> results(capacity);
        int count = capacity;
        EXPECT_TRUE(search.Search(text.data(), results.data(), count, flags)) << search.LastError();
        std::vector<wce::WORD> positions;
        // Turns byte positions of 10-byte records into kanji numbers counted from 1: position 0
        // gives 1 and position 63540 gives 6355.
        for (int i = 0; i < count; ++i)
            positions.push_back(static_cast<wce::WORD>(results[i].recordPosition / 10 + 1));
        return positions;
    }

    std::filesystem::path m_folder;
};

// Duplicates stay in. A model lists each kanji once, so a search that returns one twice fails the
// comparison.
std::vector<wce::WORD> Sorted(std::vector<wce::WORD> values) {
    std::sort(values.begin(), values.end());
    return values;
}

// True when the meaning has a word starting at a word boundary that equals word, ending at the
// end of the text or at a delimiter (case folded): what an exact meaning search accepts.
bool MeaningHasWord(std::string meaning, const std::string& word) {
    // Only the meaning is folded, so the word must be passed in lower case. The unsigned char
    // parameter keeps bytes above 0x7F from reaching tolower as negative values.
    std::transform(meaning.begin(), meaning.end(), meaning.begin(), [](unsigned char c) { return std::tolower(c); });
    // Tries later occurrences when one is refused. In "bored, red" the hit at 2 follows an "o" and
    // fails; the one at 7 follows a space and is accepted.
    for (std::size_t i = meaning.find(word); i != std::string::npos; i = meaning.find(word, i + 1)) {
        // An apostrophe counts as part of a word, so the "s" of "one's" does not start one.
        const bool starts =
            i == 0 || (!std::isalnum(static_cast<unsigned char>(meaning[i - 1])) && meaning[i - 1] != '\'');
        const char after = i + word.size() < meaning.size() ? meaning[i + word.size()] : 0;
        // The word must also end here: "red" is refused in "redden", because "d" is not among the
        // delimiters.
        if (starts && (after == 0 || std::strchr(" !\"'()*+,-./:<=>?[]`}~", after)))
            return true;
    }
    return false;
}

}  // namespace

TEST_F(RealKanjiDataTest, Holds6355RecordsFoundByCode) {
    CKanjiInfo info(u"data.bin", g_searchFolders);
    ASSERT_TRUE(info.Open());
    wce::WORD previous = 0;
    int withStrokes = 0;
    for (int n = 1; n <= 6355; ++n) {
        ASSERT_TRUE(info.ReadByNumber(n, true)) << n;
        // Strictly ascending codes also rule out duplicates.
        ASSERT_GT(info.Code(), previous) << n;
        previous = info.Code();
        // Adds 0 or 1 per record, so one check after the loop covers all records instead of
        // stopping at the first without strokes.
        withStrokes += info.StrokeCount() > 0;
    }
    EXPECT_EQ(withStrokes, 6355);
    EXPECT_FALSE(info.ReadByNumber(6356, false));
    // FindByCode returns an index from 0, while ReadByNumber takes a number from 1. The first code
    // gives 0 and the last, number 6355, gives 6354.
    EXPECT_EQ(info.FindByCode(0x3021), 0);
    EXPECT_EQ(info.FindByCode(0x7426), 6354);
    EXPECT_EQ(info.FindByCode(0x467C), KanjiNumberOf(0x467C) - 1);
    // In JIS X 0208 the first level of kanji ends at 0x4F53, its 2,965th kanji, so the next code
    // is unassigned and must not be found.
    EXPECT_EQ(info.FindByCode(0x4F54), kKanjiNotFound);
}

TEST_F(RealKanjiDataTest, FindsTheReadingAgeruInExactMode) {
    // The model: kanji with one of the given readings.
    CKanjiInfo info(u"data.bin", g_searchFolders);
    ASSERT_TRUE(info.Open());
    auto model = [&](std::set<std::string> readings) {
        std::vector<wce::WORD> kanji;
        for (int n = 1; n <= 6355; ++n) {
            EXPECT_TRUE(info.ReadByNumber(n, true));
            const char* r = info.OnReadings();
            bool has = false;
            // The on, kun and nanori readings are consecutive strings, so one walk from the first
            // on reading over the sum of the three counts visits them all.
            for (int k = 0; k < info.OnCount() + info.KunCount() + info.NanoriCount(); ++k, r = info.NextString(r)) {
                has = has || readings.count(r);
            }
            if (has)
                kanji.push_back(static_cast<wce::WORD>(n));
        }
        return kanji;
    };
    // あ・げる matches the stem-marked reading and an unmarked あげる; あげる only the unmarked one.
    const std::vector<wce::WORD> found = Search("reading.bin", Euc("あ・げる"), KDS_EXACT);
    // The two strings differ only in their first byte: 0xA2 is 0x22 with bit 0x80 set, the mark of
    // the last stem character.
    EXPECT_EQ(Sorted(found), model({"\xA2\x32\x6B", "\x22\x32\x6B"}));
    // Naming two kanji outright keeps the test from passing when model and search are both empty.
    EXPECT_NE(std::find(found.begin(), found.end(), KanjiNumberOf(0x3E65)), found.end());  // 上
    EXPECT_NE(std::find(found.begin(), found.end(), KanjiNumberOf(0x3573)), found.end());  // 挙
    EXPECT_EQ(Sorted(Search("reading.bin", Euc("あげる"), KDS_EXACT)), model({"\x22\x32\x6B"}));
}

TEST_F(RealKanjiDataTest, HiraganaAndKatakanaQueriesAreEqual) {
    // Each std::pair deduces to two const char pointers, so the elements have one type although
    // the literals differ in length.
    for (const auto& pair :
         {std::pair{"じょう", "ジョウ"}, std::pair{"か", "カ"}, std::pair{"あか", "アカ"}, std::pair{"にち", "ニチ"}}) {
        const std::vector<wce::WORD> hiragana = Search("reading.bin", Euc(pair.first), KDS_EXACT);
        // Without this, two empty results would count as equal.
        EXPECT_FALSE(hiragana.empty()) << pair.first;
        EXPECT_EQ(Sorted(hiragana), Sorted(Search("reading.bin", Euc(pair.second), KDS_EXACT))) << pair.first;
    }
}

TEST_F(RealKanjiDataTest, SeveralReadingsKeepOnlyKanjiMatchingEveryOne) {
    // The model: kanji that have, for each word, a reading equal to it or whose stem equals it.
    CKanjiInfo info(u"data.bin", g_searchFolders);
    ASSERT_TRUE(info.Open());
    auto compact = [](const char* utf8) {
        std::string word = Euc(utf8);
        // Rewrites the word in place. The string is then rebuilt up to its terminator, because the
        // object still has the length of the longer EUC text.
        CompactReadingQuery(word.data());
        return std::string(word.c_str());
    };
    auto matches = [](const std::string& reading, const std::string& word) {
        if (reading == word)
            return true;
        for (std::size_t i = 0; i < reading.size(); ++i) {
            // The first byte with bit 0x80 ends the stem. For A2 32 6B that is byte 0: clearing
            // the bit gives 22, so the reading matches the word 22 by its stem. Later bytes are
            // not tried, since the return comes at the first mark.
            if (static_cast<unsigned char>(reading[i]) & 0x80) {
                return reading.substr(0, i) + static_cast<char>(reading[i] & 0x7F) == word;
            }
        }
        return false;
    };
    auto model = [&](const std::vector<const char*>& words) {
        std::vector<wce::WORD> kanji;
        for (int n = 1; n <= 6355; ++n) {
            EXPECT_TRUE(info.ReadByNumber(n, true));
            bool all = true;
            // A kanji needs every word, but any of its readings may supply each one, so the walk
            // starts again at the first reading for every word.
            for (const char* word : words) {
                bool found = false;
                const char* r = info.OnReadings();
                for (int k = 0; k < info.OnCount() + info.KunCount() + info.NanoriCount();
                     ++k, r = info.NextString(r)) {
                    found = found || matches(r, compact(word));
                }
                all = all && found;
            }
            if (all)
                kanji.push_back(static_cast<wce::WORD>(n));
        }
        return kanji;
    };
    const std::vector<std::vector<const char*>> queries = {{"じょう", "あ"}, {"こう", "く"}, {"せい", "しょう", "い"}};
    for (const std::vector<const char*>& words : queries) {
        std::string query;
        // Joins the words with one space, the separator that makes the search treat them as
        // separate conditions.
        for (const char* word : words)
            query += (query.empty() ? "" : " ") + Euc(word);
        const std::vector<wce::WORD> expected = model(words);
        EXPECT_FALSE(expected.empty()) << Utf8Of(query);
        // The full query must keep fewer kanji than its first word alone; otherwise a search that
        // ignored the later words could pass.
        EXPECT_LT(expected.size(), model({words[0]}).size()) << Utf8Of(query);
        EXPECT_EQ(Sorted(Search("reading.bin", query, KDS_EXACT)), expected) << Utf8Of(query);
    }
}

TEST_F(RealKanjiDataTest, RedFlowerKeepsOnlyKanjiMatchingBothWords) {
    // The model: every kanji with a meaning word equal to each word of the query. KANJIDIC has no
    // kanji with both "red" and "flower", so that query must drop all; "red cloth" keeps some.
    CKanjiInfo info(u"data.bin", g_searchFolders);
    ASSERT_TRUE(info.Open());
    auto model = [&](const std::vector<std::string>& words) {
        std::vector<wce::WORD> kanji;
        for (int n = 1; n <= 6355; ++n) {
            EXPECT_TRUE(info.ReadByNumber(n, true));
            bool all = true;
            for (const std::string& word : words) {
                bool found = false;
                const char* meaning = info.Meanings();
                // Different meanings of one kanji may supply different words: "red" in one and
                // "cloth" in another is enough.
                for (int i = 0; i < info.MeaningCount(); ++i, meaning = info.NextString(meaning)) {
                    found = found || MeaningHasWord(meaning, word);
                }
                all = all && found;
            }
            if (all)
                kanji.push_back(static_cast<wce::WORD>(n));
        }
        return kanji;
    };
    for (const char* word : {"red", "flower", "cloth"}) {
        // Each word is checked alone first, so an empty result for "red flower" cannot come from a
        // word the index lacks.
        EXPECT_EQ(Sorted(Search("meaning.bin", word, kMeaningFlags)), model({word})) << word;
        EXPECT_FALSE(model({word}).empty()) << word;
    }
    EXPECT_EQ(Sorted(Search("meaning.bin", "red flower", kMeaningFlags)), model({"red", "flower"}));
    const std::vector<wce::WORD> redCloth = model({"red", "cloth"});
    EXPECT_FALSE(redCloth.empty());
    EXPECT_EQ(Sorted(Search("meaning.bin", "red cloth", kMeaningFlags)), redCloth);
    // Upper case and a run of spaces must not change the result.
    EXPECT_EQ(Sorted(Search("meaning.bin", "RED   Cloth", kMeaningFlags)), redCloth);
}

TEST_F(RealKanjiDataTest, RadicalsMouthAndTreeGiveKanjiWithBoth) {
    const char* radkfile = "/var/lib/xjdic/radkfile";
    std::ifstream in(radkfile, std::ios::binary);
    if (!in)
        GTEST_SKIP() << radkfile << " is not installed (Debian package xjdic)";
    // Maps the code of an element to the kanji that contain it. It is built from the source text,
    // so the expected set does not depend on radical.bin.
    std::map<wce::WORD, std::set<wce::WORD>> elements;
    std::set<wce::WORD>* current = nullptr;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '$') {
            // A "$" line holds the element's two EUC bytes at 2 and 3. Clearing the top bits gives
            // the JIS code: B8 FD becomes 0x387D. The pointer stays valid while other elements are
            // added, because a std::map does not move its nodes.
            current = &elements[static_cast<wce::WORD>((line[2] & 0x7F) << 8 | (line[3] & 0x7F))];
            continue;
        }
        // Lines before the first "$" line have no element and are passed over. Kanji are read as
        // byte pairs, so an odd last byte is ignored.
        for (std::size_t i = 0; current && i + 1 < line.size(); i += 2) {
            current->insert(static_cast<wce::WORD>((line[i] & 0x7F) << 8 | (line[i + 1] & 0x7F)));
        }
    }
    int radicals[2] = {-1, -1};
    for (const RadicalCell& cell : RadicalCells()) {
        if (cell.code == 0x387D)
            radicals[0] = cell.radical;
        if (cell.code == 0x4C5A)
            radicals[1] = cell.radical;
    }
    CRadicalLkUp lookup(u"radical.bin", u"data.bin", g_searchFolders);
    std::vector<wce::WORD> kanji(kKanjiListCapacity);
    int count = kKanjiListCapacity;
    const int entries = lookup.FindByRadicals(5, 12, radicals, 2, kanji.data(), count);

    CKanjiInfo info(u"data.bin", g_searchFolders);
    ASSERT_TRUE(info.Open());
    std::set<wce::WORD> found;
    int previousStrokes = 0;
    // The returned count can include zero entries. They follow the kanji, so the first one ends
    // the list.
    for (int i = 0; i < entries && kanji[i] != 0; ++i) {
        ASSERT_TRUE(info.ReadByNumber(kanji[i], false));
        // Stroke counts must not fall along the list. This is checked here because the set built
        // below loses the order.
        EXPECT_GE(info.StrokeCount(), previousStrokes);
        previousStrokes = info.StrokeCount();
        found.insert(info.Code());
    }
    std::set<wce::WORD> expected;
    for (wce::WORD code : elements[0x387D]) {
        if (!elements[0x4C5A].count(code))
            continue;
        const wce::WORD index = info.FindByCode(code);
        ASSERT_NE(index, kKanjiNotFound);
        // The index from FindByCode counts from 0, hence the 1 added; the record has to be read
        // before its stroke count can be asked for.
        ASSERT_TRUE(info.ReadByNumber(index + 1, false));
        // Applies the same inclusive range as the lookup, 5 to 12, since the element lists hold
        // kanji of any stroke count.
        if (info.StrokeCount() >= 5 && info.StrokeCount() <= 12)
            expected.insert(code);
    }
    // Guards against a comparison of two empty sets.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(found, expected);
}

// Every entry of both indexes is found by a search for its string (for a meaning, for the text
// up to its first space, since spaces separate the words of a query). Each distinct query runs
// once, with room for all of its matches.
TEST_F(RealKanjiDataTest, EveryIndexedStringIsFoundByASearchForItself) {
    // Index entries hold no text, only positions in data.bin, so the whole file is kept in memory
    // to resolve them.
    const std::vector<unsigned char> data = Read("data.bin");
    for (const char* index : {"reading.bin", "meaning.bin"}) {
        const bool meanings = index[0] == 'm';
        const std::vector<unsigned char> entries = Read(index);
        std::map<std::string, std::set<wce::WORD>> owners;
        for (std::size_t i = 0; i + kIndexEntrySize <= entries.size() - kKanjiFileHeaderSize; i += kIndexEntrySize) {
            const unsigned char* entry = entries.data() + kKanjiFileHeaderSize + i;
            // The 24-bit target packs two values: the masked part is a position in data.bin, and
            // the bits above the shift tell the kind of string.
            const std::uint32_t target = GetU24(entry + kIndexEntryTargetOffset);
            const auto* text =
                reinterpret_cast<const char*>(data.data() + KanjiFileOffset(target & kIndexTargetPositionMask));
            std::string query;
            if (meanings) {
                query.assign(text, std::strcspn(text, " "));
            } else {
                // The kind only decides the script for decoding: katakana for on readings,
                // hiragana for the rest. The stored bytes alone do not tell which.
                const auto kind = target >> kIndexTargetKindShift & kIndexTargetKindMask;
                char euc[1024];
                const std::size_t length = DecodeCompactReading(
                    reinterpret_cast<const unsigned char*>(text),
                    kind == kIndexKindOnReading ? ReadingScript::Katakana : ReadingScript::Hiragana, euc, sizeof euc);
                query.assign(euc, length);
            }
            // Gathers every kanji that shares a string under one query. The record position
            // becomes a number as in Search.
            owners[query].insert(static_cast<wce::WORD>(GetU16(entry + kIndexEntryRecordOffset) / 10 + 1));
        }
        int missed = 0;
        for (const auto& [query, kanji] : owners) {
            const std::vector<wce::WORD> found =
                Search(index, query, meanings ? kMeaningFlags : KDS_EXACT, kLargeCapacity);
            const std::set<wce::WORD> foundSet(found.begin(), found.end());
            for (wce::WORD n : kanji) {
                // The counter rises only for a kanji that was not found. The first ten are
                // reported one by one; the total is checked after the loop. Extra kanji in the
                // result are not counted as errors.
                if (!foundSet.count(n) && ++missed <= 10)
                    ADD_FAILURE() << index << ": \"" << Utf8Of(query) << "\" misses " << n;
            }
        }
        EXPECT_EQ(missed, 0) << index << " (" << owners.size() << " distinct strings)";
    }
}
