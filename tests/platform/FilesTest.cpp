/*
 * Checks the file calls of the device layer from both sides: a test acts through device paths and
 * looks at the files on the host, or changes the files on the host and looks through the layer.
 * The first part covers names, dispositions, share modes, seeking, searching, moving and
 * attributes. The later part is about what the layer remembers of a path it has opened and when a
 * change made behind its back must show. Those tests depend on order: after a change on a watched
 * path they wait for the host watch, or hold its events back to look at the time before delivery.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Windows.h"
#include "platform/files/HostWatch.h"
#include "tests/support/TemporaryDeviceTest.h"

using namespace wce;

namespace {

// Opens with no security attributes or template. Access and share mode are spelt out at each call,
// as most tests turn on them.
HANDLE Open(const char16_t* path, DWORD access, DWORD share, DWORD disposition = OPEN_EXISTING) {
    return CreateFile(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// One read from the current position, of at most room bytes, so longer contents are cut. A failed
// read is recorded as a test failure and gives an empty string.
std::string ReadAll(HANDLE file, DWORD room = 4096) {
    std::string bytes(room, '\0');
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(file, bytes.data(), room, &read, nullptr));
    bytes.resize(read);
    return bytes;
}

// True only when every byte was taken; a short write counts as a failure.
bool Write(HANDLE file, const std::string& bytes) {
    DWORD written = 0;
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

std::u16string Repeat(char16_t c, std::size_t count) {
    return std::u16string(count, c);
}

}  // namespace

using FilesTest = TemporaryDeviceTest;

TEST_F(FilesTest, DevicePathsMapUnderTheRootMatchingExistingNamesRegardlessOfCase) {
    WriteHostFile(Root() / "Program Files" / "Nerika" / "Data.BIN", "kanji");
    // The spellings differ in case, in the leading backslash and in the direction of the slashes.
    // All must lead to the one file, and ToHostPath must answer with the names as the host has
    // them.
    for (const char16_t* path : {u"\\Program Files\\Nerika\\Data.BIN", u"\\PROGRAM FILES\\nerika\\data.bin",
                                 u"Program Files\\Nerika\\data.bin", u"/program files/NERIKA/DATA.bin"}) {
        SCOPED_TRACE(ToUtf8(path));
        HANDLE file = Open(path, GENERIC_READ, FILE_SHARE_READ);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        EXPECT_EQ(ReadAll(file), "kanji");
        CloseHandle(file);
        EXPECT_EQ(device::ToHostPath(path), Root() / "Program Files" / "Nerika" / "Data.BIN");
    }
    // A new file in an existing folder of another case lands in that folder.
    HANDLE created = Open(u"\\program files\\NERIKA\\New.txt", GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    CloseHandle(created);
    EXPECT_TRUE(std::filesystem::exists(Root() / "Program Files" / "Nerika" / "New.txt"));
    // The first ".." undoes "Nerika", the other two are at the root already and change nothing,
    // and "x" is then taken from the root.
    EXPECT_EQ(device::ToHostPath(u"\\Nerika\\..\\..\\..\\x"), Root() / "x") << "never above the root";
}

TEST_F(FilesTest, PathsLongerThan259CharactersFail) {
    // 259 characters: "\" + 4 folders of 50 + "\" each, then a 54-character name.
    std::u16string folder;
    for (int i = 0; i < 4; ++i) {
        folder += u"\\" + Repeat(static_cast<char16_t>(u'a' + i), 50);
        ASSERT_TRUE(CreateDirectory(folder.c_str(), nullptr));
    }
    std::u16string longest = folder + u"\\" + Repeat(u'f', 54);
    ASSERT_EQ(longest.size(), 259u);
    HANDLE file = Open(longest.c_str(), GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);

    // One more than the limit, in a folder that exists and holds the 259-character file, so the
    // length alone is left as the reason to fail. It counts the device path, not the longer host
    // path.
    std::u16string tooLong = longest + u"g";
    WIN32_FIND_DATA found;
    EXPECT_EQ(Open(tooLong.c_str(), GENERIC_WRITE, 0, CREATE_NEW), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_FALSE(CreateDirectory(tooLong.c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_EQ(GetFileAttributes(tooLong.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(FindFirstFile(tooLong.c_str(), &found), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
    // An empty host path is how the mapping itself refuses a name.
    EXPECT_TRUE(device::ToHostPath(tooLong.c_str()).empty());
}

// One row: whether the file is there, how it is opened, and what must be seen afterwards. The last
// error is compared for successful opens as well.
struct DispositionCase {
    const char* name;
    bool exists;
    DWORD disposition;
    bool opens;
    LONG lastError;
    std::string contentAfter;  // "" = created empty or truncated; "-" = no file
};

class DispositionTest : public TemporaryDeviceTest, public ::testing::WithParamInterface<DispositionCase> {};

TEST_P(DispositionTest, OpensCreatesOrFailsAsTheDeviceDoes) {
    const DispositionCase& c = GetParam();
    if (c.exists) {
        WriteHostFile(Root() / "My Documents" / "f.vf", "old");
    } else {
        std::filesystem::create_directories(Root() / "My Documents");
    }
    // Named in capitals although the existing file is "f.vf", so that finding it needs case
    // matching; a file created here gets the name as written.
    HANDLE file = Open(u"\\My Documents\\F.VF", GENERIC_READ | GENERIC_WRITE, 0, c.disposition);
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
    // A successful open sets the last error too: ERROR_ALREADY_EXISTS when CREATE_ALWAYS or
    // OPEN_ALWAYS met a file, otherwise ERROR_SUCCESS.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.lastError));
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
    // An existing file keeps its own spelling, a new one has the spelling of the call. Looking for
    // the wrong one on a case-sensitive host would report no file.
    std::filesystem::path host = Root() / "My Documents" / (c.exists ? "f.vf" : "F.VF");
    EXPECT_EQ(std::filesystem::exists(host) ? ReadHostFile(host) : "-", c.contentAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Dispositions, DispositionTest,
    ::testing::Values(DispositionCase{"NewOnMissing", false, CREATE_NEW, true, ERROR_SUCCESS, ""},
                      DispositionCase{"NewOnExisting", true, CREATE_NEW, false, ERROR_FILE_EXISTS, "old"},
                      DispositionCase{"AlwaysOnMissing", false, CREATE_ALWAYS, true, ERROR_SUCCESS, ""},
                      DispositionCase{"AlwaysOnExisting", true, CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, ""},
                      DispositionCase{"ExistingOnMissing", false, OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, "-"},
                      DispositionCase{"ExistingOnExisting", true, OPEN_EXISTING, true, ERROR_SUCCESS, "old"},
                      DispositionCase{"OpenAlwaysOnMissing", false, OPEN_ALWAYS, true, ERROR_SUCCESS, ""},
                      DispositionCase{"OpenAlwaysOnExisting", true, OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, "old"},
                      DispositionCase{"TruncateOnMissing", false, TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, "-"},
                      DispositionCase{"TruncateOnExisting", true, TRUNCATE_EXISTING, true, ERROR_SUCCESS, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Three refusals with errors of their own: a missing folder is told apart from a missing file, the
// root cannot be opened as a file, and a wildcard is no valid name.
TEST_F(FilesTest, AFileInAMissingFolderIsAPathNotFound) {
    EXPECT_EQ(Open(u"\\Nowhere\\x.txt", GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(Open(u"\\", GENERIC_READ, FILE_SHARE_READ), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(Open(u"\\a*b", GENERIC_READ, FILE_SHARE_READ), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
}

struct ShareCase {
    DWORD firstAccess;
    DWORD firstShare;
    DWORD secondAccess;
    DWORD secondShare;
    bool secondOpens;
};

class ShareModeTest : public TemporaryDeviceTest, public ::testing::WithParamInterface<ShareCase> {};

// The check goes both ways: the second open's access must be allowed by the first handle's share
// mode, and the first handle's access by the share mode of the second.
TEST_P(ShareModeTest, ASecondOpenMustFitTheFirstHandlesShareMode) {
    const ShareCase& c = GetParam();
    WriteHostFile(Root() / "dict.idx", "index");
    HANDLE first = Open(u"\\dict.idx", c.firstAccess, c.firstShare);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    // In another case, so that the share mode must belong to the file and not to the spelling it
    // was opened by.
    HANDLE second = Open(u"\\DICT.IDX", c.secondAccess, c.secondShare);
    EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.secondOpens);
    if (second == INVALID_HANDLE_VALUE) {
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    } else {
        CloseHandle(second);
    }
    CloseHandle(first);
    // The same access and share mode as the second open, so a refusal above can only have come
    // from the first handle.
    HANDLE after = Open(u"\\dict.idx", c.secondAccess, c.secondShare);
    EXPECT_NE(after, INVALID_HANDLE_VALUE) << "closing the first handle lifts its share mode";
    CloseHandle(after);
}

constexpr DWORD R = GENERIC_READ;
constexpr DWORD W = GENERIC_WRITE;
constexpr DWORD SR = FILE_SHARE_READ;
constexpr DWORD SW = FILE_SHARE_WRITE;

// In the sixth row the writer shares reading, which lets the reader in, but the reader shares only
// reading while the first handle writes, so it fails. The seventh row adds SW on the reader's side
// and opens.
INSTANTIATE_TEST_SUITE_P(ShareModes, ShareModeTest,
                         ::testing::Values(ShareCase{R, SR, R, SR, true},        // two shared readers
                                           ShareCase{R, SR, W, SR, false},       // writer while a reader forbids it
                                           ShareCase{R, SR, W, SR | SW, false},  // the reader still forbids writing
                                           ShareCase{R, SR | SW, W, SR, true},   // the reader allows writing
                                           ShareCase{W, 0, R, SR, false},        // reader while a writer shares nothing
                                           ShareCase{W, SR, R, SR, false},       // the new reader must share writing
                                           ShareCase{W, SR, R, SR | SW, true},
                                           ShareCase{R, 0, R, SR, false},      // exclusive reader
                                           ShareCase{0, 0, R | W, 0, true},    // a handle without access blocks nothing
                                           ShareCase{R | W, 0, 0, 0, true}));  // and is not blocked

TEST_F(FilesTest, ReadOnlyHandlesSeekAndReadAnywhereIncludingPastTheEnd) {
    // 10000 letters in runs of a to z, so that a read from a nearby wrong position gives other
    // letters.
    std::string content;
    for (int i = 0; i < 10000; ++i) {
        content += static_cast<char>('a' + i % 26);
    }
    WriteHostFile(Root() / "Program Files" / "Nerika" / "edict.dic", content);
    HANDLE file = Open(u"\\Program Files\\Nerika\\edict.dic", GENERIC_READ, FILE_SHARE_READ);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(file, nullptr), 10000u);

    char bytes[8] = {};
    DWORD read = 0;
    // Two bytes are left from 9998. The read of eight succeeds with those two and leaves the
    // position at 10000, as the next seek shows.
    EXPECT_EQ(SetFilePointer(file, 9998, nullptr, FILE_BEGIN), 9998u);
    ASSERT_TRUE(ReadFile(file, bytes, sizeof bytes, &read, nullptr));
    EXPECT_EQ(std::string(bytes, read), content.substr(9998));
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 10000u);

    EXPECT_EQ(SetFilePointer(file, 5000, nullptr, FILE_END), 15000u) << "a position past the end is allowed";
    ASSERT_TRUE(ReadFile(file, bytes, sizeof bytes, &read, nullptr));
    EXPECT_EQ(read, 0u) << "and reads nothing there";

    // Four before the end is 9996, and reading two bytes moves to 9998. The failed seek further
    // down must leave it there.
    EXPECT_EQ(SetFilePointer(file, -4, nullptr, FILE_END), 9996u);
    ASSERT_TRUE(ReadFile(file, bytes, 2, &read, nullptr));
    EXPECT_EQ(std::string(bytes, read), content.substr(9996, 2));

    // 10000 - 10001 is -1, just before the start of the file.
    EXPECT_EQ(SetFilePointer(file, -10001, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 9998u) << "a failed seek does not move";

    // With a pointer for the high half the distance is a 64-bit number; the call writes the high
    // half of the new position back, 0 here.
    LONG high = 0;
    EXPECT_EQ(SetFilePointer(file, 100, &high, FILE_BEGIN), 100u);
    EXPECT_EQ(high, 0);

    // A handle opened only for reading must refuse to write and to change the length. The size
    // variable read serves as the count here.
    EXPECT_FALSE(WriteFile(file, "x", 1, &read, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(SetEndOfFile(file));
    CloseHandle(file);
}

TEST_F(FilesTest, ReopeningAReplacedFileReadsItsNewContents) {
    WriteHostFile(Root() / "a.idx", "first version");
    HANDLE file = Open(u"\\a.idx", GENERIC_READ, FILE_SHARE_READ);
    EXPECT_EQ(ReadAll(file), "first version");
    CloseHandle(file);

    // Rewritten through the layer, in place and shorter...
    HANDLE writer = Open(u"\\a.idx", GENERIC_WRITE, 0, TRUNCATE_EXISTING);
    // Shorter than "first version", so a remembered length would show as well as remembered bytes.
    ASSERT_TRUE(Write(writer, "second"));
    CloseHandle(writer);
    file = Open(u"\\a.idx", GENERIC_READ, FILE_SHARE_READ);
    EXPECT_EQ(ReadAll(file), "second");
    CloseHandle(file);

    // ...and replaced on the host by a tool, as a new file renamed over it.
    WriteHostFile(Root() / "a.new", "third version, longer");
    std::filesystem::rename(Root() / "a.new", Root() / "a.idx");
    // The rename went past the layer, which learns of it from its watch. Without the wait the open
    // below could still meet the old file.
    device::WaitForHostChanges();
    file = Open(u"\\a.idx", GENERIC_READ, FILE_SHARE_READ);
    EXPECT_EQ(ReadAll(file), "third version, longer");
    EXPECT_EQ(GetFileSize(file, nullptr), 21u);
    CloseHandle(file);
}

TEST_F(FilesTest, ReadersThatLetOthersWriteSeeTheWrites) {
    // Both handles allow reading and writing to others; with less on either side the second open
    // would be refused.
    HANDLE writer = Open(u"\\log.txt", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_ALWAYS);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    HANDLE reader = Open(u"\\log.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    // Written after the reader was opened on an empty file. The reader must see the new size of 11
    // and the bytes, not the state at its opening.
    ASSERT_TRUE(Write(writer, "grown later"));
    EXPECT_EQ(GetFileSize(reader, nullptr), 11u);
    EXPECT_EQ(ReadAll(reader), "grown later");
    CloseHandle(reader);
    CloseHandle(writer);
}

// Follows one file step by step: "0123456789", then "ab" at 4 makes "0123ab6789", the cut at 8
// leaves "0123ab67", and "z" written at 12 puts four zero bytes before it, 13 bytes in all.
TEST_F(FilesTest, WritesSeeksAndEndOfFile) {
    HANDLE file = Open(u"\\Nerika.hst", GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(Write(file, "0123456789"));
    EXPECT_EQ(SetFilePointer(file, 4, nullptr, FILE_BEGIN), 4u);
    ASSERT_TRUE(Write(file, "ab"));
    // Still 10: a write in the middle replaces bytes and does not insert them.
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_END), 10u);
    EXPECT_EQ(SetFilePointer(file, 8, nullptr, FILE_BEGIN), 8u);
    ASSERT_TRUE(SetEndOfFile(file));
    EXPECT_EQ(GetFileSize(file, nullptr), 8u);
    EXPECT_EQ(SetFilePointer(file, 12, nullptr, FILE_BEGIN), 12u);
    ASSERT_TRUE(Write(file, "z"));
    ASSERT_TRUE(FlushFileBuffers(file));
    CloseHandle(file);
    // The length is given because the text holds zero bytes, at which a plain literal would end.
    EXPECT_EQ(ReadHostFile(Root() / "Nerika.hst"), std::string("0123ab67\0\0\0\0z", 13));
}

TEST_F(FilesTest, HandlesCloseOnceAndSearchesCloseWithFindClose) {
    WriteHostFile(Root() / "x.vf", "");
    HANDLE file = Open(u"\\x.vf", GENERIC_READ, FILE_SHARE_READ);
    ASSERT_TRUE(CloseHandle(file));
    // The second close must fail instead of closing something else that may have got the slot.
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    char byte;
    DWORD read;
    EXPECT_FALSE(ReadFile(file, &byte, 1, &read, nullptr));
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));

    WIN32_FIND_DATA found;
    HANDLE search = FindFirstFile(u"\\*.vf", &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // Refused because a search is no file, and without ending it: the FindClose after it must
    // still succeed.
    EXPECT_FALSE(CloseHandle(search));
    EXPECT_TRUE(FindClose(search));
}

TEST_F(FilesTest, AClosedHandleNeverReadsTheFileThatTakesItsPlace) {
    WriteHostFile(Root() / "a.vf", "aaaa");
    WriteHostFile(Root() / "b.vf", "bbbb");
    struct Case {
        const char* name;
        bool closedByAnotherThread;
    };
    // Both ways of closing must end the same. In the second the closing thread is not the one that
    // looked the handle up last, so anything remembered for this thread would not be cleared by
    // the close itself.
    for (const Case& c : {Case{"closed here", false}, Case{"closed by another thread", true}}) {
        SCOPED_TRACE(c.name);
        HANDLE first = Open(u"\\a.vf", GENERIC_READ, FILE_SHARE_READ);
        ASSERT_NE(first, INVALID_HANDLE_VALUE);
        EXPECT_EQ(ReadAll(first, 2), "aa");  // the handle's object is now the last one found here
        if (c.closedByAnotherThread) {
            // Joined at once, so the close is over before b.vf is opened; the test is about who
            // closes, not about a race.
            std::thread([first] { EXPECT_TRUE(CloseHandle(first)); }).join();
        } else {
            ASSERT_TRUE(CloseHandle(first));
        }
        HANDLE second = Open(u"\\b.vf", GENERIC_READ, FILE_SHARE_READ);  // may fill the same slot
        ASSERT_NE(second, INVALID_HANDLE_VALUE);
        char bytes[4] = {};
        DWORD read = 7;
        EXPECT_FALSE(ReadFile(first, bytes, 2, &read, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_EQ(SetFilePointer(first, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
        // Both reads of b.vf must start at its first byte: the calls on the dead handle have moved
        // nothing.
        EXPECT_EQ(ReadAll(second, 2), "bb");
        ASSERT_TRUE(CloseHandle(second));
    }
}

namespace {

// Collects the names in the order the search gives them, with "/" after a folder. The error is
// that of the failed start, or the one with which the search ran out.
std::vector<std::string> FindAll(const char16_t* pattern, LONG& error) {
    std::vector<std::string> names;
    WIN32_FIND_DATA found;
    HANDLE search = FindFirstFile(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) {
        error = static_cast<LONG>(GetLastError());
        return names;
    }
    do {
        names.push_back(ToUtf8(found.cFileName) + ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? "/" : ""));
    } while (FindNextFile(search, &found));
    // Taken before FindClose, which could set another error.
    error = static_cast<LONG>(GetLastError());
    FindClose(search);
    return names;
}

}  // namespace

// The lists also fix the order, alphabetical without regard to case, and show that no "." or ".."
// is reported.
TEST_F(FilesTest, FindMatchesStarAndQuestionMarkRegardlessOfCase) {
    for (const char* name : {"Words.VF", "kanji.vf", "notes.txt", "a.txt", "ab.txt", "README"}) {
        WriteHostFile(Root() / "My Documents" / name, "1234");
    }
    std::filesystem::create_directories(Root() / "My Documents" / "Cards");
    struct Case {
        const char16_t* pattern;
        std::vector<std::string> names;
        LONG error;
    };
    // "?" stands for one character, so "a.txt" matches and "ab.txt" does not. "*.*" finds README
    // too, which has no dot. A missing folder gives another error than a folder without matches.
    const Case cases[] = {
        {u"\\My Documents\\*.vf", {"kanji.vf", "Words.VF"}, ERROR_NO_MORE_FILES},
        {u"\\my documents\\?.TXT", {"a.txt"}, ERROR_NO_MORE_FILES},
        {u"\\My Documents\\*",
         {"a.txt", "ab.txt", "Cards/", "kanji.vf", "notes.txt", "README", "Words.VF"},
         ERROR_NO_MORE_FILES},
        {u"\\My Documents\\*.*",
         {"a.txt", "ab.txt", "Cards/", "kanji.vf", "notes.txt", "README", "Words.VF"},
         ERROR_NO_MORE_FILES},
        {u"\\My Documents\\readme", {"README"}, ERROR_NO_MORE_FILES},
        {u"\\My Documents\\*.hst", {}, ERROR_FILE_NOT_FOUND},
        {u"\\Nowhere\\*.vf", {}, ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.pattern));
        LONG error = 0;
        EXPECT_EQ(FindAll(c.pattern, error), c.names);
        EXPECT_EQ(error, c.error);
    }
    WIN32_FIND_DATA found;
    HANDLE search = FindFirstFile(u"\\My Documents\\kanji.vf", &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(found.nFileSizeLow, 4u);
    EXPECT_EQ(found.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    FindClose(search);
}

TEST_F(FilesTest, FoldersDeletingMovingAndAttributes) {
    EXPECT_TRUE(CreateDirectory(u"\\My Documents", nullptr));
    // A folder that differs only in case is the same folder.
    EXPECT_FALSE(CreateDirectory(u"\\my documents", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Only the last part of a path is created, so the missing "\a" makes the call fail.
    EXPECT_FALSE(CreateDirectory(u"\\a\\b", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(GetFileAttributes(u"\\My Documents"), FILE_ATTRIBUTE_DIRECTORY);

    // Opened with a share mode of 0. While the handle is open the file can be neither deleted nor
    // moved.
    HANDLE file = Open(u"\\My Documents\\a.vf", GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_TRUE(Write(file, "card"));
    EXPECT_FALSE(DeleteFile(u"\\My Documents\\a.vf"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(MoveFile(u"\\My Documents\\a.vf", u"\\My Documents\\b.vf"));
    CloseHandle(file);

    // Fails while a.vf is inside; the same call succeeds at the end, when the folder is empty.
    EXPECT_FALSE(RemoveDirectory(u"\\My Documents"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    // The source is found whatever its case, while the target takes the case given.
    EXPECT_TRUE(MoveFile(u"\\my documents\\A.VF", u"\\My Documents\\b.vf"));
    EXPECT_EQ(ReadHostFile(Root() / "My Documents" / "b.vf"), "card");
    // Source and target name the same file once case is ignored. The move must not take the file
    // itself for an existing target.
    EXPECT_TRUE(MoveFile(u"\\My Documents\\b.vf", u"\\My Documents\\B.vf")) << "a change of case only";
    EXPECT_TRUE(std::filesystem::exists(Root() / "My Documents" / "B.vf"));

    // A read-only file can be neither opened for writing nor deleted. The attribute has to be
    // taken off again before the delete below can succeed.
    EXPECT_TRUE(SetFileAttributes(u"\\My Documents\\b.vf", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributes(u"\\My Documents\\b.vf"), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(Open(u"\\My Documents\\b.vf", GENERIC_WRITE, 0), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(DeleteFile(u"\\My Documents\\b.vf"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(SetFileAttributes(u"\\My Documents\\b.vf", FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFile(u"\\My Documents\\b.vf"));
    EXPECT_FALSE(DeleteFile(u"\\My Documents\\b.vf"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(RemoveDirectory(u"\\My Documents"));
    EXPECT_EQ(GetFileAttributes(u"\\My Documents"), INVALID_FILE_ATTRIBUTES);
}

// One row: the flags of the move, the state of the target, and whether the move goes through. The
// last error is compared only when it does not.
struct ReplaceCase {
    const char* name;
    DWORD flags;
    bool readOnlyTarget;
    bool targetHeldOpen;
    bool moves;
    LONG lastError;
};

class ReplaceTest : public TemporaryDeviceTest, public ::testing::WithParamInterface<ReplaceCase> {};

// The target either takes the new file whole and the source goes, or both stay as they were.
TEST_P(ReplaceTest, AMoveOverAnExistingFileReplacesItOrLeavesBothAlone) {
    const ReplaceCase& c = GetParam();
    std::filesystem::path documents = Root() / "My Documents";
    WriteHostFile(documents / "new.hst", "new");
    WriteHostFile(documents / "old.hst", "old");
    // The old file read once through the layer, so a stale read of it afterwards would show.
    HANDLE reader = Open(u"\\My Documents\\old.hst", GENERIC_READ, 0);
    ASSERT_EQ(ReadAll(reader), "old");
    // Closed before the move, as only the row TargetOpen is meant to meet an open target.
    CloseHandle(reader);
    if (c.readOnlyTarget) {
        ASSERT_TRUE(SetFileAttributes(u"\\My Documents\\old.hst", FILE_ATTRIBUTE_READONLY));
    }
    // Stays open across the move in one row only. It shares reading, yet that is not enough to let
    // the file be replaced.
    HANDLE held =
        c.targetHeldOpen ? Open(u"\\My Documents\\old.hst", GENERIC_READ, FILE_SHARE_READ) : INVALID_HANDLE_VALUE;
    // The target is given in another case and must still be old.hst; otherwise a second file would
    // appear beside it and the old one would keep its contents.
    EXPECT_EQ(MoveFileEx(u"\\My Documents\\new.hst", u"\\MY DOCUMENTS\\OLD.HST", c.flags) != FALSE, c.moves);
    if (!c.moves) {
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.lastError));
    }
    // Must go before the read below, which opens with a share mode of 0 and so would not fit a
    // handle that is reading.
    if (held != INVALID_HANDLE_VALUE) {
        CloseHandle(held);
    }
    EXPECT_EQ(std::filesystem::exists(documents / "new.hst"), !c.moves);
    reader = Open(u"\\My Documents\\old.hst", GENERIC_READ, 0);
    EXPECT_EQ(ReadAll(reader), c.moves ? "new" : "old");
    CloseHandle(reader);
}

INSTANTIATE_TEST_SUITE_P(
    Replace, ReplaceTest,
    ::testing::Values(ReplaceCase{"Replaces", MOVEFILE_REPLACE_EXISTING, false, false, true, ERROR_SUCCESS},
                      ReplaceCase{"ReplacesWritingThrough", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, false,
                                  false, true, ERROR_SUCCESS},
                      ReplaceCase{"WithoutTheFlag", 0, false, false, false, ERROR_ALREADY_EXISTS},
                      ReplaceCase{"ReadOnlyTarget", MOVEFILE_REPLACE_EXISTING, true, false, false, ERROR_ACCESS_DENIED},
                      ReplaceCase{"TargetOpen", MOVEFILE_REPLACE_EXISTING, false, true, false,
                                  ERROR_SHARING_VIOLATION}),
    [](const auto& info) { return std::string(info.param.name); });

// With a free target name the replace flag changes nothing. A folder, found whatever its case, is
// never replaced, and after both failed moves the source still has its contents.
TEST_F(FilesTest, AMoveWithFlagsOntoAFreeNameOrAFolder) {
    WriteHostFile(Root() / "My Documents" / "a.hst", "a");
    EXPECT_TRUE(MoveFileEx(u"\\My Documents\\a.hst", u"\\My Documents\\b.hst",
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(ReadHostFile(Root() / "My Documents" / "b.hst"), "a");
    EXPECT_FALSE(std::filesystem::exists(Root() / "My Documents" / "a.hst"));

    ASSERT_TRUE(CreateDirectory(u"\\My Documents\\Folder", nullptr));
    EXPECT_FALSE(MoveFileEx(u"\\My Documents\\b.hst", u"\\My Documents\\folder", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(MoveFileEx(u"\\My Documents\\b.hst", u"\\Nowhere\\b.hst", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(ReadHostFile(Root() / "My Documents" / "b.hst"), "a");
}

// Needs a card on another host file system than the root; /dev/shm is one on most hosts.
TEST_F(FilesTest, ReplacingAFileOnAnotherVolumeFailsAndLeavesBoth) {
    std::filesystem::path shm = "/dev/shm";
    std::filesystem::path documents = Root() / "My Documents";
    WriteHostFile(documents / "w.hst", "device");
    struct stat rootInfo {};
    struct stat shmInfo {};
    // The same device number means that both folders are on one file system, where the move would
    // be an ordinary rename; then there is nothing to test.
    if (stat(documents.c_str(), &rootInfo) != 0 || stat(shm.c_str(), &shmInfo) != 0 ||
        rootInfo.st_dev == shmInfo.st_dev) {
        GTEST_SKIP() << "no second host file system for a card";
    }
    // The process number keeps test runs at the same time out of each other's folder.
    std::filesystem::path card = shm / ("nerika-card-" + std::to_string(getpid()));
    std::filesystem::create_directories(card);
    device::MountStorageCard(card);
    WriteHostFile(card / "w.hst", "card");
    // The checks from here on are EXPECTs, so that after a failure the card is still unmounted and
    // its folder removed.
    EXPECT_FALSE(MoveFileEx(u"\\My Documents\\w.hst", u"\\Storage Card\\w.hst", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SAME_DEVICE));
    EXPECT_EQ(ReadHostFile(documents / "w.hst"), "device");
    EXPECT_EQ(ReadHostFile(card / "w.hst"), "card");
    device::UnmountStorageCards();
    std::filesystem::remove_all(card);
}

// Reopening a path skips the case matching done the first time; these are the ways the remembered
// host file could go stale.
TEST_F(FilesTest, ReopeningAPathFollowsFilesReplacedRenamedOrRecreatedSinceTheFirstOpen) {
    // Replaced on the host by rename while a handle is still open: that handle keeps what it
    // opened, a new open reads the new file.
    WriteHostFile(Root() / "Dics" / "Words.idx", "first");
    HANDLE before = Open(u"\\dics\\words.idx", GENERIC_READ, FILE_SHARE_READ);
    ASSERT_NE(before, INVALID_HANDLE_VALUE);
    WriteHostFile(Root() / "Dics" / "Words.new", "second");
    std::filesystem::rename(Root() / "Dics" / "Words.new", Root() / "Dics" / "Words.idx");
    device::WaitForHostChanges();
    HANDLE after = Open(u"\\dics\\words.idx", GENERIC_READ, FILE_SHARE_READ);
    // Both handles are open on the same path, but the rename has put another host file there. Each
    // must read the file it was opened on.
    EXPECT_EQ(ReadAll(after), "second");
    EXPECT_EQ(ReadAll(before), "first");
    CloseHandle(before);
    CloseHandle(after);

    // Deleted through the layer and made again with other case.
    ASSERT_TRUE(DeleteFile(u"\\dics\\words.idx"));
    // The delete went through the layer, so the remembered path must be gone at once, without a
    // wait for the watch.
    EXPECT_EQ(Open(u"\\dics\\words.idx", GENERIC_READ, FILE_SHARE_READ), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // The folder stays "Dics", while the new file is stored as "WORDS.IDX", the name under which
    // the next step removes it on the host.
    HANDLE writer = Open(u"\\DICS\\WORDS.IDX", GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_TRUE(Write(writer, "third"));
    CloseHandle(writer);
    HANDLE file = Open(u"\\dics\\words.idx", GENERIC_READ, FILE_SHARE_READ);
    EXPECT_EQ(ReadAll(file), "third");
    CloseHandle(file);

    // Deleted on the host and made again there with other case (WriteHostFile waits for the watch).
    std::filesystem::remove(Root() / "Dics" / "WORDS.IDX");
    WriteHostFile(Root() / "Dics" / "words.IDX", "fourth");
    file = Open(u"\\dics\\words.idx", GENERIC_READ, FILE_SHARE_READ);
    EXPECT_EQ(ReadAll(file), "fourth");
    CloseHandle(file);

    // The folder renamed through the layer, and a new folder of that name in other case.
    ASSERT_TRUE(MoveFile(u"\\dics", u"\\Old"));
    ASSERT_TRUE(CreateDirectory(u"\\DICS", nullptr));
    writer = Open(u"\\DICS\\words.idx", GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_TRUE(Write(writer, "fifth"));
    CloseHandle(writer);
    file = Open(u"\\dics\\words.idx", GENERIC_READ, FILE_SHARE_READ);
    EXPECT_EQ(ReadAll(file), "fifth");
    CloseHandle(file);
    // The file moved along with its folder, so its last contents are still there under the new
    // name.
    file = Open(u"\\old\\words.idx", GENERIC_READ, FILE_SHARE_READ);
    EXPECT_EQ(ReadAll(file), "fourth");
    CloseHandle(file);
}

TEST_F(FilesTest, ReopeningAPathUnderAnotherRootOpensThatRootsFile) {
    std::filesystem::path other = HostFolder("other-root");
    WriteHostFile(Root() / "Data" / "a.dic", "this root");
    WriteHostFile(other / "Data" / "a.dic", "other root");
    // The same device path under one root, the other, and the first again: a path remembered
    // without its root would give the wrong text in the second or third round.
    for (const auto& [root, expected] :
         {std::pair{Root(), "this root"}, std::pair{other, "other root"}, std::pair{Root(), "this root"}}) {
        device::SetRoot(root);
        HANDLE file = Open(u"\\Data\\a.dic", GENERIC_READ, FILE_SHARE_READ);
        EXPECT_EQ(ReadAll(file), expected) << root;
        CloseHandle(file);
    }
}

TEST_F(FilesTest, AChangeThroughTheLayerDropsRememberedPaths) {
    // The first open finds "A.txt" by matching case; then a file named exactly as written
    // appears on the host, which a full resolution prefers.
    WriteHostFile(Root() / "A.txt", "other case");
    HANDLE file = Open(u"\\a.txt", GENERIC_READ, FILE_SHARE_READ);
    EXPECT_EQ(ReadAll(file), "other case");
    CloseHandle(file);
    // On a case-sensitive host this is a second file beside "A.txt". Both match the device path,
    // and the exact spelling has to win.
    WriteHostFile(Root() / "a.txt", "as written");
    // A change that has nothing to do with the file, yet made through the layer. It must be enough
    // for the next open to resolve the path in full.
    ASSERT_TRUE(CreateDirectory(u"\\Elsewhere", nullptr));
    file = Open(u"\\a.txt", GENERIC_READ, FILE_SHARE_READ);
    EXPECT_EQ(ReadAll(file), "as written");
    CloseHandle(file);
}

namespace {

// Host calls outside the layer, as another program makes them.
void PosixWrite(const std::filesystem::path& path, const std::string& bytes, int flags) {
    // The caller's flags decide whether the file is made, emptied or added to; without O_CREAT a
    // missing file is an error. A failed ASSERT leaves only this helper, not the test that called
    // it.
    int fd = open(path.c_str(), O_WRONLY | flags, 0644);
    ASSERT_GE(fd, 0) << path;
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
}

// Writes a file beside the target and renames it over the target, so the path goes from the old
// file to the new one in one step. Being in the same folder keeps both on one file system, which
// rename needs.
void PosixReplace(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path temporary = path.string() + ".tmp";
    PosixWrite(temporary, bytes, O_CREAT | O_TRUNC);
    ASSERT_EQ(rename(temporary.c_str(), path.c_str()), 0);
}

// The contents an open for reading finds, or "-" when the open fails as for a missing file.
std::string ReadThroughLayer(const char16_t* path) {
    // Each call opens once, which matters to the tests that count opens up to the start of
    // watching.
    HANDLE file = Open(path, GENERIC_READ, FILE_SHARE_READ);
    if (file == INVALID_HANDLE_VALUE) {
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
        return "-";
    }
    std::string bytes = ReadAll(file);
    CloseHandle(file);
    return bytes;
}

// A change made on the host and what the next open must then read, "-" for a missing file. The
// change is a plain function pointer, so the lambdas of the table cannot capture anything.
struct HostChangeCase {
    const char* name;
    void (*change)(const std::filesystem::path& folder);  // folder holds Words.idx, read as \dics\words.idx
    std::string seen;
};

// Every case starts from Dics/Words.idx holding "first" and read as "\dics\words.idx", so " and
// more" at its end makes "first and more". In the twin cases the remembered file is unchanged, but
// a file or folder spelt exactly like the device path appears and must be preferred from then on.
const HostChangeCase kHostChanges[] = {
    {"ReplacedByRename", [](const auto& folder) { PosixReplace(folder / "Words.idx", "second version"); },
     "second version"},
    {"GrownInPlace", [](const auto& folder) { PosixWrite(folder / "Words.idx", " and more", O_APPEND); },
     "first and more"},
    {"ShrunkInPlace", [](const auto& folder) { PosixWrite(folder / "Words.idx", "f", O_TRUNC); }, "f"},
    {"Deleted", [](const auto& folder) { unlink((folder / "Words.idx").c_str()); }, "-"},
    {"TwinOfTheExactCase", [](const auto& folder) { PosixWrite(folder / "words.idx", "twin", O_CREAT); }, "twin"},
    {"TwinOfTheFolder",
     [](const auto& folder) {
         std::filesystem::create_directory(folder.parent_path() / "dics");
         PosixWrite(folder.parent_path() / "dics" / "words.idx", "folder twin", O_CREAT);
     },
     "folder twin"},
    {"FolderMovedAndRemade",
     [](const auto& folder) {
         // The old file still exists, unchanged, under "Old". Only its path has come to mean
         // another file, so a look at the file alone would not show the change.
         std::filesystem::rename(folder, folder.parent_path() / "Old");
         std::filesystem::create_directory(folder);
         PosixWrite(folder / "Words.idx", "remade", O_CREAT);
     },
     "remade"},
    {"RootMoved",
     [](const auto& folder) {
         std::filesystem::path root = folder.parent_path();
         // Moves the whole root away and builds it again at the same place. Nothing in the file's
         // own folder changes here; the change is in a folder above it.
         std::filesystem::rename(root, root.string() + "-moved");
         std::filesystem::create_directories(folder);
         PosixWrite(folder / "Words.idx", "new root", O_CREAT);
     },
     "new root"},
};

// googletest finds this by argument lookup and shows the case by name instead of by its bytes.
void PrintTo(const HostChangeCase& c, std::ostream* out) {
    *out << c.name;
}

// Every path watched from its first open on, as a path opened over and over is.
class WatchedFilesTest : public TemporaryDeviceTest {
protected:
    // A setting of the one HostWatch that the whole process shares, which is why TearDown has to
    // put the old number back.
    void SetUp() override { HostWatch::Instance().SetOpensBeforeWatching(1); }
    void TearDown() override { HostWatch::Instance().SetOpensBeforeWatching(m_opensBeforeWatching); }

private:
    // Read when the fixture is constructed, before SetUp changes it, so this is the number the
    // process had before.
    std::size_t m_opensBeforeWatching = HostWatch::Instance().OpensBeforeWatching();
};

class HostChangeTest : public WatchedFilesTest, public ::testing::WithParamInterface<HostChangeCase> {};

}  // namespace

// A file read before is opened again from what the layer remembers, without asking the host; a
// change made outside the layer is seen once the host watch has delivered it.
TEST_P(HostChangeTest, TheNextOpenSeesAChangeMadeOutsideTheLayer) {
    const HostChangeCase& c = GetParam();
    const std::filesystem::path folder = Root() / "Dics";
    WriteHostFile(folder / "Words.idx", "first");
    // The first read resolves the path and starts the watch; the second is the one served from
    // memory. Both must work before the change means anything.
    ASSERT_EQ(ReadThroughLayer(u"\\dics\\words.idx"), "first");
    ASSERT_EQ(ReadThroughLayer(u"\\dics\\words.idx"), "first") << "opened again from what was remembered";

    c.change(folder);
    // Before this the old contents are a permitted answer, as the watch may not have delivered the
    // change yet.
    device::WaitForHostChanges();
    EXPECT_EQ(ReadThroughLayer(u"\\dics\\words.idx"), c.seen);
    // The first open after the change could be right by asking the host once. This one shows that
    // what it stored is right too.
    EXPECT_EQ(ReadThroughLayer(u"\\dics\\words.idx"), c.seen) << "and remembered afresh";
}

INSTANTIATE_TEST_SUITE_P(HostChanges, HostChangeTest, ::testing::ValuesIn(kHostChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// Pins down the cost of not asking the host: between a change and its delivery the layer answers
// with the old file, here even one that has been deleted.
TEST_F(WatchedFilesTest, ARememberedFileIsTrustedUntilTheWatchDeliversAChange) {
    WriteHostFile(Root() / "Dics" / "words.idx", "first");
    ASSERT_EQ(ReadThroughLayer(u"\\Dics\\words.idx"), "first");
    {
        // While this lock is held no event is delivered. It ends with the block, before the wait,
        // so that delivery can go on.
        std::unique_lock held = HostWatch::Instance().HoldEvents();
        ASSERT_EQ(unlink((Root() / "Dics" / "words.idx").c_str()), 0);
        EXPECT_EQ(ReadThroughLayer(u"\\Dics\\words.idx"), "first") << "no stat: the change is not delivered yet";
    }
    device::WaitForHostChanges();
    EXPECT_EQ(ReadThroughLayer(u"\\Dics\\words.idx"), "-");
}

// Events lost to a full kernel queue: the layer drops what it remembers and asks the host again.
TEST_F(WatchedFilesTest, AnOverflowOfTheWatchDropsWhatWasRemembered) {
    std::string limitText = ReadHostFile("/proc/sys/fs/inotify/max_queued_events");
    // A text that is no number gives 0, which skips the test just as a limit above 1048576 does.
    long limit = std::strtol(limitText.c_str(), nullptr, 10);
    if (limit <= 0 || limit > (1 << 20)) {
        GTEST_SKIP() << "inotify queue limit " << limitText << " is unknown or too large to fill";
    }
    const std::filesystem::path folder = Root() / "Dics";
    WriteHostFile(folder / "words.idx", "first");
    WriteHostFile(folder / "other", "");
    // Makes the layer remember the file and watch it; without that there would be nothing to drop.
    ASSERT_EQ(ReadThroughLayer(u"\\Dics\\words.idx"), "first");
    {
        std::unique_lock held = HostWatch::Instance().HoldEvents();
        // Each rename queues two events about a name nothing remembered uses.
        for (long i = 0; i < limit / 2 + 16; ++i) {
            ASSERT_EQ(rename((folder / (i % 2 == 0 ? "other" : "other2")).c_str(),
                             (folder / (i % 2 == 0 ? "other2" : "other")).c_str()),
                      0);
        }
        PosixReplace(folder / "words.idx", "second");  // its events are lost
    }
    // The queue can be read again now. The replacement itself is not in it, so only the overflow
    // can tell the layer that something was missed.
    device::WaitForHostChanges();
    EXPECT_EQ(ReadThroughLayer(u"\\Dics\\words.idx"), "second");
}

// When no watch can be added, every open checks the host: a change is seen without waiting.
TEST_F(WatchedFilesTest, WithoutAWatchEachOpenAsksTheHost) {
    // Set before the path is first opened, so no watch for it can exist already.
    HostWatch::Instance().SetWatchLimit(0);
    WriteHostFile(Root() / "Unwatched" / "words.idx", "first");
    EXPECT_EQ(ReadThroughLayer(u"\\unwatched\\words.idx"), "first");
    EXPECT_EQ(ReadThroughLayer(u"\\unwatched\\words.idx"), "first");
    PosixReplace(Root() / "Unwatched" / "words.idx", "second");
    // Checked with no wait after the replacement: the second open above must not have made the
    // layer rely on its memory.
    EXPECT_EQ(ReadThroughLayer(u"\\unwatched\\words.idx"), "second");
    unlink((Root() / "Unwatched" / "words.idx").c_str());
    EXPECT_EQ(ReadThroughLayer(u"\\unwatched\\words.idx"), "-");
    // Lifts the limit again, since later tests use the same HostWatch.
    HostWatch::Instance().SetWatchLimit(SIZE_MAX);
}

TEST_F(FilesTest, APathIsWatchedOnceItHasBeenOpenedOftenEnough) {
    const std::size_t opens = HostWatch::Instance().OpensBeforeWatching();
    // At least three, so that the loop below opens the file at least once before the count is
    // reached.
    ASSERT_GT(opens, 2u);
    WriteHostFile(Root() / "Dics" / "words.idx", "first");
    // Opens two times fewer than the number needed. With a number of 4 the loop makes opens 1 and
    // 2, the two reads after the replacement are 3 and 4, and the fourth starts the watch.
    for (std::size_t i = 1; i + 1 < opens; ++i) {
        ASSERT_EQ(ReadThroughLayer(u"\\Dics\\words.idx"), "first");
    }
    PosixReplace(Root() / "Dics" / "words.idx", "second");
    EXPECT_EQ(ReadThroughLayer(u"\\Dics\\words.idx"), "second") << "seen without waiting: each open asks the host";
    EXPECT_EQ(ReadThroughLayer(u"\\Dics\\words.idx"), "second");
    {
        std::unique_lock held = HostWatch::Instance().HoldEvents();
        // Replaced after the watch began and with its events held back, so the layer cannot know
        // of it yet and must still answer "second".
        PosixReplace(Root() / "Dics" / "words.idx", "third");
        EXPECT_EQ(ReadThroughLayer(u"\\Dics\\words.idx"), "second") << "watched from here on: trusted until delivered";
    }
    device::WaitForHostChanges();
    EXPECT_EQ(ReadThroughLayer(u"\\Dics\\words.idx"), "third");
    // Only one open has been made since the change was delivered, far from a new count. That the
    // deleted file still reads as "third" shows that the path did not have to earn its watch
    // again.
    std::unique_lock held = HostWatch::Instance().HoldEvents();
    ASSERT_EQ(unlink((Root() / "Dics" / "words.idx").c_str()), 0);
    EXPECT_EQ(ReadThroughLayer(u"\\Dics\\words.idx"), "third") << "watched again at once after a change";
}
