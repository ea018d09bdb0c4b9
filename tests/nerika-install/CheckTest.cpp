// nerika-install check on a tiny device built here: word dictionary, kanji files and fonts. A good
// device passes; each damage is reported on a line naming the damaged file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/CRegistryKey.h"
#include "core/Settings.h"
#include "kanji/format/KanjiDataLayout.h"
#include "kanji/format/KanjiFileBytes.h"
#include "kanji/format/KanjiIndexLayout.h"
#include "kanji/format/RadicalCellTable.h"
#include "kanji/format/RadicalListLayout.h"
#include "platform/Windows.h"
#include "tests/nerika-install/NerikaInstallRun.h"
#include "tests/support/TemporaryDeviceTest.h"
#include "tools/nerika-mkdict/EdictSource.h"
#include "tools/nerika-mkdict/MakeDict.h"
#include "tools/nerika-mkkanji/EucText.h"
#include "tools/nerika-mkkanji/MakeKanji.h"
#include "words/format/WordDicFormat.h"

using namespace wce;

namespace {

// Several entries are needed, because the unsorted-index damage reverses the index and must leave
// neighbours out of order.
const char kEdict[] =
    "水 [みず] /(n) water/(P)/\n"
    "火 [ひ] /(n) fire/flame/(P)/\n"
    "木 [き] /(n) tree/wood/(P)/\n"
    "本 [ほん] /(n) book/(P)/\n"
    "食べる [たべる] /(v1) to eat/(P)/\n"
    "泳ぐ [およぐ] /(v5g) to swim/(P)/\n"
    "学校 [がっこう] /(n) school/(P)/\n";

// Only three kanji are described, yet data.bin must still have all 6,355 records, as the summary
// test expects. The lines are UTF-8 here and are converted to EUC before they are written.
const char* const kKanjidic[] = {
    "一 306C S1 F2 イチ ひと.つ {one}",
    "上 3E65 S3 F35 ジョウ うえ あ.げる {above} {up}",
    "木 4C5A S4 F317 ボク き {tree} {wood}",
};
// A "$" line names an element and its stroke count; the line after it lists the kanji that contain
// it.
const char* const kRadkfile[] = {"$ 一 1", "一上", "$ 木 4", "木"};

// A 16 x 16 or 24 x 24 font of the codes 0x2121-0x2130 in one bitmap file.
std::string FontHeader(int size, const std::string& bitmapFile) {
    // Both box lines of the header share this text. The bad-header damage erases the line
    // "HBF_BITMAP_BOUNDING_BOX 16 16 0 -2" by its exact length, so a change of format here must be
    // made there too.
    const std::string box = std::to_string(size) + " " + std::to_string(size) + " 0 -2";
    return "HBF_START_FONT 1.1\nHBF_CODE_SCHEME JISX0208.1983\nFONT test\nSIZE " + std::to_string(size) +
           " 75 75\nHBF_BITMAP_BOUNDING_BOX " + box + "\nFONTBOUNDINGBOX " + box +
           "\nCHARS 16\nHBF_START_BYTE_2_RANGES 1\nHBF_BYTE_2_RANGE 0x21-0x7E\nHBF_END_BYTE_2_RANGES\n"
           "HBF_START_CODE_RANGES 1\nHBF_CODE_RANGE 0x2121-0x2130 " +
           bitmapFile + " 0\nHBF_END_CODE_RANGES\nHBF_END_FONT\n";
}

// Must agree with CHARS and the code range in FontHeader: 0x2121 to 0x2130 is 16 codes.
constexpr int kFontGlyphs = 16;

// SetUp builds a good device once per test and keeps a copy of its files, so a test can damage one
// file after another and go back to the good state without a rebuild.
class CheckTest : public TemporaryDeviceTest {
protected:
    void SetUp() override {
        ASSERT_EQ(RunNerikaInstall(Root(), {"init"}).status, 0);
        BuildDictionary();
        BuildKanjiFiles();
        WriteHostFile(Data("newknj16.hbf"), FontHeader(16, "newknj16.bin"));
        // A row of 16 pixels takes 2 bytes, so the file has 16 x 2 x 16 = 512 bytes, the size the
        // long-bitmap message expects.
        WriteHostFile(Data("newknj16.bin"), std::string(kFontGlyphs * 2 * 16, '\x55'));
        WriteHostFile(Data("newknj24.hbf"), FontHeader(24, "newknj24.bin"));
        // A row of 24 pixels takes 3 bytes: 16 x 3 x 24 = 1,152 bytes.
        WriteHostFile(Data("newknj24.bin"), std::string(kFontGlyphs * 3 * 24, '\x55'));
        // Comes last so that the copy includes everything the steps above wrote. Undoing the
        // registry damage relies on this too: the final check passes only if Restore brings the
        // deleted value back.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Root())) {
            if (entry.is_regular_file())
                m_pristine[entry.path()] = ReadHostFile(entry.path());
        }
    }

    std::filesystem::path Data(const std::string& name) const { return Root() / "Program Files" / "Nerika" / name; }

    // Puts every file back as the good device had it.
    void Restore() const {
        // Writing each file anew also brings back removed ones. A file that was not in the copy
        // would stay, so a damage should only change or remove existing files.
        for (const auto& [path, bytes] : m_pristine)
            WriteHostFile(path, bytes);
    }

    std::string Read(const std::string& name) const { return ReadHostFile(Data(name)); }
    void Write(const std::string& name, const std::string& bytes) const { WriteHostFile(Data(name), bytes); }

    ToolRun Check() const { return RunNerikaInstall(Root(), {"check"}); }

private:
    void BuildDictionary() const {
        EdictSource source;
        std::string error;
        ASSERT_TRUE(ParseEdictText(kEdict, true, "tiny", source, error)) << error;
        std::vector<DicPartSummary> parts;
        // The leading :: is needed, because the member function of the same name would otherwise
        // hide the global one.
        ASSERT_TRUE(::BuildDictionary(source, Data("tiny").string(), "TINY", nullptr, parts, error)) << error;
        // Registers the dictionary on the device. The command takes device paths with backslashes,
        // while the builder above wrote to the host path of the same folder.
        const ToolRun run = RunNerikaInstall(
            Root(), {"dictionary", "\\Program Files\\Nerika\\tiny.dic", "\\Program Files\\Nerika\\tiny.idx"});
        ASSERT_EQ(run.status, 0) << run.output;
    }

    void BuildKanjiFiles() const {
        MakeKanjiOptions options;
        // The sources lie in a host folder of their own; only the finished files go to the
        // device's data folder.
        options.kanjidic = (HostFolder("sources") / "kanjidic").string();
        options.radkfile = (HostFolder("sources") / "radkfile").string();
        options.outputFolder = Data("").string();
        std::string kanjidic;
        for (const char* line : kKanjidic)
            kanjidic += Utf8ToEuc(line) + "\n";
        std::string radkfile;
        for (const char* line : kRadkfile)
            radkfile += Utf8ToEuc(line) + "\n";
        // Both sources must be on disk before MakeKanjiFiles runs, since it gets only their paths.
        WriteHostFile(options.kanjidic, kanjidic);
        WriteHostFile(options.radkfile, radkfile);
        std::ostringstream messages;
        ASSERT_EQ(MakeKanjiFiles(options, messages), 0) << messages.str();
    }

    // Maps each host path to the file's bytes, filled at the end of SetUp and only read after
    // that.
    std::map<std::filesystem::path, std::string> m_pristine;
};

// The problem lines of a check's output.
std::vector<std::string> ProblemLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // The colon after "check" sets problem lines apart from the summaries "check passed" and
        // "check found". Searching backwards from position 0 matches only at the start of the
        // line.
        if (line.rfind("nerika-install: check: ", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

// Stores the low byte first: 0x01020304 becomes 04 03 02 01. The four bytes must already exist, as
// the string is not extended.
void PutU32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
}

}  // namespace

TEST_F(CheckTest, AGoodDevicePassesWithASummary) {
    const ToolRun run = Check();
    EXPECT_EQ(run.status, 0) << run.output;
    // One dictionary and two fonts are what SetUp installed, so a change there has to be followed
    // here.
    EXPECT_NE(run.output.find("nerika-install: check passed: 1 word dictionary ("), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("data.bin 6,355 records"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("2 fonts"), std::string::npos) << run.output;
    EXPECT_TRUE(ProblemLines(run.output).empty()) << run.output;
}

TEST_F(CheckTest, EachDamageIsReportedWithItsFileNamed) {
    struct Damage {
        const char* what;
        // Runs only after Restore, so each one reads the good files and not what an earlier damage
        // left.
        std::function<void()> apply;
        const char* file;     // every problem line names it
        std::string message;  // one of them says this
    };
    // The entry counts are taken before any damage, because the expected messages are built along
    // with the table.
    const std::size_t wordEntries =
        (Read("tiny.idx").size() - wordfile::kIndexEntriesOffset) / wordfile::kIndexEntrySize;
    const std::size_t readingEntries =
        (Read("reading.bin").size() - kanjifile::kKanjiFileHeaderSize) / kanjifile::kIndexEntrySize;
    // The records end at 10 x 6,355 bytes plus the 2-byte header, which is the 63,552 of the
    // message below. A cut 4 bytes later keeps all records but loses nearly all their strings.
    const std::size_t recordsEnd = kanjifile::KanjiFileOffset(kanjifile::kKanjiRecordSize * kanjifile::kKanjiCount);
    const Damage damages[] = {
        {"index size not 18 + 4n", [&] { Write("tiny.idx", Read("tiny.idx") + "x"); }, "tiny.idx",
         "is not 18 + 4n: the last entry has only 1 of its 4 bytes"},
        {"an entry past the text",
         [&] {
             std::string index = Read("tiny.idx");
             // Only the last entry changes. The size of the text is the first offset past its end,
             // the smallest value that must be reported.
             PutU32(index, index.size() - wordfile::kIndexEntrySize,
                    static_cast<std::uint32_t>(Read("tiny.dic").size()));
             Write("tiny.idx", index);
         },
         "tiny.idx", "1 of " + std::to_string(wordEntries) + " index entries point past the text of tiny.dic"},
        {"a text without line ends",
         [&] {
             std::string text = Read("tiny.dic");
             // Swapping line ends for spaces keeps the length, so the index entries still point
             // inside the text and only the missing line ends are wrong.
             std::replace(text.begin(), text.end(), '\n', ' ');
             Write("tiny.dic", text);
         },
         "tiny.dic", "are the line ends missing?"},
        {"an unsorted index",
         [&] {
             std::string index = Read("tiny.idx");
             std::string entries = index.substr(wordfile::kIndexEntriesOffset);
             std::string reversed;
             // Reverses the order of whole entries and leaves the bytes within each alone, so
             // every offset stays valid and just the sorting is broken.
             for (std::size_t at = entries.size(); at >= wordfile::kIndexEntrySize; at -= wordfile::kIndexEntrySize) {
                 reversed += entries.substr(at - wordfile::kIndexEntrySize, wordfile::kIndexEntrySize);
             }
             Write("tiny.idx", index.substr(0, wordfile::kIndexEntriesOffset) + reversed);
         },
         "tiny.idx", "sampled neighbour entries are out of order"},
        {"a wrong tag", [&] { Write("tiny.dic", "XX" + Read("tiny.dic").substr(2)); }, "tiny.dic",
         "tag 0x5858, not 0xDE8C"},
        {"a missing dictionary file", [&] { std::filesystem::remove(Data("tiny.idx")); }, "tiny.idx", "missing"},
        {"data.bin cut inside its records", [&] { Write("data.bin", Read("data.bin").substr(0, 1000)); }, "data.bin",
         "1,000 bytes, too short for 6,355 records (63,552 bytes)"},
        {"data.bin cut inside its strings", [&] { Write("data.bin", Read("data.bin").substr(0, recordsEnd + 4)); },
         "data.bin", "records have strings that run past the end of the file"},
        {"a reading.bin entry outside data.bin",
         [&] {
             std::string index = Read("reading.bin");
             const std::size_t target = kanjifile::kKanjiFileHeaderSize + kanjifile::kIndexEntryTargetOffset;
             // Overwrites the three target bytes of the first entry with a position beyond the
             // strings. Its record stays valid, hence "1 of" and "entry 0" in the message.
             index[target] = index[target + 1] = '\xFF';
             index[target + 2] = '\x07';
             Write("reading.bin", index);
         },
         "reading.bin",
         "1 of " + std::to_string(readingEntries) + " entries point outside the strings of data.bin (first: entry 0"},
        {"a meaning.bin entry of no record",
         [&] {
             std::string index = Read("meaning.bin");
             // Changes one byte of the first entry, so that its record position no longer falls on
             // the start of a record.
             index[kanjifile::kKanjiFileHeaderSize] = 3;
             Write("meaning.bin", index);
         },
         "meaning.bin", "entries name no record of data.bin"},
        {"radical.bin cut inside its lists",
         [&] {
             // The entry table stays complete and one byte of the lists remains, so the fault lies
             // in the lists and not in the table.
             const std::size_t entries =
                 kanjifile::KanjiFileOffset(kanjifile::kRadicalEntrySize * kanjifile::kRadicalCount);
             Write("radical.bin", Read("radical.bin").substr(0, entries + 1));
         },
         "radical.bin", "radical lists run past the end of the file"},
        {"stroke.bin cut inside its lists",
         [&] { Write("stroke.bin", Read("stroke.bin").substr(0, Read("stroke.bin").size() - 1)); }, "stroke.bin",
         "stroke-count lists run past the end of the file"},
        {"bushu.bin of the wrong size", [&] { Write("bushu.bin", Read("bushu.bin") + "x"); }, "bushu.bin",
         "6,358 bytes, not 6,357 (one byte per kanji)"},
        {"a bad HBF header",
         [&] {
             std::string header = Read("newknj16.hbf");
             // Removes the line with its newline, so the reader meets the next keyword where this
             // one is expected.
             header.erase(header.find("HBF_BITMAP_BOUNDING_BOX"),
                          std::string("HBF_BITMAP_BOUNDING_BOX 16 16 0 -2\n").size());
             Write("newknj16.hbf", header);
         },
         "newknj16.hbf", "the header is not valid: HBF_BITMAP_BOUNDING_BOX expected"},
        {"a short bitmap file", [&] { Write("newknj24.bin", Read("newknj24.bin").substr(1)); }, "newknj24.bin",
         "newknj24.hbf: the header is not valid: bitmap file '\\Program Files\\Nerika\\newknj24.bin' is too short"},
        {"a long bitmap file", [&] { Write("newknj16.bin", Read("newknj16.bin") + "x"); }, "newknj16.bin",
         "newknj16.bin: 513 bytes, but the code ranges of \\Program Files\\Nerika\\newknj16.hbf need 512"},
        {"a missing font", [&] { std::filesystem::remove(Data("newknj24.hbf")); }, "newknj24.hbf",
         "the large font (value \"LgFont\", default newknj24.hbf): in none of the search folders"},
        {"a subkey without its enabled value",
         [&] {
             CRegistryKey key;
             // Subkey 1 is the dictionary that SetUp registered. This damage touches no data file,
             // so its problem line is recognised by the text "registry Dics" in place of a file
             // name.
             ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, (std::u16string(kSettingsKey) + u"\\Dics\\1").c_str()));
             ASSERT_EQ(RegDeleteValue(key.Get(), u"enabled"), ERROR_SUCCESS);
         },
         "registry Dics", "registry Dics\\1: lacks a binary value \"enabled\"; the dictionary set ignores this subkey"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // Starts each case from the good device, so damages do not add up and each message has a
        // single cause.
        Restore();
        damage.apply();
        const ToolRun run = Check();
        EXPECT_EQ(run.status, 1) << run.output;
        const std::vector<std::string> problems = ProblemLines(run.output);
        // Stops before the loop below, which would pass without checking anything if there were no
        // problem lines.
        ASSERT_FALSE(problems.empty()) << run.output;
        // Every problem line must name the damaged file, so a damage that also raises complaints
        // about other files alone fails here.
        for (const std::string& line : problems)
            EXPECT_NE(line.find(damage.file), std::string::npos) << line;
        EXPECT_NE(run.output.find(damage.message), std::string::npos) << run.output;
        // The total in the summary must equal the number of problem lines. The text stops at
        // "problem", so it fits both one and several.
        EXPECT_NE(run.output.find("nerika-install: check found " + std::to_string(problems.size()) + " problem"),
                  std::string::npos)
            << run.output;
    }
    Restore();
    // Passing again shows that the failures came from the damages and that Restore undoes them
    // all.
    EXPECT_EQ(Check().status, 0) << "the damages were undone";
}

// Runs only the check command on the installed device, without the fixture that builds a tiny one.
TEST(RealDeviceCheckTest, TheInstalledDataPasses) {
    const char* root = std::getenv("NERIKA_REAL_DEVICE");
    // A variable that is set but empty also skips the test.
    if (root == nullptr || *root == 0)
        GTEST_SKIP() << "NERIKA_REAL_DEVICE is not set (scripts/build-data fills one)";
    const ToolRun run = RunNerikaInstall(root, {"check"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("check passed"), std::string::npos) << run.output;
}
