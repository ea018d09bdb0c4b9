#pragma once
// A temporary device root whose data folder holds kanji files built by nerika-mkkanji from a few
// KANJIDIC and RADKFILE lines written here in UTF-8.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Types.h"
#include "tests/support/TemporaryDevice.h"

// The fixture's KANJIDIC lines (UTF-8): 一 as in the data-file example, and a few kanji whose
// readings and meanings the tests search for.
extern const char* const kFixtureKanjidic[];
extern const std::size_t kFixtureKanjidicCount;
extern const char* const kFixtureRadkfile[];
extern const std::size_t kFixtureRadkfileCount;

// A temporary device whose data folder exists and whose search folders are built.
class KanjiDevice : public TemporaryDevice {
public:
    KanjiDevice();

    // Host folder of "\Program Files\Nerika".
    std::filesystem::path DataFolder() const;
    // Writes UTF-8 lines as an EUC-JP file under the root; returns its host path.
    std::filesystem::path WriteEucFile(const std::string& name, const std::vector<std::string>& lines) const;
    // Runs the data builder into the data folder; returns its exit status and keeps its messages.
    int MakeKanji(const std::vector<std::string>& kanjidic, const std::vector<std::string>& radkfile,
                  std::string* messages = nullptr) const;
};

// A device holding the files built from the fixture lines.
class KanjiFilesTest : public ::testing::Test {
protected:
    void SetUp() override;

    std::vector<unsigned char> ReadDataFile(const char* name) const;
    static std::vector<std::string> FixtureKanjidic();
    static std::vector<std::string> FixtureRadkfile();

    KanjiDevice m_device;
    std::string m_messages;
};

// EUC-JP bytes of UTF-8 text, and back.
std::string Euc(const std::string& utf8);
std::string Utf8Of(const std::string& euc);
// Device path of a data file: "\Program Files\Nerika\" + name.
std::u16string DataPath(const char* name);
// Kanji number of a JIS code in the files (records run over every JIS X 0208 kanji).
int KanjiNumberOf(wce::WORD code);
