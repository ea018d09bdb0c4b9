/*
 * Prepares dictionaries on a temporary device and the registry entries that point to them. Files
 * are written through host paths under Root(), while the returned DicPaths hold the matching
 * device paths, which RegisterDictionary then stores as registry values. BuildDictionary goes
 * through the real parser and builder; WriteRawDictionary lays out the bytes itself, so that a
 * test can choose entries the builder would not produce. A WordsDevice has to exist first, because
 * its constructor makes the folder and the settings key.
 */
#include "tests/support/WordsTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/Settings.h"
#include "platform/Windows.h"
#include "resources/NerikaResources.h"
#include "tools/host/EncodingConversion.h"
#include "tools/nerika-mkdict/EdictSource.h"
#include "tools/nerika-mkdict/KeySort.h"
#include "tools/nerika-mkdict/MakeDict.h"
#include "words/DicList.h"
#include "words/format/WordDicFormat.h"

using namespace wce;
using namespace wordfile;

namespace {

constexpr const char16_t* kDataFolder = u"\\Program Files\\Nerika\\";

// Failures are reported without stopping the test: a converter that does not open gives an empty
// string, and a failed conversion returns whatever output holds by then.
std::string Convert(const char* to, const char* from, const std::string& text) {
    host::EncodingConversion converter(to, from);
    if (!converter.IsOpen()) {
        ADD_FAILURE() << "iconv cannot convert " << from << " to " << to;
        return {};
    }
    std::string output;
    if (!converter.Convert(text, output, host::InvalidInput::Fail).Ok()) {
        ADD_FAILURE() << "text does not convert from " << from;
    }
    return output;
}

// The ASSERT leaves only this function; the caller carries on, with the test marked as failed.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good()) << path;
}

std::u16string DicsSubkey(const std::u16string& subkey) {
    return std::u16string(kSettingsKey) + u"\\Dics\\" + subkey;
}

}  // namespace

WordsDevice::WordsDevice() {
    std::filesystem::create_directories(Root() / "Program Files" / "Nerika");
    LoadNerikaResources();
    HKEY key = nullptr;
    DWORD disposition = 0;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                             nullptr, &key, &disposition),
              ERROR_SUCCESS);
    RegCloseKey(key);
    // The list is global to the process, so it is emptied here and again in the destructor to keep
    // one test's dictionaries out of the next.
    g_dicList.Clear();
}

WordsDevice::~WordsDevice() {
    g_dicList.Clear();
}

std::filesystem::path WordsDevice::HostPath(const std::u16string& devicePath) const {
    return device::ToHostPath(devicePath.c_str());
}

DicPaths BuildDictionary(const WordsDevice& device, const std::string& name, const std::string& edictUtf8) {
    EdictSource source;
    std::string error;
    EXPECT_TRUE(ParseEdictText(edictUtf8, true, name, source, error)) << error;
    const std::string prefix = (device.Root() / "Program Files" / "Nerika" / name).string();
    std::vector<DicPartSummary> parts;
    // Overload resolution picks the tool's six-argument builder here, not this helper. A failure
    // is recorded but the paths are still returned.
    EXPECT_TRUE(::BuildDictionary(source, prefix, name, nullptr, parts, error)) << error;
    const std::u16string folder = kDataFolder;
    const std::u16string base = FromUtf8(name);
    return DicPaths{folder + base + u".dic", folder + base + u".idx"};
}

DicPaths WriteRawDictionary(const WordsDevice& device, const std::string& name, const std::string& text,
                            const std::vector<std::uint32_t>& entries, const std::string& nameField) {
    const std::filesystem::path folder = device.Root() / "Program Files" / "Nerika";
    std::string tag(kWordDicTagSize, '\0');
    WriteLittleEndian16(kWordDicTag, reinterpret_cast<BYTE*>(tag.data()));
    WriteFile(folder / (name + ".dic"), tag + text);
    // The name field starts as zeros, and the replace below overwrites exactly as many bytes as it
    // copies, so the header keeps its length: "TEST" fills 4 bytes and leaves the others zero, and
    // a longer name is cut at kIndexNameSize.
    std::string index = tag + std::string(kIndexNameSize, '\0');
    index.replace(kIndexNameOffset, std::min(nameField.size(), std::size_t{kIndexNameSize}), nameField, 0,
                  std::min(nameField.size(), std::size_t{kIndexNameSize}));
    // Entries are written in the caller's order, so a test that needs a sorted index passes them
    // through SortedEntries first.
    for (std::uint32_t entry : entries) {
        BYTE bytes[kIndexEntrySize];
        WriteLittleEndian32(entry, bytes);
        index.append(reinterpret_cast<const char*>(bytes), kIndexEntrySize);
    }
    WriteFile(folder / (name + ".idx"), index);
    const std::u16string base = FromUtf8(name);
    return DicPaths{kDataFolder + base + u".dic", kDataFolder + base + u".idx"};
}

std::vector<std::uint32_t> SortedEntries(const std::string& text, const std::vector<std::uint32_t>& entries) {
    std::vector<std::uint32_t> sorted = entries;
    SortIndexEntries(text, sorted);
    return sorted;
}

void SetDicValue(const std::u16string& subkey, const std::u16string& name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    // On failure this returns before the unopened key is used.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, DicsSubkey(subkey).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
}

void RegisterDictionary(const std::u16string& subkey, const DicPaths& paths, BYTE enabled) {
    // Registry sizes are in bytes and include the terminator: a path of 5 characters is stored as
    // (5 + 1) * 2 = 12 bytes.
    SetDicValue(subkey, u"dic", REG_SZ, paths.text.c_str(), static_cast<DWORD>((paths.text.size() + 1) * 2));
    SetDicValue(subkey, u"idx", REG_SZ, paths.index.c_str(), static_cast<DWORD>((paths.index.size() + 1) * 2));
    SetDicValue(subkey, u"enabled", REG_BINARY, &enabled, 1);
}

std::string ToEuc(const std::string& utf8) {
    return Convert("EUC-JP", "UTF-8", utf8);
}

std::string ToUtf8FromEuc(const std::string& euc) {
    return Convert("UTF-8", "EUC-JP", euc);
}

DebugCapture::DebugCapture() {
    // The sink holds this object's address, so the destructor has to remove it before m_text goes.
    // It installs an empty sink and does not restore an earlier one, so captures must not be
    // nested.
    SetDebugOutputSink([this](std::string_view text) { m_text.append(text); });
}

DebugCapture::~DebugCapture() {
    SetDebugOutputSink({});
}
