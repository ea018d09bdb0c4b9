/*
 * Builds a small set of kanji data files for tests out of the UTF-8 lines below. KanjiDevice
 * prepares the folders, writes the lines as EUC-JP source files under its root and runs
 * MakeKanjiFiles on them in-process. KanjiFilesTest does this before each test, and the free
 * functions convert text, paths and JIS codes for the checks.
 */
#include "tests/support/KanjiFixture.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "core/SearchFolders.h"
#include "tools/nerika-mkkanji/EucText.h"
#include "tools/nerika-mkkanji/MakeKanji.h"

const char* const kFixtureKanjidic[] = {
    "# KANJIDIC fixture",
    "一 306C U4e00 B1 G1 S1 F2 イチ ひと- ひと.つ {one}",
    "上 3E65 U4e0a B1 S3 F35 ジョウ ショウ うえ あ.げる -あ.げる あ.がる T1 かみ {above} {up}",
    "挙 3573 B64 S10 F1016 キョ あ.げる {raise} {plan}",
    "赤 4056 B155 S7 F591 セキ シャク あか あか.い {red}",
    "花 3256 B140 S7 F578 カ ケ はな {flower}",
    "紅 3948 B120 S9 F1337 コウ ク べに くれない {crimson} {red} {red flower}",
    "杏 3049 B75 S7 キョウ アン あんず {apricot}",
    "李 4D7B B75 S7 リ すもも {plum}",
    "行 3954 B144 S6 F20 コウ ギョウ い.く おこな.う {go}",
    "往 317D B60 S8 F1162 オウ い.く {going}",
    "出 3D50 B17 S5 F13 シュツ で.る {go out}",
    "去 356E B28 S5 F562 キョ コ さ.る {go/leave}",
    "日 467C U65e5 B72 G1 S4 F1 ニチ ジツ ひ -び -か T1 あ あき {day} {sun} {Japan} {counter for days}",
    "木 4C5A B75 S4 F317 ボク モク き こ- {tree} {wood}",
    "口 387D B30 S3 F284 コウ ク くち {mouth}",
    "品 494A B30 S9 F308 ヒン ホン しな {goods}",
    "困 3A24 B31 S7 F617 コン こま.る {quandary} {become distressed}",
    "呆 4A72 B30 S7 ホウ ボウ あき.れる {amazed}",
    "林 4E53 B75 S8 F200 リン はやし {grove}",
    "森 3F39 B75 S12 F609 シン もり {forest}",
    "込 397E B162 S5 F1000 こ.む {crowded}",
    "近 3661 B162 S7 F63 キン ちか.い {near}",
    "亜 3021 B7 S7 F1509 ア つ.ぐ {Asia}",
    "熙 7426 B86 S15 キ ひろ.い {bright}",
};
const std::size_t kFixtureKanjidicCount = std::size(kFixtureKanjidic);

// A "$" line names a radical and its stroke count, and the line after it lists the kanji that
// contain it. 困, 呆 and 杏 stand under both 口 and 木, so a search by two radicals has something to
// find.
const char* const kFixtureRadkfile[] = {
    "# RADKFILE fixture", "$ 一 1", "一上亜", "$ 口 3", "口品困呆杏", "$ 込 3 6134", "込近", "$ 木 4",
    "木林森困呆杏李",     "$ 日 4", "日",
};
const std::size_t kFixtureRadkfileCount = std::size(kFixtureRadkfile);

std::string Euc(const std::string& utf8) {
    return Utf8ToEuc(utf8);
}

std::string Utf8Of(const std::string& euc) {
    return EucToUtf8(euc);
}

// Widens the name byte by byte, so it must be plain ASCII.
std::u16string DataPath(const char* name) {
    std::u16string path = u"\\Program Files\\Nerika\\";
    for (const char* c = name; *c; ++c)
        path += static_cast<char16_t>(*c);
    return path;
}

int KanjiNumberOf(wce::WORD code) {
    // Records run over every JIS X 0208 kanji: 94 cells a row, row 0x4F ends at 4F53.
    const int row = code >> 8;
    // Cells start at 0x21. Code 3021 gives number 1, and 306C gives 0x6C - 0x21 + 1 = 76. Rows
    // after 0x4F lose the 43 cells that row leaves empty: 5021 gives 32 * 94 - 43 + 1 = 2966,
    // right after 4F53 with 2965. The code must be that of a kanji, as nothing checks it.
    const int cell = code & 0xFF;
    const int rowsBefore = row - 0x30;
    int index = rowsBefore * 94 + (cell - 0x21);
    if (row > 0x4F)
        index -= 0x7E - 0x53;
    return index + 1;
}

KanjiDevice::KanjiDevice() {
    std::filesystem::create_directories(DataFolder());
    BuildSearchFolders();
}

std::filesystem::path KanjiDevice::DataFolder() const {
    return Root() / "Program Files" / "Nerika";
}

std::filesystem::path KanjiDevice::WriteEucFile(const std::string& name, const std::vector<std::string>& lines) const {
    const std::filesystem::path path = Root() / name;
    // Binary mode keeps the EUC bytes and the line ends as written. The stream closes on return,
    // so the file is complete before the builder opens it.
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines)
        out << Euc(line) << '\n';
    return path;
}

// Both source files are overwritten on each call, so a test can build again with lines of its own.
// messages may be null.
int KanjiDevice::MakeKanji(const std::vector<std::string>& kanjidic, const std::vector<std::string>& radkfile,
                           std::string* messages) const {
    MakeKanjiOptions options;
    options.kanjidic = WriteEucFile("kanjidic", kanjidic).string();
    options.radkfile = WriteEucFile("radkfile", radkfile).string();
    options.outputFolder = DataFolder().string();
    std::ostringstream out;
    const int status = MakeKanjiFiles(options, out);
    if (messages)
        *messages = out.str();
    return status;
}

void KanjiFilesTest::SetUp() {
    // A failed build is fatal here, so the test body does not run on missing data, and the
    // builder's messages show why.
    ASSERT_EQ(m_device.MakeKanji(FixtureKanjidic(), FixtureRadkfile(), &m_messages), 0) << m_messages;
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<unsigned char> KanjiFilesTest::ReadDataFile(const char* name) const {
    std::ifstream in(m_device.DataFolder() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> KanjiFilesTest::FixtureKanjidic() {
    return {std::begin(kFixtureKanjidic), std::end(kFixtureKanjidic)};
}

std::vector<std::string> KanjiFilesTest::FixtureRadkfile() {
    return {std::begin(kFixtureRadkfile), std::end(kFixtureRadkfile)};
}
