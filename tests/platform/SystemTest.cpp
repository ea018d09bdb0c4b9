/*
 * Checks the device's file system as the emulated Windows calls show it against the real folders
 * on the host: special folders, storage cards and the command-line options that choose both. Tests
 * act on one side and look at the other, so a wrong path mapping shows up as a missing or
 * misplaced host file. The root and the mounted cards live outside the test objects, so what one
 * step mounts stays visible to later calls until it is unmounted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Windows.h"
#include "tests/support/TemporaryDeviceTest.h"

using namespace wce;

using SystemTest = TemporaryDeviceTest;

TEST_F(SystemTest, SpecialFoldersAreDevicePathsAndCanBeCreated) {
    struct Case {
        int folder;
        const char16_t* path;
        const char* host;
    };
    const Case cases[] = {
        {CSIDL_PERSONAL, u"\\My Documents", "My Documents"},
        {CSIDL_WINDOWS, u"\\Windows", "Windows"},
        {CSIDL_PROGRAM_FILES, u"\\Program Files", "Program Files"},
    };
    for (const Case& c : cases) {
        WCHAR path[MAX_PATH] = {};
        // With FALSE the call succeeds and gives the path although the folder does not exist. The
        // absence check has to come before the TRUE call, which creates it.
        ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, c.folder, FALSE));
        EXPECT_EQ(std::u16string(path), c.path);
        EXPECT_FALSE(std::filesystem::exists(Root() / c.host));
        ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, c.folder, TRUE));
        EXPECT_TRUE(std::filesystem::is_directory(Root() / c.host));
    }
    // A folder number that is not recognised must fail rather than yield some default path.
    WCHAR path[MAX_PATH];
    EXPECT_FALSE(SHGetSpecialFolderPath(nullptr, path, 0x7777, FALSE));
}

namespace {

// Returns the card names in enumeration order, or an empty list when there are none. It uses
// EXPECT throughout because a fatal ASSERT can only be used in a function returning void.
std::vector<std::u16string> ListCards() {
    std::vector<std::u16string> names;
    WIN32_FIND_DATA card;
    HANDLE search = FindFirstFlashCard(&card);
    if (search == INVALID_HANDLE_VALUE) {
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
        return names;
    }
    do {
        EXPECT_EQ(card.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_TEMPORARY);
        names.push_back(card.cFileName);
    } while (FindNextFlashCard(search, &card));
    // Read the error before FindClose, which could replace it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    FindClose(search);
    return names;
}

}  // namespace

TEST_F(SystemTest, StorageCardsAreEnumeratedInMountOrderAndMapToTheirFolders) {
    EXPECT_TRUE(ListCards().empty());
    std::filesystem::path first = HostFolder("sd");
    std::filesystem::path second = HostFolder("cf");
    device::MountStorageCard(first);
    device::MountStorageCard(second);
    // The first card has no number and the second gets 2. "sd" was mounted first but sorts after
    // "cf", so sorting by host folder name would not go unnoticed at the lookup below.
    EXPECT_EQ(ListCards(), (std::vector<std::u16string>{u"Storage Card", u"Storage Card2"}));

    WriteHostFile(second / "Nerika" / "newknj16.hbf", "font");
    // The card, folder and file names all differ in case from those on the host, so opening
    // succeeds only if each part is matched without regard to case.
    HANDLE file = CreateFile(u"\\storage card2\\nerika\\NEWKNJ16.HBF", GENERIC_READ, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    // No x.vf exists on the card: the mapping must work for files yet to be created.
    EXPECT_EQ(device::ToHostPath(u"\\Storage Card\\x.vf"), first / "x.vf");
    EXPECT_EQ(GetFileAttributes(u"\\Storage Card"), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_TEMPORARY);

    // The root listing shows the cards as folders.
    WIN32_FIND_DATA found;
    HANDLE search = FindFirstFile(u"\\Storage*", &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(std::u16string(found.cFileName), u"Storage Card");
    ASSERT_TRUE(FindNextFile(search, &found));
    EXPECT_EQ(std::u16string(found.cFileName), u"Storage Card2");
    EXPECT_FALSE(FindNextFile(search, &found));
    FindClose(search);

    // A file moves between the device and a card.
    WriteHostFile(Root() / "My Documents" / "w.vf", "card line\r\n");
    // The card's folder lies outside the device root, so the move crosses from one host tree to
    // another. The bytes must arrive unchanged and the source must be gone.
    EXPECT_TRUE(MoveFile(u"\\My Documents\\w.vf", u"\\Storage Card\\w.vf"));
    EXPECT_EQ(ReadHostFile(first / "w.vf"), "card line\r\n");
    EXPECT_FALSE(std::filesystem::exists(Root() / "My Documents" / "w.vf"));

    device::UnmountStorageCards();
    EXPECT_TRUE(ListCards().empty());
}

TEST_F(SystemTest, ConfigureTakesDeviceAndCardOptionsOutOfTheArguments) {
    std::string device = HostFolder("chosen").string();
    std::string card = HostFolder("card").string();
    std::string cardOption = "--card=" + card;
    std::vector<std::string> arguments = {"nerika", "--device", device, "--script", "s.txt", cardOption, "rest"};
    std::vector<char*> argv;
    // The pointers refer to the strings' own buffers, so the vector and its strings must not
    // change while argv is in use.
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int argc = static_cast<int>(arguments.size());
    device::Configure(argc, argv.data());

    // Seven arguments go in. "--device" takes its value with it and "--card=" counts as one, so 7
    // - 3 = 4 remain, in their old order and with the closing null moved up to argv[4].
    ASSERT_EQ(argc, 4);
    EXPECT_STREQ(argv[1], "--script");
    EXPECT_STREQ(argv[2], "s.txt");
    EXPECT_STREQ(argv[3], "rest");
    EXPECT_EQ(argv[4], nullptr);
    EXPECT_EQ(device::Root(), std::filesystem::path(device));
    ASSERT_EQ(device::StorageCards().size(), 1u);
    EXPECT_EQ(device::StorageCards()[0], std::filesystem::path(card));
}
