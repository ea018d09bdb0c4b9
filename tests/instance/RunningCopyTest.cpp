// Single instance across processes: named mutexes on one device root and the running copy's
// window found and raised from another process.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

#include "platform/Windows.h"
#include "platform/system/RunningCopyListener.h"
#include "platform/system/internal/RunningCopy.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryDeviceTest.h"

using namespace wce;

namespace {

const std::string kProbe = std::string(NERIKA_BIN_DIR) + "/running-copy-probe";

// Gives each test a device root and hands the same root to the probes it starts. Mutex names and
// the listener's socket live under that root, so this process and its probes meet there.
class RunningCopyTest : public TemporaryDeviceTest {
protected:
    // The lock files and the socket are created directly in the root, so it has to exist before
    // the first mutex is made.
    void SetUp() override { std::filesystem::create_directories(Root()); }

    // Starts the probe and returns its first line.
    std::string StartProbe(ChildProcess& probe, const std::vector<std::string>& words) {
        // The probe expects its own path, the root, then the mode and that mode's arguments.
        std::vector<std::string> arguments = {kProbe, Root().string()};
        arguments.insert(arguments.end(), words.begin(), words.end());
        EXPECT_TRUE(probe.Start(arguments));
        std::string line;
        EXPECT_TRUE(probe.ReadLine(line)) << "the probe said nothing";
        return line;
    }

    // Runs a probe to its end and returns all its lines without the last newline. ReadLine has
    // already dropped the first one's, so "found" followed by "activated\n" comes back as
    // "found\nactivated". Modes that wait, such as hold and serve, need StartProbe instead,
    // because ReadAll would wait for them to end.
    std::string RunProbe(const std::vector<std::string>& words) {
        ChildProcess probe;
        std::string first = StartProbe(probe, words);
        std::string rest = probe.ReadAll();
        EXPECT_EQ(probe.Wait(), 0) << first << "\n" << rest;
        return rest.empty() ? first : first + "\n" + rest.substr(0, rest.size() - 1);
    }

    // Ask right after CreateMutex: a name that already exists still yields a valid handle, and
    // only the last error tells the two cases apart. Any call in between may overwrite it.
    static bool AlreadyExists() { return GetLastError() == static_cast<DWORD>(ERROR_ALREADY_EXISTS); }
};

TEST_F(RunningCopyTest, ANameMadeInThisProcessExistsUntilItsLastHandleCloses) {
    HANDLE first = CreateMutex(nullptr, FALSE, u"Nerika");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(AlreadyExists());
    HANDLE second = CreateMutex(nullptr, FALSE, u"Nerika");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(AlreadyExists());
    HANDLE other = CreateMutex(nullptr, FALSE, u"Other name");
    EXPECT_FALSE(AlreadyExists());

    EXPECT_TRUE(CloseHandle(first));
    HANDLE third = CreateMutex(nullptr, FALSE, u"Nerika");
    EXPECT_TRUE(AlreadyExists()) << "the second handle keeps it";
    EXPECT_TRUE(CloseHandle(second));
    EXPECT_TRUE(CloseHandle(third));
    // The name had three handles, and all are closed by now, so making it again starts afresh.
    HANDLE again = CreateMutex(nullptr, FALSE, u"Nerika");
    EXPECT_FALSE(AlreadyExists());
    EXPECT_TRUE(CloseHandle(again));
    EXPECT_TRUE(CloseHandle(other));
    EXPECT_FALSE(CloseHandle(again)) << "a closed handle stays closed";
}

TEST_F(RunningCopyTest, AnotherProcessSeesTheMutexWhileItsMakerLives) {
    ChildProcess holder;
    ASSERT_EQ(StartProbe(holder, {"hold", "Nerika"}), "made");

    EXPECT_EQ(RunProbe({"mutex", "Nerika"}), "exists");
    EXPECT_EQ(RunProbe({"mutex", "Nerika2"}), "made") << "names are separate";
    HANDLE seen = CreateMutex(nullptr, FALSE, u"Nerika");
    EXPECT_TRUE(AlreadyExists());
    EXPECT_TRUE(CloseHandle(seen));

    holder.CloseInput();  // the holder closes its handle and ends
    ASSERT_EQ(holder.Wait(), 0);
    // The roles are now swapped: this process makes the name anew and the probe is the one to find
    // it taken.
    HANDLE mine = CreateMutex(nullptr, FALSE, u"Nerika");
    EXPECT_FALSE(AlreadyExists());
    EXPECT_EQ(RunProbe({"mutex", "Nerika"}), "exists");
    CloseHandle(mine);
}

TEST_F(RunningCopyTest, AKilledHolderLeavesNoLockBehind) {
    ChildProcess holder;
    ASSERT_EQ(StartProbe(holder, {"hold", "Nerika"}), "made");
    EXPECT_EQ(RunProbe({"mutex", "Nerika"}), "exists");
    // SIGKILL gives the holder no chance to close its handle. Waiting for it afterwards makes sure
    // the process has really ended before the name is tried again.
    holder.Kill(SIGKILL);
    holder.Wait();

    // The file's presence alone does not mark the name as taken, since the next probe still makes
    // the mutex while the file is there.
    EXPECT_TRUE(std::filesystem::exists(Root() / ".mutex-Nerika")) << "the lock file stays";
    EXPECT_EQ(RunProbe({"mutex", "Nerika"}), "made");
}

TEST_F(RunningCopyTest, ASecondCopyFindsAndRaisesTheFirstCopysWindow) {
    ChildProcess first;
    // The arguments after the mode are the mutex name, the window class and the title. The probe
    // prints "made" once it has the mutex and "serving" once its wake function is set, so the test
    // reads both lines before asking for the window.
    ASSERT_EQ(StartProbe(first, {"serve", "Nerika", "Nerika", "Nerika"}), "made");
    std::string line;
    ASSERT_TRUE(first.ReadLine(line));
    ASSERT_EQ(line, "serving");

    // Class and title must both match, so one wrong value is enough for "none".
    EXPECT_EQ(RunProbe({"find", "Nerika", "Other title"}), "none");
    EXPECT_EQ(RunProbe({"find", "Other", "Nerika"}), "none");
    // The window belongs to the other process. What comes back is a handle standing for it here,
    // and asking again must give the same handle rather than a new one.
    HWND window = FindWindowOfRunningCopy(u"Nerika", nullptr);
    ASSERT_NE(window, nullptr) << "a null title matches any";
    EXPECT_TRUE(IsWindowOfRunningCopy(window));
    EXPECT_EQ(FindWindowOfRunningCopy(u"Nerika", u"Nerika"), window) << "one stand-in per window";
    EXPECT_FALSE(IsWindowOfRunningCopy(nullptr));

    // The finding probe sets the lowest bit of the handle before activating, so this also checks
    // that a handle marked that way still reaches the served window. The serving probe leaves its
    // loop once activated, prints its last line and exits with 0.
    EXPECT_EQ(RunProbe({"find", "Nerika", "Nerika", "activate"}), "found\nactivated");
    ASSERT_TRUE(first.ReadLine(line));
    EXPECT_EQ(line, "activated");
    EXPECT_EQ(first.Wait(), 0);

    // The first copy has gone: nobody answers, and the handle it gave is refused.
    EXPECT_EQ(FindWindowOfRunningCopy(u"Nerika", nullptr), nullptr);
    EXPECT_FALSE(ActivateWindowOfRunningCopy(window));
}

TEST_F(RunningCopyTest, ASocketLeftByAKilledCopyNeitherAnswersNorBlocksTheNextCopy) {
    {
        ChildProcess first;
        ASSERT_EQ(StartProbe(first, {"serve", "Nerika", "Nerika", "Nerika"}), "made");
        std::string line;
        ASSERT_TRUE(first.ReadLine(line));
        // Killed only after "serving" was read, so the socket is in place and nothing gets to
        // remove it.
        first.Kill(SIGKILL);
        first.Wait();
    }
    ASSERT_TRUE(std::filesystem::exists(Root() / RunningCopyListener::kSocketName));
    EXPECT_EQ(FindWindowOfRunningCopy(u"Nerika", nullptr), nullptr);

    // Making the mutex is also what starts this process listening. It has to get past the dead
    // copy's socket file, which is still in the root.
    HANDLE mine = CreateMutex(nullptr, FALSE, u"Nerika");
    EXPECT_FALSE(AlreadyExists());
    EXPECT_TRUE(RunningCopyListener::Instance().Listening());
    EXPECT_EQ(FindWindowOfRunningCopy(u"Nerika", nullptr), nullptr) << "the listening copy does not ask itself";
    // Nothing serves this test's windows, so a probe's question times out as "none".
    EXPECT_EQ(RunProbe({"find", "Nerika", "Nerika"}), "none");
    // Closing the only handle ends the listening and removes the socket file, unlike the lock file
    // of a mutex, which may stay.
    CloseHandle(mine);
    EXPECT_FALSE(RunningCopyListener::Instance().Listening());
    EXPECT_FALSE(std::filesystem::exists(Root() / RunningCopyListener::kSocketName));
}

// Checks the text form of requests in both directions without a socket. Each UTF-16 unit becomes
// four hex digits, so "N" is 004e.
TEST(RunningCopyProtocol, TextsAndRequestsReadBackAsWritten) {
    struct Case {
        const char16_t* className;
        const char16_t* title;
        const char* line;
    };
    // A null text is written "-" and matches anything, while an empty one is "=", so the two stay
    // distinct. A space inside a title becomes 0020, which leaves real spaces free to separate the
    // fields: u"a b" is 006100200062.
    const Case cases[] = {
        {u"Nerika", u"Nerika", "find 004e006500720069006b0061 004e006500720069006b0061\n"},
        {u"Nerika", nullptr, "find 004e006500720069006b0061 -\n"},
        {nullptr, u"", "find - =\n"},
        {u"\u8f9e\u66f8", u"a b", "find 8f9e66f8 006100200062\n"},
    };
    for (const Case& c : cases) {
        std::string line = RunningCopyListener::FindLine(c.className, c.title);
        EXPECT_EQ(line, c.line);
        RunningCopyRequest request;
        // FindLine ends its line with a newline, but ParseRequest takes the line without it.
        ASSERT_TRUE(RunningCopyListener::ParseRequest(line.substr(0, line.size() - 1), request)) << line;
        EXPECT_EQ(request.kind, RunningCopyRequest::Kind::Find);
        EXPECT_EQ(request.className.has_value(), c.className != nullptr);
        EXPECT_EQ(request.windowName.has_value(), c.title != nullptr);
        if (c.className != nullptr) {
            EXPECT_EQ(*request.className, c.className);
        }
        if (c.title != nullptr) {
            EXPECT_EQ(*request.windowName, c.title);
        }
    }
    RunningCopyRequest request;
    // A window value is plain hex and needs no padding to a fixed width, unlike the units of a
    // text.
    ASSERT_TRUE(RunningCopyListener::ParseRequest("activate 5a17", request));
    EXPECT_EQ(request.kind, RunningCopyRequest::Kind::Activate);
    EXPECT_EQ(request.window, 0x5a17u);
    // Among these are a find with one field or three, a text whose digits are not a multiple of
    // four, and a window value of 17 hex digits, one more than 64 bits can hold.
    for (const char* bad : {"", "find", "find 004e", "find 004 -", "find - - -", "activate", "activate xyz",
                            "activate 11111111111111111", "raise 5a17"}) {
        EXPECT_FALSE(RunningCopyListener::ParseRequest(bad, request)) << bad;
    }
}

}  // namespace
