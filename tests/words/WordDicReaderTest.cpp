// The low-level readers: index name, entry count and entries, key text, line starts and lines.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "kanji/format/KanjiIndexLayout.h"
#include "platform/Windows.h"
#include "tests/support/WordsTestSupport.h"
#include "words/WordDicFile.h"
#include "words/WordDicReader.h"

using namespace wce;
using namespace wordfile;

namespace {

// Both dictionaries' layouts in one unit: the word file's constants keep to their namespace.
static_assert(wordfile::kIndexEntrySize == 4 && kanjifile::kIndexEntrySize == 5);

// Pins down what the low-level readers return on small files with known bytes, above all at the
// edges: short headers, half entries, the end of the text, missing line ends. The tests write a
// file with WriteRawDictionary or straight to the host folder, open it through its device path and
// check return value and output. Offsets into the text file count its two-byte tag, while
// positions in index entries start after it.
class WordDicReaderTest : public ::testing::Test {
protected:
    WordDicFile Open(const std::u16string& path) {
        WordDicFile file = OpenWordDicFile(path.c_str());
        EXPECT_TRUE(file) << ToUtf8(path);
        return file;
    }

    std::string Name(const std::string& field) {
        const DicPaths paths = WriteRawDictionary(device, "named", "", {}, field);
        WCHAR name[kDicNameChars];
        EXPECT_TRUE(ReadIndexName(paths.index.c_str(), name));
        return ToUtf8(name);
    }

    WordsDevice device;
};

TEST_F(WordDicReaderTest, IndexNameOfSixteenBytesIsShownWhole) {
    // Sixteen bytes fill the name field, leaving no terminator in the file for the reader to rely
    // on.
    EXPECT_EQ(Name("ABCDEFGHIJKLMNOP"), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(Name("EDICT 1/3"), "EDICT 1/3");
    EXPECT_EQ(Name("Caf\xE9"), "Caf\xC3\xA9");  // the default code page is Windows-1252
}

TEST_F(WordDicReaderTest, IndexNameFailsOnAShortOrMissingFile) {
    const std::filesystem::path host = device.Root() / "Program Files" / "Nerika" / "short.idx";
    // The literal is split since A, B and C are hex digits and would otherwise be taken into the
    // \xDE escape. The five bytes are a tag and a name too short for its field.
    std::ofstream(host, std::ios::binary) << std::string(
        "\x8C\xDE"
        "ABC",
        5);
    WCHAR name[kDicNameChars];
    EXPECT_FALSE(ReadIndexName(u"\\Program Files\\Nerika\\short.idx", name));
    EXPECT_FALSE(ReadIndexName(u"\\Program Files\\Nerika\\absent.idx", name));
}

TEST_F(WordDicReaderTest, EntryCountRoundsDownAndIsZeroForAHeaderAlone) {
    struct Case {
        std::size_t size;
        DWORD count;
    };
    // Sizes around the 18-byte header: 21 leaves three bytes, less than one entry, 22 leaves
    // exactly one entry, and 41 leaves 23 bytes, which is five entries and a rest of three.
    for (const Case c : {Case{10, 0}, Case{18, 0}, Case{21, 0}, Case{22, 1}, Case{18 + 4 * 5 + 3, 5}}) {
        std::ofstream(device.Root() / "Program Files" / "Nerika" / "sized.idx", std::ios::binary | std::ios::trunc)
            << std::string(c.size, '\x01');
        device::WaitForHostChanges();  // rewritten in place outside the layer
        WordDicFile index = Open(u"\\Program Files\\Nerika\\sized.idx");
        DWORD count = 99;
        ASSERT_TRUE(GetIndexEntryCount(index.get(), &count));
        EXPECT_EQ(count, c.count) << c.size;
    }
}

TEST_F(WordDicReaderTest, EntriesAreLittleEndianAndAPartialLastOneFails) {
    const DicPaths paths = WriteRawDictionary(device, "d", "abc\n", {0x12345678, MakeIndexEntry(2, true, 200)});
    std::ofstream(device.HostPath(paths.index), std::ios::binary | std::ios::app) << "\x01\x02";
    WordDicFile index = Open(paths.index);
    DWORD entry = 0;
    ASSERT_TRUE(ReadIndexEntry(index.get(), 0, &entry));
    EXPECT_EQ(entry, 0x12345678u);
    ASSERT_TRUE(ReadIndexEntry(index.get(), 1, &entry));
    EXPECT_EQ(IndexEntryKeyPosition(entry), 2u);
    EXPECT_TRUE(IndexEntryIsStart(entry));
    EXPECT_EQ(IndexEntryPriority(entry), 200);
    EXPECT_FALSE(ReadIndexEntry(index.get(), 2, &entry));
}

TEST_F(WordDicReaderTest, KeyTextIsReadAfterTheTagUpToTheEndOfTheText) {
    const DicPaths paths = WriteRawDictionary(device, "d", "water\n", {});
    WordDicFile text = Open(paths.text);
    BYTE key[8] = {};
    DWORD read = 0;
    ASSERT_TRUE(ReadKeyText(text.get(), MakeIndexEntry(1, false, 0), key, 4, &read));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(key), read), "ater");
    // Position 3 is file offset 5. Five bytes are asked for and three are left, which still
    // succeeds, so callers must go by read, not by the length they asked for.
    ASSERT_TRUE(ReadKeyText(text.get(), MakeIndexEntry(3, false, 0), key, 5, &read));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(key), read), "er\n");
}

TEST_F(WordDicReaderTest, LineStartIsFoundBackToTheLineFeed) {
    // File offsets: tag 0-1, "first\n" 2-7, "second line\n" 8-19.
    const DicPaths paths = WriteRawDictionary(device, "d", "first\nsecond line\n", {});
    WordDicFile text = Open(paths.text);
    EXPECT_EQ(FindLineStart(text.get(), 15), 8);
    EXPECT_EQ(FindLineStart(text.get(), 8), 8);  // a key at the start of its line
    // In the first line no line feed comes before the key: the line starts with the tag.
    EXPECT_EQ(FindLineStart(text.get(), 4), 0);
    EXPECT_EQ(FindLineStart(text.get(), 0), 0);
}

TEST_F(WordDicReaderTest, LineStartLooksBackAtMost300Bytes) {
    const std::string line = std::string(400, 'a') + "\n";
    const DicPaths paths = WriteRawDictionary(device, "d", "x\n" + line, {});
    WordDicFile text = Open(paths.text);
    // The tag takes offsets 0-1, and x with its feed 2-3. From 304 the start is exactly 300 back
    // and is found; from 354 it is out of reach, and the result is 354 - 300 = 54, a place inside
    // the line rather than a failure.
    const DWORD lineStart = 4;
    EXPECT_EQ(FindLineStart(text.get(), lineStart + 300), static_cast<LONG>(lineStart));
    EXPECT_EQ(FindLineStart(text.get(), lineStart + 350), static_cast<LONG>(lineStart + 50));
}

TEST_F(WordDicReaderTest, ReadLineReturnsTheLengthWithItsLineEnd) {
    // Offsets: tag 0-1, "ab\n" 2-4, "cd\r\n" 5-8, "\n" 9, "ef" 10-11 (no line end at the end).
    const DicPaths paths = WriteRawDictionary(device, "d", "ab\ncd\r\n\nef", {});
    WordDicFile text = Open(paths.text);
    struct Case {
        DWORD position;
        int consumed;
        const char* line;
    };
    // Both bytes of a CR LF count in the length but stay out of the line. The empty line at 9
    // returns 0, just like the end of the text at 12 and a position far past it, so 0 alone
    // doesn't tell them apart.
    const Case cases[] = {{2, 3, "ab"}, {5, 4, "cd"}, {9, 0, ""}, {10, 2, "ef"}, {12, 0, ""}, {500, 0, ""}};
    for (const Case& c : cases) {
        char buffer[32] = {};
        EXPECT_EQ(ReadLine(text.get(), c.position, buffer, sizeof buffer), c.consumed) << c.position;
        EXPECT_STREQ(buffer, c.line) << c.position;
    }
}

TEST_F(WordDicReaderTest, ReadLineCutsALongLineToItsBuffer) {
    const DicPaths paths = WriteRawDictionary(device, "d", "abcdefgh\n", {});
    WordDicFile text = Open(paths.text);
    // Room for four characters and the terminator. The return value is the 4 bytes kept, not the 9
    // of the line with its feed.
    char buffer[5];
    EXPECT_EQ(ReadLine(text.get(), 2, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "abcd");
}

TEST_F(WordDicReaderTest, ReadLineOfTheFirstLineIncludesTheTag) {
    const DicPaths paths = WriteRawDictionary(device, "d", "\xA4\xA2 /a/\n", {});
    WordDicFile text = Open(paths.text);
    char buffer[32];
    // FindLineStart gives 0 for a key in the first line, so a line read from there has the tag
    // before its headword.
    ASSERT_GT(ReadLine(text.get(), 0, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "\x8C\xDE\xA4\xA2 /a/");
}

}  // namespace
