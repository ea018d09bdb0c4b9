// Runs the nerika-install executable on a temporary device root.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CRegistryKey.h"
#include "core/Settings.h"
#include "platform/Windows.h"
#include "tests/nerika-install/NerikaInstallRun.h"
#include "tests/support/TemporaryDeviceTest.h"

using namespace wce;

namespace {

// The tool runs in a process of its own, so a test sees its work only through the exit status, the
// merged output and the files left under Root(), the registry file among them.
class NerikaInstallTest : public TemporaryDeviceTest {
protected:
    // environment: "NAME=value" each, over the test's own.
    ToolRun Install(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
        return RunNerikaInstall(Root(), arguments, environment);
    }

    std::string Registry() const { return ReadHostFile(Root() / "registry.txt"); }

    void MakeDictionary(const std::string& name) {
        // The two bytes are a literal of their own because a hex escape takes in every hex digit
        // that follows: in "\xdeentries" the first e would become part of the escape.
        WriteHostFile(Root() / "Program Files" / "Nerika" / name, std::string("\x8c\xde", 2) + "entries");
    }

    // Reads the registry file as it is now (the tool changed it behind this process's back).
    std::u16string StoredString(const char16_t* key, const char16_t* name) {
        CRegistryKey opened;
        WCHAR value[MAX_PATH];
        // A key that does not open and a value that does not read both give "(none)", so a
        // caller's comparison fails with readable text. The buffer is used only after QueryString
        // has succeeded.
        if (!opened.Open(HKEY_CURRENT_USER, key) || !opened.QueryString(name, value, MAX_PATH)) {
            return u"(none)";
        }
        return value;
    }
};

}  // namespace

TEST_F(NerikaInstallTest, InitMakesTheFoldersAndKeyAndChangesNothingTheSecondTime) {
    ToolRun first = Install({"init"});
    EXPECT_EQ(first.status, 0) << first.output;
    for (const char* folder : {"Program Files/Nerika", "My Documents", "Windows"}) {
        EXPECT_TRUE(std::filesystem::is_directory(Root() / folder)) << folder;
    }
    EXPECT_EQ(StoredString(kSettingsKey, u"path"), u"\\Program Files\\Nerika");
    std::string registry = Registry();
    // Text and write time are both kept, since a file rewritten with the same text would differ in
    // its time alone.
    auto written = std::filesystem::last_write_time(Root() / "registry.txt");

    ToolRun second = Install({"init"});
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("already set up"), std::string::npos) << second.output;
    EXPECT_EQ(Registry(), registry);
    EXPECT_EQ(std::filesystem::last_write_time(Root() / "registry.txt"), written) << "not even rewritten";
}

TEST_F(NerikaInstallTest, InitKeepsADataFolderAlreadyChosen) {
    ASSERT_EQ(Install({"init"}).status, 0);
    {
        // The block destroys this key before the tool runs again in its own process.
        CRegistryKey key;
        ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, kSettingsKey));
        ASSERT_TRUE(key.SetString(u"path", u"\\Storage Card\\Nerika"));
    }
    EXPECT_EQ(Install({"init"}).status, 0);
    EXPECT_EQ(StoredString(kSettingsKey, u"path"), u"\\Storage Card\\Nerika");
}

TEST_F(NerikaInstallTest, DictionariesGetTheNextNumberOnceEach) {
    ASSERT_EQ(Install({"init"}).status, 0);
    MakeDictionary("edict.dic");
    MakeDictionary("edict.idx");
    MakeDictionary("edict-2.dic");
    MakeDictionary("edict-2.idx");

    // These are host paths, with the root in front. The registry has to hold them as device paths:
    // ROOT/Program Files/Nerika/edict.dic becomes \Program Files\Nerika\edict.dic.
    std::string hostText = (Root() / "Program Files" / "Nerika" / "edict.dic").string();
    std::string hostIndex = (Root() / "Program Files" / "Nerika" / "edict.idx").string();
    ToolRun first = Install({"dictionary", hostText, hostIndex});
    EXPECT_EQ(first.status, 0) << first.output;
    const char16_t* one = u"Software\\Pelimarc\\Nerika\\Dics\\1";
    EXPECT_EQ(StoredString(one, u"dic"), u"\\Program Files\\Nerika\\edict.dic");
    EXPECT_EQ(StoredString(one, u"idx"), u"\\Program Files\\Nerika\\edict.idx");
    CRegistryKey key;
    ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, one));
    // Four bytes of room for a value of one: a value written with DWORD size would still be read,
    // and show itself as size 4 below. The call takes size as the room there is and sets it to the
    // bytes stored.
    BYTE enabled[4] = {};
    DWORD size = sizeof enabled;
    DWORD type = 0;
    ASSERT_EQ(RegQueryValueEx(key.Get(), u"enabled", nullptr, &type, enabled, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(size, 1u);
    EXPECT_EQ(enabled[0], 1);
    // Closed by hand because the variable lives to the end of the test, and the tool runs twice
    // more before that.
    key.Close();

    // The same files again, named as device paths in another case: nothing changes.
    std::string registry = Registry();
    ToolRun again = Install({"dictionary", "\\PROGRAM FILES\\Nerika\\edict.dic", "\\Program Files\\nerika\\EDICT.IDX"});
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_NE(again.output.find("nothing changed"), std::string::npos) << again.output;
    EXPECT_EQ(Registry(), registry);

    // The repeated registration above must not have used up a number, so this pair gets 2.
    ToolRun second =
        Install({"dictionary", "\\Program Files\\Nerika\\edict-2.dic", "\\Program Files\\Nerika\\edict-2.idx"});
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(StoredString(u"Software\\Pelimarc\\Nerika\\Dics\\2", u"dic"), u"\\Program Files\\Nerika\\edict-2.dic");
}

TEST_F(NerikaInstallTest, DiagnosticsGoToTheFileNamedByNerikaTrace) {
    std::filesystem::path trace = HostFolder("trace") / "trace.txt";
    ASSERT_EQ(Install({"init"}, {"NERIKA_TRACE=" + trace.string()}).status, 0);
    EXPECT_NE(ReadHostFile(trace).find("~CRegistryKey()\n"), std::string::npos) << ReadHostFile(trace);
    // The empty value also replaces a NERIKA_TRACE that the test's own environment may hold, so
    // the run is quiet wherever the test is started.
    ToolRun quiet = Install({"init"}, {"NERIKA_TRACE="});
    EXPECT_EQ(quiet.output.find("~CRegistryKey"), std::string::npos) << "off unless asked for";
    // A dash sends the diagnostics to stderr, which the merged output contains.
    ToolRun toStderr = Install({"init"}, {"NERIKA_TRACE=-"});
    EXPECT_NE(toStderr.output.find("~CRegistryKey()"), std::string::npos) << toStderr.output;
}

TEST_F(NerikaInstallTest, BadArgumentsAreRefusedWithAMessage) {
    // The text file exists, so in the case with \nowhere.idx the missing index file alone brings
    // about "no such file".
    MakeDictionary("edict.dic");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    };
    // Status 2 goes with a command line that is refused as it stands, 1 with a well-formed one
    // whose file is missing. The last case is a backslash and 260 letters, 261 characters against
    // the limit of 259.
    const Case cases[] = {
        {{}, 2, "no command"},
        {{"frobnicate"}, 2, "unknown command"},
        {{"init", "extra"}, 2, "init takes no arguments"},
        {{"check", "extra"}, 2, "check takes no arguments"},
        {{"dictionary", "only-one"}, 2, "TEXT_FILE and INDEX_FILE"},
        {{"dictionary", "/etc/hostname", "/etc/hosts"}, 2, "not inside the device root"},
        {{"dictionary", "\\Program Files\\Nerika\\edict.dic", "\\nowhere.idx"}, 1, "no such file"},
        {{"dictionary", "\\" + std::string(260, 'x'), "\\y"}, 2, "longer than 259"},
    };
    for (const Case& c : cases) {
        // Adds the arguments of the current case to a failure message, which would otherwise not
        // tell which turn of the loop failed.
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        ToolRun run = Install(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    EXPECT_EQ(StoredString(u"Software\\Pelimarc\\Nerika\\Dics\\1", u"dic"), u"(none)") << "nothing was registered";
}
