// The English to Japanese translation list nerika-mkdict ranks with: FreeDict's dictd files.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/support/WordsTestSupport.h"
#include "tools/nerika-mkdict/MakeDict.h"
#include "tools/nerika-mkdict/TranslationList.h"
#include "words/CEdictSearch.h"

namespace {

// Looks a pair up the way the tests write it. The list keeps its Japanese in EUC-JP, so the UTF-8
// literal is converted before GroupOf is asked; the English word goes in unchanged. The result is
// the number of the Japanese line within its block, counted from zero, and -1 when the list has no
// such pair.
int Group(const TranslationList& list, const std::string& english, const std::string& utf8Headword) {
    return list.GroupOf(english, ToEuc(utf8Headword));
}

TEST(TranslationList, GroupsAreTheJapaneseLinesOfABlockCountedFromZero) {
    TranslationList list;
    // Only lines that hold Japanese take a number, so the English explanations between them are
    // skipped. The line " 3." is left over from the sense numbering and takes none either, which
    // is why the last line is group 3 and not 4.
    list.AddBlock("time",
                  "time //taɪm// <n>\n"
                  "1. 時, 時間\n"
                  "division of the day: particular moment or hour\n"
                  "2. 時間, 時, ひととき\n"
                  "experience\n"
                  "3. 時代 2.\n"
                  " 3.\n"
                  "extended period of time\n"
                  "4. 活性化する (かっせいかする, kasseika suru), 度\n");
    EXPECT_EQ(Group(list, "time", "時"), 0);
    EXPECT_EQ(Group(list, "time", "時間"), 0);  // the first group that has it
    EXPECT_EQ(Group(list, "time", "ひととき"), 1);
    EXPECT_EQ(Group(list, "time", "時代"), 2);  // without the numbering of senses
    // Notes in parentheses go before the split, so their commas split nothing.
    EXPECT_EQ(Group(list, "time", "活性化する"), 3);
    EXPECT_EQ(Group(list, "time", "度"), 3);
    EXPECT_EQ(Group(list, "Time", "時代"), 2);  // English in any case
    EXPECT_EQ(Group(list, "time", "時刻"), -1);
    EXPECT_EQ(Group(list, "hour", "時"), -1);
    // 時 and 時間 stand in two groups but count once each: 時, 時間, ひととき, 時代, 活性化する and 度 make six
    // pairs.
    EXPECT_EQ(list.PairCount(), 6u);
}

TEST(TranslationList, EveryBlockCountsFromZeroAndTheBestGroupIsKept) {
    TranslationList list;
    // The second block for the same word starts again at zero, so 歩く is group 1, not 3. 散歩 is
    // group 1 in the first block and 2 in the second, and the lower number stays.
    list.AddBlock("walk", "walk <n>\n1. 四球\n2. 散歩\n");
    list.AddBlock("walk", "walk <v>\n1. 四球\n2. 歩く\n3. 散歩\n");
    list.AddBlock("stroll", "stroll <n>\n散歩\n");
    EXPECT_EQ(Group(list, "walk", "歩く"), 1);
    EXPECT_EQ(Group(list, "walk", "散歩"), 1);
    EXPECT_EQ(Group(list, "walk", "四球"), 0);
    // How many English words translate to a headword: each English word once.
    EXPECT_EQ(list.EnglishCount(ToEuc("散歩")), 2u);
    // Both blocks that give 四球 belong to "walk", so it counts one English word, not two blocks.
    EXPECT_EQ(list.EnglishCount(ToEuc("四球")), 1u);
    EXPECT_EQ(list.EnglishCount(ToEuc("水")), 0u);
}

TEST(TranslationList, TheHeadwordLineAndLinesWithoutJapaneseAreNoGroups) {
    TranslationList list;
    // "H₂O" and "pétanque" are not Japanese; the headword line is never a group.
    list.AddBlock("water", "water 水 <n>\nclear liquid H₂O\nlike pétanque\n水, みず\n");
    EXPECT_EQ(Group(list, "water", "水"), 0);
    EXPECT_EQ(Group(list, "water", "みず"), 0);
    EXPECT_EQ(list.PairCount(), 2u);
}

TEST(TranslationList, ATranslationEucJpLacksIsLeftOut) {
    TranslationList list;
    // The group belongs to the line, so dropping the translations on either side of 吉 leaves its
    // number at 0.
    list.AddBlock("x", "x <n>\nヷ, 吉, 𠮷\n");  // U+30F7 and U+20BB7 are not in EUC-JP
    EXPECT_EQ(Group(list, "x", "吉"), 0);
    EXPECT_EQ(list.PairCount(), 1u);
}

// Writes dictd file pairs into a temporary device folder, so that Load and MakeDict run on real
// files. WriteList lays the texts end to end and notes in the index where each one lies.
class TranslationFilesTest : public ::testing::Test {
protected:
    // Writes NAME.index and NAME.dict.dz (gzip) holding the blocks, in order; returns the index path.
    std::string WriteList(const std::string& name, const std::vector<std::pair<std::string, std::string>>& blocks,
                          bool compressed = true) {
        std::string dict;
        std::ostringstream index;
        for (const auto& [headword, block] : blocks) {
            // The offset is the size of the text so far, so this line must come before the block
            // is appended. Both numbers count bytes, not characters: "water <n>\n水\n" is 14 bytes,
            // written as "O", and a block after it would start at offset "O".
            index << headword << "\t" << Base64(dict.size()) << "\t" << Base64(block.size()) << "\n";
            dict += block;
        }
        const std::string base = (device.Root() / name).string();
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before a test loads it.
        std::ofstream(base + ".index", std::ios::binary) << index.str();
        if (compressed) {
            gzFile file = gzopen((base + ".dict.dz").c_str(), "wb");
            EXPECT_NE(file, nullptr);
            EXPECT_EQ(gzwrite(file, dict.data(), static_cast<unsigned>(dict.size())), static_cast<int>(dict.size()));
            gzclose(file);
        } else {
            std::ofstream(base + ".dict", std::ios::binary) << dict;
        }
        return base + ".index";
    }

    // Writes a number in base 64 with the most significant digit first, as dictd indexes do. This
    // is not the byte encoding of the same name: there is no padding. 100 is 1 * 64 + 36 and gives
    // "Bk".
    static std::string Base64(std::size_t value) {
        static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string text;
        // The loop runs at least once, so that zero, the offset of the first block, gives "A" and
        // not an empty field.
        do {
            text.insert(text.begin(), digits[value % 64]);
            value /= 64;
        } while (value > 0);
        return text;
    }

    WordsDevice device;
};

TEST_F(TranslationFilesTest, ReadsTheIndexAndTheCompressedText) {
    // Enough text that offsets take several base-64 digits.
    std::vector<std::pair<std::string, std::string>> blocks = {
        {"00databaseinfo", "This is 水 but not a block\n"},
        {"book", "book <n>\n1. 本, 書籍\ncollection of sheets\n"},
    };
    // These blocks take 5590 bytes and the two before them 73, so "water" starts at 5663, which is
    // "BYf" in the index.
    for (int i = 0; i < 300; ++i) {
        blocks.push_back({"word" + std::to_string(i), "word" + std::to_string(i) + " <n>\n言葉\n"});
    }
    blocks.push_back({"water", "water <n>\n水\n"});
    TranslationList list;
    std::string error;
    ASSERT_TRUE(list.Load(WriteList("eng-jpn", blocks), error)) << error;
    EXPECT_EQ(Group(list, "book", "書籍"), 0);
    EXPECT_EQ(Group(list, "water", "水"), 0);
    EXPECT_EQ(Group(list, "00databaseinfo", "水"), -1);
    EXPECT_EQ(list.EnglishCount(ToEuc("言葉")), 300u);
}

TEST_F(TranslationFilesTest, AnUncompressedTextBesideTheIndexIsReadToo) {
    TranslationList list;
    std::string error;
    // Only plain.dict exists here, so Load has to go on to it when there is no .dict.dz.
    ASSERT_TRUE(list.Load(WriteList("plain", {{"water", "water <n>\n水\n"}}, false), error)) << error;
    EXPECT_EQ(Group(list, "water", "水"), 0);
}

TEST_F(TranslationFilesTest, BadFilesAreReportedByPathAndLine) {
    TranslationList list;
    std::string error;
    EXPECT_FALSE(list.Load((device.Root() / "absent.index").string(), error));
    EXPECT_NE(error.find("absent.index: cannot open"), std::string::npos) << error;

    // Starts from a good pair of files and spoils it step by step; each step leaves the state the
    // next one needs.
    const std::string index = WriteList("bad", {{"water", "water <n>\n水\n"}});
    std::ofstream(index, std::ios::app) << "tea\tA\n";  // no length
    EXPECT_FALSE(list.Load(index, error));
    EXPECT_NE(error.find("bad.index:2: not"), std::string::npos) << error;

    std::ofstream(index, std::ios::trunc) << "water\tA\tZZ\n";  // past the end of the text
    EXPECT_FALSE(list.Load(index, error));
    EXPECT_NE(error.find("bad.index:1:"), std::string::npos) << error;

    // With neither form of the text left, the message names the compressed one.
    std::filesystem::remove(device.Root() / "bad.dict.dz");
    EXPECT_FALSE(list.Load(index, error));
    EXPECT_NE(error.find("bad.dict.dz: cannot read"), std::string::npos) << error;
}

TEST_F(TranslationFilesTest, TheToolRanksWithTheListItIsGiven) {
    const std::string input = (device.Root() / "edict.txt").string();
    std::ofstream(input, std::ios::binary) << ToEuc("学校 [がっこう] /(n) school/(P)/\n群れ [むれ] /(n) school/(P)/\n");
    const std::string prefix = (device.Root() / "out").string();
    // The headword of the first entry the English search finds for "school".
    auto first = [&](const MakeDictOptions& options) {
        std::ostringstream log;
        std::ostringstream errors;
        EXPECT_EQ(MakeDict(input, prefix, options, log, errors), 0) << errors.str();
        // Opened anew on each call, because MakeDict has just written both files under the same
        // prefix.
        CEdictSearch search(u"\\out.idx", u"\\out.dic");
        WordResult results[4];
        // Goes in as the room in results and comes back as the number of entries found.
        int count = 4;
        char term[] = "school";
        EXPECT_TRUE(search.Search(term, results, &count, SF_FOLD_CASE | SF_EXACT));
        EXPECT_EQ(count, 2);
        // lineStart is a byte offset into the .dic file, so the file is read as binary. The
        // headword runs from there to the first space and is still EUC-JP until converted.
        std::ifstream text(prefix + ".dic", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
        return ToUtf8FromEuc(
            bytes.substr(results[0].lineStart, bytes.find(' ', results[0].lineStart) - results[0].lineStart));
    };
    // Alike without a list, so in index order: the key text of 群れ ends first.
    EXPECT_EQ(first(MakeDictOptions{}), "群れ");
    MakeDictOptions options;
    options.translations = WriteList("eng-jpn", {{"school", "school <n>\n1. 群れ, 学校\n2. 学校\n"}});
    EXPECT_EQ(first(options), "学校");

    // A list that cannot be read fails the whole run with status 1; the tool does not fall back to
    // ranking without it. The message is the one from Load with the tool's name in front.
    options.translations = (device.Root() / "absent.index").string();
    std::ostringstream log;
    std::ostringstream errors;
    EXPECT_EQ(MakeDict(input, prefix, options, log, errors), 1);
    EXPECT_NE(errors.str().find("nerika-mkdict: " + options.translations + ": cannot open"), std::string::npos)
        << errors.str();
}

}  // namespace
