/*
 * Takes the program from its command line to its exit code. RunHost checks the options, script and
 * device in turn, with a message for whichever fails, and then runs the entry point either in a
 * window on the calling thread or under a script on a HeadlessSession thread. Both ways go through
 * RunEntry, so the shell is set up on the thread that runs the program. The device must be
 * configured before MissingData reads it, and the screen sized before the program starts.
 */
#include "host/Host.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/DataCheck.h"
#include "host/HeadlessSession.h"
#include "host/Options.h"
#include "host/Script.h"
#include "host/ScriptRunner.h"
#include "platform/backend/Sdl2.h"
#include "platform/shell/internal/ShellSetup.h"
#include "platform/system/System.h"
#include "platform/system/service/RunningCopyBackend.h"
#include "platform/user/internal/Screen.h"
#include "resources/NerikaResources.h"

namespace {

// For a bad command line or script file; the code below covers a device, window or script run that
// failed.
constexpr int kExitUsage = 2;
constexpr int kExitCannotStart = 1;

void Say(const std::string& line) {
    std::fprintf(stderr, "nerika: %s\n", line.c_str());
}

// The device root and cards as the layer's own option reader takes them (NERIKA_CARDS applies
// when no --card is given).
void ConfigureDevice(const std::filesystem::path& root, const HostOptions& options) {
    std::vector<std::string> words = {"nerika", "--device", root.string()};
    for (const std::filesystem::path& card : options.cards) {
        words.push_back("--card");
        words.push_back(card.string());
    }
    std::vector<char*> argv;
    // Pointers are taken after the last push_back, because growing the vector moves its strings
    // and would leave earlier pointers dangling.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    // The array ends in a null as main's does; argc comes from words and so leaves it out.
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());
    wce::device::Configure(argc, argv.data());
}

std::string BuildDataCommand(const HostOptions& options, const std::filesystem::path& root) {
    // Names the device in the suggested command just when the user gave one, so the line can be
    // run as printed.
    return options.device ? "scripts/build-data --device " + root.string() : std::string("scripts/build-data");
}

// The shell, then the program, on the UI thread.
int RunEntry(const HostEntryPoint& entry, wce::HINSTANCE instance) {
    wce::InitializeShell();
    return entry(instance);
}

int RunInWindow(const HostOptions& options, const HostEntryPoint& entry, wce::HINSTANCE instance) {
    std::string error;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::unique_ptr<wce::Sdl2Backend> window;
    // A variable that is set but empty counts as no display. With neither set, window creation is
    // not tried and the error explains why.
    if ((display != nullptr && *display != 0) || (wayland != nullptr && *wayland != 0)) {
        window = wce::Sdl2Backend::Create(options.screenWidth, options.screenHeight, options.scale, "Nerika", &error);
    } else {
        error = "no display (DISPLAY is not set)";
    }
    if (window == nullptr) {
        Say("cannot open a window: " + error +
            "; without a window run a script instead: nerika --script FILE --shots DIR (see --help)");
        return kExitCannotStart;
    }
    wce::SetBackend(std::make_unique<wce::RunningCopyBackend>(std::move(window)));
    // The window's events and drawing belong to the thread that made it: this one.
    int code = RunEntry(entry, instance);
    // The back end is removed after the program has returned, while this thread, which made the
    // window, is still running.
    wce::SetBackend(nullptr);
    return code;
}

int RunScript(const HostOptions& options, const Script& script, const HostEntryPoint& entry, wce::HINSTANCE instance) {
    HeadlessSession session(options.screenWidth, options.screenHeight);
    if (!session.Start([&entry, instance] { return RunEntry(entry, instance); })) {
        // Start returns false both for a program that has ended and for one still busy at the
        // limit; Running() tells them apart.
        if (!session.Running()) {
            return session.ExitCode();  // it ended at once, as a second copy does
        }
        Say("the program did not come to rest after starting");
        return kExitCannotStart;
    }
    std::string error;
    const bool done = ScriptRunner(session, script, options.shots).Run(error);
    // Read before Stop, which ends the program and would make this false in every case.
    const bool running = session.Running();
    if (!session.Stop()) {
        Say("the program did not end when its window was closed");
        // _Exit need not flush open streams, and it skips destructors, including the session's,
        // which would try to take down the back end.
        std::fflush(stderr);
        std::_Exit(kExitCannotStart);  // its UI thread is stuck: do not wait on it at exit
    }
    // A failed script decides the exit code, whatever the program itself returned.
    if (!done) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kExitCannotStart;
    }
    // A program still open when the script finished was closed by Stop, so the run counts as a
    // success; one that ended during the script passes on its own code.
    return running ? 0 : session.ExitCode();
}

}  // namespace

int RunHost(int argc, const char* const* argv, const HostEntryPoint& entry) {
    HostOptions options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        Say(error);
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(OptionsUsage().c_str(), stdout);
        return 0;
    }
    Script script;
    // Loaded before the device is looked at, so a mistake in the script is reported even where no
    // device exists. An empty path means no script was given.
    if (!options.script.empty() && !script.Load(options.script.string(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kExitUsage;
    }
    const std::filesystem::path root = options.device.value_or(wce::device::DefaultRoot());
    std::error_code ignored;
    // The overload with an error code does not throw; a root that cannot be examined is treated as
    // absent.
    if (!std::filesystem::is_directory(root, ignored)) {
        Say("no device at " + root.string() + "; run " + BuildDataCommand(options, root) + " first");
        return kExitCannotStart;
    }
    ConfigureDevice(root, options);
    // Checked before any window or thread is made, so an incomplete device gives one message
    // naming the first missing item and the command to run.
    if (std::string missing = MissingData(); !missing.empty()) {
        Say("the device at " + root.string() + " is not ready (" + missing + "); run " +
            BuildDataCommand(options, root) + " first");
        return kExitCannotStart;
    }
    // The window layer's screen and the back end are both given the size from the options, so they
    // start out equal.
    wce::Screen::Instance().Resize(options.screenWidth, options.screenHeight);
    wce::HINSTANCE instance = LoadNerikaResources();
    if (options.backend == BackendChoice::Sdl) {
        return RunInWindow(options, entry, instance);
    }
    return RunScript(options, script, entry, instance);
}
