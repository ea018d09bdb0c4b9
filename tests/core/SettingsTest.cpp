/*
 * Checks how the application's options, its first-run question and its two folder lookups behave
 * when their registry key is missing, empty, filled or holds values of the wrong shape. A test
 * prepares the key through the fixture, calls the function in question, then compares either the
 * global g_settings as a list of numbers or the raw type and bytes in the registry. The setters
 * write through the handle that CreateSettingsKey opens, so that call comes first. g_settings
 * outlives a single test, so tests load or fill it before they rely on its fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CRegistryKey.h"
#include "core/DataFiles.h"
#include "core/SearchFolders.h"
#include "core/Settings.h"
#include "platform/Windows.h"
#include "tests/support/TemporaryDeviceTest.h"

using namespace wce;

namespace {

class SettingsTest : public TemporaryDeviceTest {
protected:
    // The settings key as installation leaves it: present, and empty unless values are added.
    void CreateSettingsKey() { ASSERT_TRUE(m_key.Create(HKEY_CURRENT_USER, kSettingsKey)); }
    void SetString(const char16_t* name, const std::u16string& value) {
        ASSERT_TRUE(m_key.SetString(name, value.c_str()));
    }
    void SetNumber(const char16_t* name, DWORD value) { ASSERT_TRUE(m_key.SetNumber(name, value)); }
    void SetBytes(const char16_t* name, std::vector<BYTE> bytes) {
        // Goes straight to the registry call so that binary data of any length can be stored,
        // including lengths that the settings code has to reject.
        ASSERT_EQ(RegSetValueEx(m_key.Get(), name, 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
    }

    // Type and bytes of a value as stored, or REG_NONE and nothing when absent.
    std::pair<DWORD, std::vector<BYTE>> Stored(const char16_t* name) {
        // Opens the key by itself instead of using m_key, so it reports what is stored whether or
        // not the fixture has created the key.
        CRegistryKey key;
        if (!key.Open(HKEY_CURRENT_USER, kSettingsKey)) {
            return {REG_NONE, {}};
        }
        BYTE data[64];
        // Holds the room in the buffer on the way in and the number of bytes stored on the way
        // out. A value over 64 bytes fails the query and reads as absent.
        DWORD size = sizeof data;
        DWORD type = REG_NONE;
        if (RegQueryValueEx(key.Get(), name, nullptr, &type, data, &size) != ERROR_SUCCESS) {
            return {REG_NONE, {}};
        }
        return {type, std::vector<BYTE>(data, data + size)};
    }

    // Puts the nine options into one list so that a single comparison covers them all. The
    // expected lists in the tests follow this order: rtype, the two sizes, the five em flags,
    // lskanji.
    static std::vector<int> Options() {
        const AppSettings& s = g_settings;
        return {s.rtype,
                static_cast<int>(s.gwidth),
                static_cast<int>(s.gheight),
                s.emeng,
                s.emjpn,
                s.emreading,
                s.emmeaning,
                s.emkanji,
                s.lskanji};
    }

    CRegistryKey m_key;
};

// In the order of Options(): both sizes are 5, and the flags are on except rtype and emkanji.
const std::vector<int> kDefaults = {0, 5, 5, 1, 1, 1, 1, 0, 1};

}  // namespace

TEST_F(SettingsTest, AnEmptyKeyGivesTheDefaultsAndTheFirstRunQuestionOnce) {
    CreateSettingsKey();
    // No default is 9, so an option that LoadSettings failed to set would stand out.
    g_settings = AppSettings{9, 9, 9, 9, 9, 9, 9, 9, 9};
    LoadSettings();
    EXPECT_EQ(Options(), kDefaults);

    EXPECT_TRUE(IsFirstRun());
    // The first question answers yes and leaves one zero byte behind, which is why the later ones
    // answer no.
    EXPECT_EQ(Stored(u"firstrun"), (std::pair<DWORD, std::vector<BYTE>>{REG_BINARY, {0}}));
    EXPECT_FALSE(IsFirstRun());
    EXPECT_FALSE(IsFirstRun());
}

TEST_F(SettingsTest, AFirstRunMarkerOfAnyOtherValueAsksAgain) {
    CreateSettingsKey();
    SetBytes(u"firstrun", {1});
    // A marker of 1 does not count as seen. The call replaces it, so the next one answers no.
    EXPECT_TRUE(IsFirstRun());
    EXPECT_FALSE(IsFirstRun());
    SetNumber(u"firstrun", 0);
    EXPECT_FALSE(IsFirstRun()) << "a 32-bit 0 counts too";
}

TEST_F(SettingsTest, WithoutTheKeyEverythingTakesItsDefaultAndNothingIsWritten) {
    // Differs from the default of 5, to show that loading resets an option even when there is no
    // key to read.
    g_settings.gwidth = 3;
    LoadSettings();
    EXPECT_EQ(Options(), kDefaults);
    // Saving needs an existing key and reports failure without one. The first-run marker has
    // nowhere to go either, so that question keeps its answer.
    EXPECT_FALSE(SaveSettings());
    EXPECT_TRUE(IsFirstRun());
    EXPECT_TRUE(IsFirstRun()) << "asked every time";
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND)
        << "the key is never created";

    WCHAR folder[MAX_PATH];
    ASSERT_TRUE(GetDataFolder(folder, MAX_PATH));
    EXPECT_EQ(std::u16string(folder), u"\\Program Files\\Nerika");
    ASSERT_TRUE(GetCommonFolder(folder, MAX_PATH));
    EXPECT_EQ(std::u16string(folder), u"\\Program Files\\Nerika");
}

TEST_F(SettingsTest, ValuesOfTheWrongTypeOrSizeAreIgnored) {
    CreateSettingsKey();
    SetNumber(u"rtype", 1);      // a number, not one byte
    SetBytes(u"emeng", {0, 0});  // two bytes do not fit the room of one
    SetBytes(u"emjpn", {0});     // taken
    SetBytes(u"gwidth", {3});    // a byte, not a number
    SetBytes(u"gheight", {1, 2, 3, 4, 5});
    SetString(u"lskanji", u"0");
    LoadSettings();
    // Only emjpn changed. Flags are taken from exactly one binary byte and sizes from a 32-bit
    // number, and a value of another shape leaves the default of that option alone.
    EXPECT_EQ(Options(), (std::vector<int>{0, 5, 5, 1, 0, 1, 1, 0, 1}));
}

TEST_F(SettingsTest, OptionsSurviveASaveAndReloadWithTheirTypes) {
    CreateSettingsKey();
    LoadSettings();
    g_settings.gwidth = 3;
    g_settings.gheight = 6;
    g_settings.rtype = 1;
    g_settings.emkanji = 1;
    g_settings.lskanji = 0;
    ASSERT_TRUE(SaveSettings());
    // Wipes the values in memory, so that what the next load brings can only come from the
    // registry.
    g_settings = AppSettings{};
    LoadSettings();
    EXPECT_EQ(Options(), (std::vector<int>{1, 3, 6, 1, 1, 1, 1, 1, 0}));
    // A 32-bit number is stored with its lowest byte first, so 6 becomes 6, 0, 0, 0. The flags
    // take a single binary byte.
    EXPECT_EQ(Stored(u"gheight"), (std::pair<DWORD, std::vector<BYTE>>{REG_DWORD, {6, 0, 0, 0}}));
    EXPECT_EQ(Stored(u"rtype"), (std::pair<DWORD, std::vector<BYTE>>{REG_BINARY, {1}}));
    EXPECT_EQ(Stored(u"emmeaning"), (std::pair<DWORD, std::vector<BYTE>>{REG_BINARY, {1}}));
}

TEST_F(SettingsTest, ANumberOutOfRangeIsUsedAsStored) {
    CreateSettingsKey();
    SetNumber(u"gwidth", 1000);
    LoadSettings();
    // Loading does not limit the size, so code that uses gwidth cannot count on a range.
    EXPECT_EQ(g_settings.gwidth, 1000u);
}

TEST_F(SettingsTest, APathValueThatDoesNotFitCountsAsAbsent) {
    CreateSettingsKey();
    SetString(u"path", u"\\Storage Card\\Nerika");
    WCHAR folder[MAX_PATH];
    ASSERT_TRUE(GetDataFolder(folder, MAX_PATH));
    EXPECT_EQ(std::u16string(folder), u"\\Storage Card\\Nerika");

    // Room for 11 characters and the terminator. The stored path has 20 characters, so it is
    // passed over as a whole and not cut, while the default is cut to fit.
    WCHAR small[12];
    ASSERT_TRUE(GetDataFolder(small, 12));
    EXPECT_EQ(std::u16string(small), u"\\Program Fi") << "the default, cut to the buffer";

    // Longer than MAX_PATH, which is 260, so even the full-size buffer cannot take it.
    SetString(u"path", std::u16string(300, u'x'));
    ASSERT_TRUE(GetDataFolder(folder, MAX_PATH));
    EXPECT_EQ(std::u16string(folder), u"\\Program Files\\Nerika");

    SetNumber(u"CommonFiles", 7);
    ASSERT_TRUE(GetCommonFolder(folder, MAX_PATH));
    EXPECT_EQ(std::u16string(folder), u"\\Program Files\\Nerika") << "not a string";
}
