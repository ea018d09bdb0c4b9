/*
 * Fills a temporary device root with what the program needs to start, by running the project's own
 * tools on a few lines of text held here. BuildTiny goes from an empty root through the installer,
 * the dictionary and kanji makers and the fonts to the first-run mark, while CopyReal copies an
 * existing registry and links the data folder. AddDictionary and ForgetFirstRun are for a device
 * that is already set up. The steps stop at the first failure and, except in ForgetFirstRun, hand
 * the reason back as text.
 */
#include "tests/support/ProgramDevice.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "core/Settings.h"
#include "platform/registry/Registry.h"
#include "tools/host/RunTool.h"
#include "tools/nerika-mkdict/EdictSource.h"
#include "tools/nerika-mkdict/MakeDict.h"
#include "tools/nerika-mkkanji/EucText.h"
#include "tools/nerika-mkkanji/MakeKanji.h"

namespace {

const char kEdict[] =
    "水 [みず] /(n) water/(P)/\n"
    "火 [ひ] /(n) fire/flame/(P)/\n"
    "木 [き] /(n) tree/wood/(P)/\n"
    "本 [ほん] /(n) book/(P)/\n"
    "食べる [たべる] /(v1) to eat/(P)/\n"
    "学校 [がっこう] /(n) school/(P)/\n";

// Of these four kanji only 水 and 木 also occur in kEdict, so a word such as 火 has no kanji entry to
// go with it.
const char* const kKanjidic[] = {
    "一 306C S1 F2 イチ ひと.つ {one}",
    "上 3E65 S3 F35 ジョウ うえ あ.げる {above} {up}",
    "木 4C5A S4 F317 ボク き {tree} {wood}",
    "水 3F65 S4 F223 スイ みず {water}",
};
// A "$" line names a radical and its stroke count, and the line after it lists the kanji that
// contain it: "一上" puts both under 一. The kanji used are the four of kKanjidic.
const char* const kRadkfile[] = {"$ 一 1", "一上", "$ 木 4", "木", "$ 水 4", "水"};

// The codes 0x2121 to 0x2130 are 0x30 - 0x21 + 1 = 16 glyphs. FontHeader spells out both the range
// and "CHARS 16", so they must change together with this number.
constexpr int kFontGlyphs = 16;

// A size x size font of the codes 0x2121-0x2130 in one bitmap file.
std::string FontHeader(int size, const std::string& bitmapFile) {
    const std::string box = std::to_string(size) + " " + std::to_string(size) + " 0 -2";
    return "HBF_START_FONT 1.1\nHBF_CODE_SCHEME JISX0208.1983\nFONT test\nSIZE " + std::to_string(size) +
           " 75 75\nHBF_BITMAP_BOUNDING_BOX " + box + "\nFONTBOUNDINGBOX " + box +
           "\nCHARS 16\nHBF_START_BYTE_2_RANGES 1\nHBF_BYTE_2_RANGE 0x21-0x7E\nHBF_END_BYTE_2_RANGES\n"
           "HBF_START_CODE_RANGES 1\nHBF_CODE_RANGE 0x2121-0x2130 " +
           bitmapFile + " 0\nHBF_END_CODE_RANGES\nHBF_END_FONT\n";
}

// Needs at least one argument, since the error text names the step by the first one. A nonzero
// exit status counts as failure, and the tool's output becomes the reason.
bool RunInstall(const std::filesystem::path& root, const std::vector<std::string>& arguments, std::string& error) {
    host::ToolCommand command{
        {std::string(NERIKA_BIN_DIR) + "/nerika-install", "--device", root.string()}, {}, host::ToolOutput::Merge};
    command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
    const host::ToolResult result = host::RunTool(command);
    if (result.exitStatus != 0) {
        error = "nerika-install " + arguments.front() + ": " + result.out + result.error;
        return false;
    }
    return true;
}

// Opens the settings key without creating it, so it has to come after the step that brings the key
// into the registry.
bool MarkFirstRunDone() {
    wce::HKEY key = nullptr;
    if (wce::RegOpenKeyEx(wce::HKEY_CURRENT_USER, kSettingsKey, 0, 0, &key) != wce::ERROR_SUCCESS) {
        return false;
    }
    const wce::BYTE done = 0;
    const bool written =
        wce::RegSetValueEx(key, u"firstrun", 0, wce::REG_BINARY, &done, sizeof done) == wce::ERROR_SUCCESS;
    wce::RegCloseKey(key);
    return written;
}

}  // namespace

bool ProgramDevice::AddDictionary(const std::string& name, const std::string& edict, std::string& error) const {
    EdictSource source;
    if (!ParseEdictText(edict, true, name, source, error)) {
        return false;
    }
    std::vector<DicPartSummary> parts;
    if (!BuildDictionary(source, (DataFolder() / name).string(), name, nullptr, parts, error)) {
        return false;
    }
    // The dictionary is written through the host path DataFolder(), but the installer takes device
    // paths to the same folder. For the name "extra" it gets \Program Files\Nerika\extra.dic and
    // extra.idx.
    const std::string folder = "\\Program Files\\Nerika\\";
    return RunInstall(Root(), {"dictionary", folder + name + ".dic", folder + name + ".idx"}, error);
}

bool ProgramDevice::ForgetFirstRun() const {
    wce::HKEY key = nullptr;
    if (wce::RegOpenKeyEx(wce::HKEY_CURRENT_USER, kSettingsKey, 0, 0, &key) != wce::ERROR_SUCCESS) {
        return false;
    }
    // Deleting a value that is not there is an error too, so a second call in a row returns false.
    const wce::LONG result = wce::RegDeleteValue(key, u"firstrun");
    wce::RegCloseKey(key);
    return result == wce::ERROR_SUCCESS;
}

bool ProgramDevice::BuildTiny(std::string& error) const {
    if (!RunInstall(Root(), {"init"}, error)) {
        return false;
    }
    EdictSource source;
    if (!ParseEdictText(kEdict, true, "tiny", source, error)) {
        return false;
    }
    std::vector<DicPartSummary> parts;
    if (!BuildDictionary(source, (DataFolder() / "tiny").string(), "TINY", nullptr, parts, error)) {
        return false;
    }
    if (!RunInstall(Root(), {"dictionary", "\\Program Files\\Nerika\\tiny.dic", "\\Program Files\\Nerika\\tiny.idx"},
                    error)) {
        return false;
    }
    // The source texts go into a host folder beside the device root, so only the finished files
    // land on the device.
    MakeKanjiOptions options;
    options.kanjidic = (HostFolder("sources") / "kanjidic").string();
    options.radkfile = (HostFolder("sources") / "radkfile").string();
    // The path ends in "Nerika" without a separator, so the slash is added to make it a folder
    // prefix.
    options.outputFolder = DataFolder().string() + "/";
    std::string kanjidic;
    for (const char* line : kKanjidic) {
        kanjidic += Utf8ToEuc(line) + "\n";
    }
    std::string radkfile;
    for (const char* line : kRadkfile) {
        radkfile += Utf8ToEuc(line) + "\n";
    }
    WriteHostFile(options.kanjidic, kanjidic);
    WriteHostFile(options.radkfile, radkfile);
    std::ostringstream messages;
    if (MakeKanjiFiles(options, messages) != 0) {
        error = "nerika-mkkanji: " + messages.str();
        return false;
    }
    WriteHostFile(DataFolder() / "newknj16.hbf", FontHeader(16, "newknj16.bin"));
    // At one bit per pixel a 16-pixel row takes 2 bytes, so a glyph has 2 * 16 = 32 bytes and the
    // file 512. The 24-pixel font below has 3 * 24 = 72 bytes a glyph, 1152 in all. The byte 0x55
    // sets every second pixel, which gives vertical stripes.
    WriteHostFile(DataFolder() / "newknj16.bin", std::string(kFontGlyphs * 2 * 16, '\x55'));
    WriteHostFile(DataFolder() / "newknj24.hbf", FontHeader(24, "newknj24.bin"));
    WriteHostFile(DataFolder() / "newknj24.bin", std::string(kFontGlyphs * 3 * 24, '\x55'));
    if (!RunInstall(Root(), {"check"}, error)) {
        return false;
    }
    if (!MarkFirstRunDone()) {
        error = "cannot write firstrun into the settings key";
        return false;
    }
    return true;
}

bool ProgramDevice::CopyReal(std::string& reason) const {
    const char* real = std::getenv("NERIKA_REAL_DEVICE");
    if (real == nullptr || *real == 0) {
        reason = "NERIKA_REAL_DEVICE is not set (scripts/test sets it to the real data's device root)";
        return false;
    }
    const std::filesystem::path source(real);
    std::error_code error;
    if (!std::filesystem::is_regular_file(source / "registry.txt", error) ||
        !std::filesystem::is_directory(source / "Program Files" / "Nerika", error)) {
        reason = "NERIKA_REAL_DEVICE (" + source.string() + ") holds no installed data; run scripts/build-data";
        return false;
    }
    // The registry is the program's to change; the data files are only read.
    std::filesystem::create_directories(Root() / "Program Files", error);
    std::filesystem::create_directories(Root() / "My Documents", error);
    std::filesystem::create_directories(Root() / "Windows", error);
    std::filesystem::copy_file(source / "registry.txt", Root() / "registry.txt", error);
    if (!error) {
        // The link itself becomes DataFolder(), so its parent must exist by now and the folder
        // must not. Writes under DataFolder() after this land in the real data.
        std::filesystem::create_directory_symlink(source / "Program Files" / "Nerika", DataFolder(), error);
    }
    if (error) {
        reason = "cannot copy the real device: " + error.message();
        return false;
    }
    // This changes the copied registry.txt, not the one in the source.
    if (!MarkFirstRunDone()) {
        reason = "cannot write firstrun into the copied settings key";
        return false;
    }
    return true;
}
