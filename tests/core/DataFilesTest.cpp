/*
 * Checks how data files are named, located and opened, against a temporary device whose folders
 * and registry the tests fill themselves. Names and folders come from values under the settings
 * key, with built-in defaults when a value is missing or unusable. BuildSearchFolders turns these
 * settings and the mounted cards into one shared list, g_searchFolders, which the font lookup and
 * CFileHandle then walk in order. A test therefore sets its values and cards first, builds the
 * list next and searches last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CFileHandle.h"
#include "core/CRegistryKey.h"
#include "core/DataFiles.h"
#include "core/FileChecks.h"
#include "core/SearchFolders.h"
#include "core/Settings.h"
#include "platform/Windows.h"
#include "tests/support/TemporaryDeviceTest.h"

using namespace wce;

namespace {

class DataFilesTest : public TemporaryDeviceTest {
protected:
    // Kept out of SetUp because some defaults depend on whether the key exists at all. SetString
    // needs the key, so this has to be called before it.
    void CreateSettingsKey() { ASSERT_TRUE(m_key.Create(HKEY_CURRENT_USER, kSettingsKey)); }
    void SetString(const char16_t* name, const std::u16string& value) {
        ASSERT_TRUE(m_key.SetString(name, value.c_str()));
    }

    // Asks for a single name with a full-size buffer, so nothing is cut here.
    static std::u16string FileName(DataFileKind kind) {
        WCHAR name[MAX_PATH];
        DataFileNameRequest request = {kind, name, MAX_PATH};
        GetDataFileNames(&request, 1);
        return name;
    }

    // The list is a run of names, each ended by a zero, with an empty name at the end: A, 0, B, 0,
    // 0 gives A and B. Adding the length plus one steps over a name and its zero.
    static std::vector<std::u16string> Folders() {
        std::vector<std::u16string> folders;
        for (const WCHAR* folder = g_searchFolders.buffer; *folder != 0; folder += wcslen(folder) + 1) {
            folders.emplace_back(folder);
        }
        return folders;
    }

    CRegistryKey m_key;
};

}  // namespace

TEST_F(DataFilesTest, TheStrokeIndexDefaultDependsOnWhetherTheKeyOpens) {
    // Without the key the default ends in .idx; once the key opens but has no stkidx value, it
    // ends in .ind. The order of these steps matters, as the key stays for the rest of the test.
    EXPECT_EQ(FileName(DataFileKind::StrokeIndex), u"lgstrokes.idx");
    CreateSettingsKey();
    EXPECT_EQ(FileName(DataFileKind::StrokeIndex), u"lgstrokes.ind");
    SetString(u"stkidx", u"strokes.idx");
    EXPECT_EQ(FileName(DataFileKind::StrokeIndex), u"strokes.idx");
}

TEST_F(DataFilesTest, EachKindTakesItsValueWhenItIsAStringThatFits) {
    CreateSettingsKey();
    SetString(u"data", u"kanji.dat");
    // Twenty characters and the closing zero need 21 places, but the buffer given for this kind
    // has 10. The default is then cut to nine characters and a zero.
    SetString(u"meaning", std::u16string(20, u'm'));
    ASSERT_EQ(RegSetValueEx(m_key.Get(), u"reading", 0, REG_BINARY, reinterpret_cast<const BYTE*>("ab"), 2),
              ERROR_SUCCESS);

    WCHAR data[MAX_PATH], bushu[MAX_PATH], meaning[10], reading[MAX_PATH], strokes[MAX_PATH];
    // Mixes the cases in one call: a usable value, missing values, one that is too long and one of
    // the wrong type. A bad value must affect only its own request.
    DataFileNameRequest requests[] = {
        {DataFileKind::Data, data, MAX_PATH},          {DataFileKind::Bushu, bushu, MAX_PATH},
        {DataFileKind::Meaning, meaning, 10},          {DataFileKind::Reading, reading, MAX_PATH},
        {DataFileKind::StrokeData, strokes, MAX_PATH},
    };
    // The count must match the number of entries in requests.
    GetDataFileNames(requests, 5);
    EXPECT_EQ(std::u16string(data), u"kanji.dat");
    EXPECT_EQ(std::u16string(bushu), u"bushu.bin");
    EXPECT_EQ(std::u16string(meaning), u"meaning.b") << "too long: the default, cut to the buffer";
    EXPECT_EQ(std::u16string(reading), u"reading.bin") << "not a string";
    EXPECT_EQ(std::u16string(strokes), u"lgstrokes.dat");
}

TEST_F(DataFilesTest, ADataFileOnAStorageCardFollowsThePathValue) {
    CreateSettingsKey();
    SetString(u"path", u"\\Storage Card\\Nerika");
    WCHAR path[MAX_PATH];
    ASSERT_TRUE(GetDataFilePath(DataFileKind::Reading, path, MAX_PATH));
    EXPECT_EQ(std::u16string(path), u"\\Storage Card\\Nerika\\reading.bin");
}

TEST_F(DataFilesTest, APathIsCutAt259Characters) {
    CreateSettingsKey();
    // One backslash and 254 letters make 255 characters, which leaves room for a separator and
    // three letters of the file name.
    std::u16string folder = u"\\" + std::u16string(254, u'd');
    SetString(u"path", folder);
    // Larger than MAX_PATH, so the cut at 259 comes from the function's own limit and not from the
    // size of this buffer.
    WCHAR path[MAX_PATH + 20];
    ASSERT_TRUE(GetDataFilePath(DataFileKind::Data, path, MAX_PATH + 20));
    EXPECT_EQ(std::u16string(path), folder + u"\\dat");  // 255 + 1 + 3 = 259
}

TEST_F(DataFilesTest, TwoStorageCardsMakeEightSearchFolders) {
    CreateSettingsKey();
    SetString(u"CommonFiles", u"\\Program Files\\Pelimarc");
    // Cards must be mounted before the list is built. Each adds its root and a Nerika folder below
    // it, so two cards bring the four fixed entries to eight.
    device::MountStorageCard(HostFolder("card1"));
    device::MountStorageCard(HostFolder("card2"));
    BuildSearchFolders();
    EXPECT_EQ(Folders(),
              (std::vector<std::u16string>{u"\\Program Files\\Nerika", u"\\Program Files\\Pelimarc", u"\\Windows",
                                           u"Nerika", u"\\Storage Card", u"\\Storage Card\\Nerika", u"\\Storage Card2",
                                           u"\\Storage Card2\\Nerika"}));
}

TEST_F(DataFilesTest, WithoutCardsTheListHasItsFourFixedEntriesDuplicatesIncluded) {
    BuildSearchFolders();
    // With no CommonFiles value the shared folder falls back to the program's own, which is why
    // the first entry appears twice.
    EXPECT_EQ(Folders(), (std::vector<std::u16string>{u"\\Program Files\\Nerika", u"\\Program Files\\Nerika",
                                                      u"\\Windows", u"Nerika"}));
}

TEST_F(DataFilesTest, AFontOnlyInTheSharedFolderIsFoundThere) {
    CreateSettingsKey();
    SetString(u"CommonFiles", u"\\Program Files\\Pelimarc");
    WriteHostFile(Root() / "Program Files" / "Pelimarc" / "newknj16.hbf", "font");
    // The first folder in the list exists but has no font, so the search must go on to the next
    // one instead of stopping at a folder that is merely there.
    std::filesystem::create_directories(Root() / "Program Files" / "Nerika");
    BuildSearchFolders();

    WCHAR path[MAX_PATH];
    ASSERT_TRUE(GetFontFilePath(false, path, MAX_PATH));
    EXPECT_EQ(std::u16string(path), u"\\Program Files\\Pelimarc\\newknj16.hbf");
    EXPECT_FALSE(GetFontFilePath(true, path, MAX_PATH)) << "newknj24.hbf is nowhere";

    SetString(u"LgFont", u"big.hbf");
    // The file is stored in capitals and asked for in small letters. It is still found, and the
    // returned path keeps the spelling of the setting. The folder list needs no rebuild, since
    // only the file name setting changed.
    WriteHostFile(Root() / "Nerika" / "BIG.HBF", "font");
    ASSERT_TRUE(GetFontFilePath(true, path, MAX_PATH));
    EXPECT_EQ(std::u16string(path), u"Nerika\\big.hbf") << "the bare \"Nerika\" entry is taken from the root";

    const WCHAR* folder = FindFolderForFile(u"newknj16.hbf");
    ASSERT_NE(folder, nullptr);
    // The list's start plus the first name's length plus one is where the second entry begins.
    EXPECT_EQ(folder, g_searchFolders.buffer + wcslen(g_searchFolders.buffer) + 1) << "a pointer into the list";
    EXPECT_EQ(FindFolderForFile(u"missing.hbf"), nullptr);
}

TEST_F(DataFilesTest, FileTagsAreTheFirstTwoBytesLittleEndian) {
    // The low byte comes first, so 8C DE reads as 0xDE8C. The length is passed explicitly, two tag
    // bytes and five of text, and the space after \xde ends the hex escape.
    WriteHostFile(Root() / "good.idx", std::string("\x8c\xde rest", 7));
    WriteHostFile(Root() / "swapped.idx", std::string("\xde\x8c", 2));
    // A single byte cannot hold a tag, so the check has to answer false, as it does for a missing
    // file.
    WriteHostFile(Root() / "short.idx", "\x8c");
    EXPECT_TRUE(FileHasTag(u"\\good.idx", 0xDE8C));
    EXPECT_FALSE(FileHasTag(u"\\swapped.idx", 0xDE8C));
    EXPECT_FALSE(FileHasTag(u"\\short.idx", 0xDE8C));
    EXPECT_FALSE(FileHasTag(u"\\missing.idx", 0xDE8C));
    EXPECT_TRUE(FileExists(u"\\GOOD.IDX"));
    EXPECT_FALSE(FileExists(u"\\missing.idx"));
}

TEST_F(DataFilesTest, AFileHandleOpensInTheFirstFolderThatHasTheFileAndClosesOnDestruction) {
    // Both folders hold the name with different contents, so the bytes read show which was opened.
    // Windows comes before the bare Nerika entry in the list.
    WriteHostFile(Root() / "Windows" / "stroke.bin", "windows");
    WriteHostFile(Root() / "Nerika" / "stroke.bin", "nerika");
    BuildSearchFolders();
    std::vector<std::string> trace;
    // The sink refers to the local trace vector, so it is removed again before that vector goes
    // out of scope.
    SetDebugOutputSink([&](std::string_view text) { trace.emplace_back(text); });
    {
        CFileHandle file;
        EXPECT_FALSE(file.IsOpen());
        ASSERT_TRUE(file.OpenInFolders(u"stroke.bin", g_searchFolders));
        char bytes[16];
        DWORD read = 0;
        ASSERT_TRUE(ReadFile(file.GetHandle(), bytes, sizeof bytes, &read, nullptr));
        EXPECT_EQ(std::string(bytes, read), "windows");
        // A failed open also closes the file that was open before, so the object never keeps an
        // old handle after a failure.
        EXPECT_FALSE(file.OpenInFolders(u"radical.bin", g_searchFolders));
        EXPECT_FALSE(file.IsOpen());
        ASSERT_TRUE(file.Open(u"\\Windows\\stroke.bin"));
        // Opened for shared reading: a writer that would not share is refused.
        EXPECT_EQ(CreateFile(u"\\Windows\\stroke.bin", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr),
                  INVALID_HANDLE_VALUE);
    }
    SetDebugOutputSink({});
    // Sharing nothing, this open succeeds only when no other handle to the file is left, which
    // proves that the end of the block closed it.
    HANDLE writer = CreateFile(u"\\Windows\\stroke.bin", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(writer, INVALID_HANDLE_VALUE) << "the destructor closed the file";
    CloseHandle(writer);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "~CFileHandle()\n"), trace.end());
}
