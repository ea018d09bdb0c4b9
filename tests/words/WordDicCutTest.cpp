// Every reader of the word dictionary files, and the search over them, on files cut at every
// length: each read either gives what the whole file holds or fails, and nothing crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Windows.h"
#include "tests/support/WordsTestSupport.h"
#include "words/CEdictSearch.h"
#include "words/WordDicFile.h"
#include "words/WordDicReader.h"
#include "words/format/WordDicFormat.h"

using namespace wce;
using namespace wordfile;

namespace {

// Text positions: "\n" 0, "ab [x] /water/" 1-14, "cd /hot water/" 16-29.
const std::string kText = "\nab [x] /water/\ncd /hot water/\n";
// Cuts a tiny dictionary at each length from nothing to the whole file and holds the readers and
// the search to what is left. The fixture writes one intact dictionary and keeps its bytes; each
// step writes a shortened copy with Cut, opens it anew and compares with values worked out from
// those bytes. The index name, count and entries come first, then key text, line starts and lines,
// and last the search itself, with one of its two files cut at a time.
const std::vector<DWORD> kEntries = {MakeIndexEntry(1, true, 200), MakeIndexEntry(16, true, 150),
                                     MakeIndexEntry(8, false, 90), MakeIndexEntry(23, false, 80)};

class WordDicCutTest : public ::testing::Test {
protected:
    void SetUp() override {
        whole = WriteRawDictionary(device, "whole", kText, kEntries, "CUT TEST");
        wholeIndex = HostBytes(whole.index);
        wholeText = HostBytes(whole.text);
    }

    std::string HostBytes(const std::u16string& path) const {
        std::ifstream file(device.HostPath(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // A copy of a file cut to length bytes; its device path.
    std::u16string Cut(const std::string& bytes, std::size_t length, const char* name) const {
        const std::u16string path = u"\\Program Files\\Nerika\\" + FromUtf8(name);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the wait below.
        std::ofstream(device.HostPath(path), std::ios::binary | std::ios::trunc) << bytes.substr(0, length);
        wce::device::WaitForHostChanges();  // the layer reads the new file on the next open
        return path;
    }

    WordsDevice device;
    DicPaths whole;
    std::string wholeIndex;
    std::string wholeText;
};

TEST_F(WordDicCutTest, IndexNameAndEntryCount) {
    for (std::size_t length = 0; length <= wholeIndex.size(); ++length) {
        const std::u16string path = Cut(wholeIndex, length, "cut.idx");
        WCHAR name[kDicNameChars];
        // A mark that a failed read has to clear: the name must come out empty, not left as it
        // was.
        name[0] = 'x';
        const bool named = ReadIndexName(path.c_str(), name);
        EXPECT_EQ(named, length >= kIndexEntriesOffset) << length;
        EXPECT_EQ(ToUtf8(name), named ? "CUT TEST" : "") << length;

        WordDicFile index = OpenWordDicFile(path.c_str());
        ASSERT_TRUE(index) << length;
        DWORD count = 99;
        ASSERT_TRUE(GetIndexEntryCount(index.get(), &count)) << length;
        // The test on length keeps the unsigned subtraction from wrapping for a file shorter than
        // its header. With entries starting at 18 and taking 4 bytes, a cut at 25 leaves (25 - 18)
        // / 4 = 1.
        EXPECT_EQ(count, length < kIndexEntriesOffset ? 0 : (length - kIndexEntriesOffset) / kIndexEntrySize) << length;
    }
}

TEST_F(WordDicCutTest, EntriesOneAtATimeAndInABlock) {
    for (std::size_t length = 0; length <= wholeIndex.size(); ++length) {
        WordDicFile index = OpenWordDicFile(Cut(wholeIndex, length, "cut.idx").c_str());
        ASSERT_TRUE(index) << length;
        for (DWORD number = 0; number <= kEntries.size(); ++number) {
            // An entry is there once the next one could begin: entry 1 takes bytes 22 to 25 and
            // needs a length of 26.
            const bool there = IndexEntryOffset(number + 1) <= length;
            DWORD entry = 0xDEADBEEF;
            EXPECT_EQ(ReadIndexEntry(index.get(), number, &entry), there) << length << " " << number;
            EXPECT_EQ(entry, there ? kEntries[number] : 0xDEADBEEF) << length << " " << number;
        }
        for (DWORD first = 0; first < kEntries.size(); ++first) {
            const DWORD count = static_cast<DWORD>(kEntries.size()) - first;
            std::vector<DWORD> entries(count, 0xDEADBEEF);
            const bool there = IndexEntryOffset(first + count) <= length;
            EXPECT_EQ(ReadIndexEntries(index.get(), first, count, entries.data()), there) << length << " " << first;
            for (DWORD i = 0; i < count; ++i) {
                // Unlike the single read, which leaves its output alone on failure, a failed block
                // comes back as zeros throughout. With first 0 and a cut at 30, three entries are
                // still in the file, yet all four read as 0.
                EXPECT_EQ(entries[i], there ? kEntries[first + i] : 0u) << length << " " << first << " " << i;
            }
        }
    }
}

TEST_F(WordDicCutTest, KeyTextLineStartsAndLines) {
    for (std::size_t length = 0; length <= wholeText.size(); ++length) {
        WordDicFile text = OpenWordDicFile(Cut(wholeText, length, "cut.dic").c_str());
        ASSERT_TRUE(text) << length;
        for (DWORD entry : kEntries) {
            const std::size_t key = KeyFileOffset(entry);
            // Key text: what lies in the file, up to the length asked.
            BYTE bytes[8];
            DWORD read = 99;
            ASSERT_TRUE(ReadKeyText(text.get(), entry, bytes, sizeof bytes, &read)) << length;
            const std::size_t there = key < length ? std::min(sizeof bytes, length - key) : 0;
            EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), read), wholeText.substr(key, there)) << length;

            // The line start needs every byte before the key.
            const LONG whole = static_cast<LONG>(wholeText.rfind('\n', key - 1) + 1);
            // Even a cut exactly at the key, which leaves no byte of the key itself, still gives
            // the start.
            EXPECT_EQ(FindLineStart(text.get(), static_cast<DWORD>(key)), key <= length ? whole : -1)
                << length << " " << key;

            // A line reads as far as the file has it, and an empty rest as a failure.
            char line[64];
            const int consumed = ReadLine(text.get(), static_cast<DWORD>(whole), line, sizeof line);
            const std::size_t end = wholeText.find('\n', static_cast<std::size_t>(whole));
            // The max keeps the length from going negative when the cut falls before the line. For
            // the line at 18, whose feed is at 32, a cut at 10 gives an empty string and one at 20
            // gives cd. Cuts at 32 and 33 both give the full 14 bytes, but ReadLine returns 14 for
            // the first and 15 for the second.
            const std::size_t kept = std::min(end, std::max(length, static_cast<std::size_t>(whole)));
            const std::string expected = wholeText.substr(static_cast<std::size_t>(whole), kept - whole);
            const int lineEnd = end < length ? 1 : 0;  // the line feed, when the file still has it
            EXPECT_EQ(consumed, expected.empty() ? 0 : static_cast<int>(expected.size()) + lineEnd)
                << length << " " << whole;
            EXPECT_EQ(std::string(line), expected) << length << " " << whole;
        }
    }
}

TEST_F(WordDicCutTest, SearchesOverCutFilesFindOnlyWholeLines) {
    for (const bool cutIndex : {true, false}) {
        const std::string& bytes = cutIndex ? wholeIndex : wholeText;
        for (std::size_t length = 0; length <= bytes.size(); ++length) {
            const std::u16string index = cutIndex ? Cut(bytes, length, "cut.idx") : whole.index;
            const std::u16string text = cutIndex ? whole.text : Cut(bytes, length, "cut.dic");
            for (const char* word : {"water", "ab", "cd", "hot water", "x"}) {
                std::string term = word;
                CEdictSearch search(index.c_str(), text.c_str());
                WordResult results[8];
                int count = 8;
                // A cut is no error to the search, even at length 0: it has to return true with
                // fewer results, and with no more than the two lines of the text.
                EXPECT_TRUE(search.Search(term.data(), results, &count, SF_FOLD_CASE)) << length << " " << word;
                EXPECT_LE(count, 2) << length << " " << word;
                for (int i = 0; i < count; ++i) {
                    // Only the starts of lines the whole text has.
                    const DWORD start = results[i].lineStart;
                    // kTextStart turns the text positions 1 and 16 into file offsets, the form
                    // lineStart has.
                    EXPECT_TRUE(start == kTextStart + 1 || start == kTextStart + 16) << length << " " << word;
                }
            }
        }
    }
}

}  // namespace
