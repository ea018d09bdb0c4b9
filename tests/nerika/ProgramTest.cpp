// The nerika program's host run as a process, as a user runs it: its messages, a --script run
// with screenshots, and a second copy on the same device root. The program is
// nerika-host-probe (the host with the probe program of host-probe/ in place of the system).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Windows.h"
#include "platform/gdi/internal/Png.h"
#include "platform/registry/Registry.h"
#include "tests/nerika/host-probe/ProbeColours.h"
#include "tests/nerika/host-probe/ProbeProgram.h"
#include "tests/support/ProgramDevice.h"
#include "tests/support/UiDriver.h"
#include "tools/host/RunTool.h"

using namespace wce;

namespace {

// The build supplies NERIKA_BIN_DIR, the folder where the probe program is put.
const std::string kProbe = std::string(NERIKA_BIN_DIR) + "/nerika-host-probe";

struct ProgramRun {
    int status;
    std::string output;
};

// Runs the probe as a child process and returns once its result is in. The arguments go after the
// program path; environment entries have the form NAME=value. Output is asked for merged and the
// error text is appended, so an exact comparison of output also fails on an unexpected message.
ProgramRun RunProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
    host::ToolCommand command{{kProbe}, environment, host::ToolOutput::Merge};
    command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
    host::ToolResult result = host::RunTool(command);
    return {result.exitStatus, result.out + result.error};
}

// A COLORREF keeps red in its lowest byte, while surface pixels are compared with red in the
// highest of three. Swapping the ends turns 0x112233 into 0x332211; green stays in place.
std::uint32_t Rgb(COLORREF colour) {
    return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

// Gives each test its own small device, so a test may delete files from it or write to its
// registry. The test and the child process meet only through files under that root: the script
// goes in, and the shots and registry.txt come out.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp keeps the test body from running on a half-built device.
        ASSERT_TRUE(m_device.BuildTiny(error)) << error;
    }

    std::filesystem::path WriteScript(const std::string& text) const {
        std::filesystem::path path = m_device.HostFolder("scripts") / "run.txt";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a child process reads it. The name is fixed: a second call in the same
        // test replaces the first script.
        std::ofstream(path) << text;
        return path;
    }

    std::string Registry() const { return TemporaryDevice::ReadHostFile(m_device.Root() / "registry.txt"); }

    std::vector<std::string> Device() const { return {"--device", m_device.Root().string()}; }

    ProgramDevice m_device;
};

TEST(Program, HelpListsTheOptionsAndTheScriptLines) {
    ProgramRun run = RunProgram({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("--script FILE"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("tap X Y"), std::string::npos) << run.output;
}

// Status 2 is for input that cannot be understood, here an option and further down an unknown
// script action. Status 1 is for a valid request that cannot be carried out, such as a missing
// device or display.
TEST(Program, ABadOptionIsOneLineAndExitStatusTwo) {
    ProgramRun run = RunProgram({"--scale", "12"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "nerika: --scale 12: the scale is a whole number from 1 to 8\n");
}

TEST_F(ProgramTest, AMissingOrEmptyDeviceSaysToRunBuildData) {
    const std::filesystem::path missing = m_device.HostFolder("elsewhere") / "no-device";
    ProgramRun run = RunProgram({"--device", missing.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "nerika: no device at " + missing.string() + "; run scripts/build-data --device " +
                              missing.string() + " first\n");

    // The default root comes from NERIKA_DEVICE.
    run = RunProgram({}, {"NERIKA_DEVICE=" + missing.string()});
    // The suggested command leaves out --device here, because the root was not given on the
    // command line.
    EXPECT_EQ(run.output, "nerika: no device at " + missing.string() + "; run scripts/build-data first\n");

    const std::filesystem::path empty = m_device.HostFolder("empty-device");
    run = RunProgram({"--device", empty.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "nerika: the device at " + empty.string() +
                              " is not ready (Nerika is not installed in it); run scripts/build-data --device " +
                              empty.string() + " first\n");

    // Starts from the complete device and takes away one file, so the font is the one thing left
    // to complain about.
    std::filesystem::remove(m_device.DataFolder() / "newknj24.hbf");
    run = RunProgram(Device());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("(it has no 24-pixel font)"), std::string::npos) << run.output;
}

TEST_F(ProgramTest, WithoutADisplayTheWindowSaysHowToRunAScript) {
    // Both variables are emptied, or the test would open a real window when run from a desktop
    // session. The device is complete, so the run gets past the device checks to the window.
    ProgramRun run = RunProgram(Device(), {"DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output,
              "nerika: cannot open a window: no display (DISPLAY is not set); without a window run a script "
              "instead: nerika --script FILE --shots DIR (see --help)\n");
}

TEST_F(ProgramTest, AScriptDrivesTheProgramWritesItsShotsAndClosesIt) {
    const std::filesystem::path shots = m_device.HostFolder("shots");
    // F1 changes the probe's colour and Escape brings the start colour back, so the shots named
    // start and back must match. The held Down key gives a third colour.
    const std::filesystem::path script = WriteScript(
        "# the probe's colours tell what it was told\n"
        "shot start\n"
        "key F1\n"
        "shot soft-key\n"
        "key Escape\n"
        "wait 100\n"
        "shot back\n"
        "key Down hold 700\n"
        "shot down\n");
    std::vector<std::string> arguments = Device();
    arguments.insert(arguments.end(), {"--script", script.string(), "--shots", shots.string()});
    ProgramRun run = RunProgram(arguments);
    ASSERT_EQ(run.status, 0) << run.output;
    // A script that succeeds prints nothing.
    EXPECT_EQ(run.output, "");

    struct Shot {
        const char* name;
        COLORREF colour;
    };
    for (const Shot& shot : {Shot{"start", kStartColour}, Shot{"soft-key", kSoftKeyColour}, Shot{"back", kStartColour},
                             Shot{"down", kDownColour}}) {
        // The 1x1 size is a placeholder that reading the PNG replaces, as the size checks below
        // show.
        Surface image(1, 1);
        ASSERT_TRUE(ReadPngIntoSurface(shots / (std::string(shot.name) + ".png"), image)) << shot.name;
        EXPECT_EQ(image.Width(), 240);
        EXPECT_EQ(image.Height(), 320);
        // The pixel (120, 160) is the middle of the 240x320 screen.
        EXPECT_EQ(image.Pixel(120, 160), Rgb(shot.colour)) << shot.name;
        EXPECT_NE(image.Pixel(120, 5), Rgb(shot.colour)) << shot.name << ": the navigation bar is above it";
    }
    // The child process has ended by now, so registry.txt holds what the probe recorded on
    // closing.
    EXPECT_NE(Registry().find("value \"closed\" dword 0x00000001"), std::string::npos)
        << "the end of the script closes the main window";
}

TEST_F(ProgramTest, ABadOrImpossibleScriptLineNamesItsLine) {
    struct Case {
        const char* script;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"key F1\n\njump 3\n", 2,
         ":3: unknown action \"jump\" (tap, key, type, wait, shot, rotate, switch-app, return-app, cancel)"},
        {"key F1\ntap 240 10\n", 1, ":2: tap 240 10 is off the 240x320 screen"},
        {"shot first\nrotate\ntap 10 300\n", 1, ":3: tap 10 300 is off the 320x240 screen"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path script = WriteScript(c.script);
        std::vector<std::string> arguments = Device();
        arguments.insert(arguments.end(), {"--script", script.string(), "--shots", m_device.HostFolder("s").string()});
        ProgramRun run = RunProgram(arguments);
        EXPECT_EQ(run.status, c.status) << c.script;
        // Compares the first line of output only; when there is no line break, find gives npos and
        // the whole text is taken.
        EXPECT_EQ(run.output.substr(0, run.output.find('\n')), script.string() + c.message) << c.script;
    }
}

TEST_F(ProgramTest, ASecondCopyRaisesTheFirstAndEnds) {
    UiDriver first;
    ASSERT_TRUE(first.Start(ProbeMain));
    HWND window = FindWindow(kProbeClass, kProbeTitle);
    ASSERT_NE(window, nullptr);
    // Sends the first copy to the back. If it stayed in front, the check that it was raised could
    // not fail.
    ASSERT_TRUE(first.SwitchApp());
    EXPECT_NE(first.ActiveWindow(), window) << "another program is in front";

    const std::filesystem::path script = WriteScript("shot never\n");
    std::vector<std::string> arguments = Device();
    arguments.insert(arguments.end(), {"--script", script.string(), "--shots", m_device.HostFolder("second").string()});
    ProgramRun second = RunProgram(arguments);
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_FALSE(std::filesystem::exists(m_device.HostFolder("second") / "never.png"))
        << "the second copy ended without running its script";

    // The request to come forward arrives from another process, so the first copy needs time to
    // handle it before its window and counter are read.
    ASSERT_TRUE(first.WaitUntilIdle());
    EXPECT_EQ(first.ActiveWindow(), window) << "the first copy came to the front";
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kProbeKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD activations = 0;
    // RegQueryValueEx reads this as the buffer size and writes back the size of the value, so it
    // must be set before the call.
    DWORD size = sizeof activations;
    EXPECT_EQ(RegQueryValueEx(key, u"activations", nullptr, nullptr, reinterpret_cast<BYTE*>(&activations), &size),
              ERROR_SUCCESS);
    RegCloseKey(key);
    // Exactly one: the second copy must activate the first once, not repeatedly.
    EXPECT_EQ(activations, 1u);
    EXPECT_TRUE(first.Stop());
    EXPECT_EQ(first.ExitCode(), 0);
}

}  // namespace
