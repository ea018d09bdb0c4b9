// nerika-install: sets up a device root and registers word dictionaries in its registry.
//   nerika-install [--device DIR] [--card DIR]... init
//   nerika-install [--device DIR] [--card DIR]... dictionary TEXT_FILE INDEX_FILE
//   nerika-install [--device DIR] [--card DIR]... check
// Exit status: 0 done (or nothing to do, or nothing wrong), 1 the step failed or the check found
// a problem, 2 bad arguments.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/Windows.h"
#include "tools/nerika-install/DeviceCheck.h"
#include "tools/nerika-install/DeviceInstall.h"
#include "tools/nerika-install/DevicePathArgument.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int Usage(const char* problem) {
    std::fprintf(stderr,
                 "nerika-install: %s\n"
                 "usage: nerika-install [--device DIR] [--card DIR]... init\n"
                 "       nerika-install [--device DIR] [--card DIR]... dictionary TEXT_FILE INDEX_FILE\n"
                 "       nerika-install [--device DIR] [--card DIR]... check\n",
                 problem);
    return kExitUsage;
}

int Finish(const InstallReport& report) {
    // Only Failed goes to stderr with status 1; other outcomes, such as nothing to do, print their
    // message on stdout and exit 0.
    std::FILE* stream = report.outcome == InstallOutcome::Failed ? stderr : stdout;
    std::fprintf(stream, "nerika-install: %s\n", report.message.c_str());
    return report.outcome == InstallOutcome::Failed ? kExitFailed : kExitDone;
}

int FinishCheck(const CheckReport& report) {
    for (const std::string& problem : report.Problems()) {
        std::fprintf(stderr, "nerika-install: check: %s\n", problem.c_str());
    }
    // The status follows Passed(), not the length of the list printed above, and the summary is
    // printed only on a pass.
    if (!report.Passed()) {
        std::fprintf(stderr, "nerika-install: check found %zu problem%s\n", report.Problems().size(),
                     report.Problems().size() == 1 ? "" : "s");
        return kExitFailed;
    }
    std::printf("nerika-install: check passed: %s\n", report.Summary().c_str());
    return kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
    // A folder option in last place has no folder after it, so it is refused before Configure
    // reads the arguments: in "init --card" the option is at i = 2 with argc 3.
    for (int i = 1; i < argc; ++i) {
        if ((std::strcmp(argv[i], "--device") == 0 || std::strcmp(argv[i], "--card") == 0) && i + 1 == argc) {
            return Usage("missing folder after --device or --card");
        }
    }
    // From here on argv[1] is taken for the command and argc counts the command and its operands,
    // so the folder options have to be out of argv once this returns.
    wce::device::Configure(argc, argv);
    if (argc < 2) {
        return Usage("no command given");
    }
    std::string command = argv[1];
    if (command == "init") {
        return argc == 2 ? Finish(InitDevice()) : Usage("init takes no arguments");
    }
    if (command == "dictionary") {
        if (argc != 4) {
            return Usage("dictionary takes TEXT_FILE and INDEX_FILE");
        }
        std::u16string textPath;
        std::u16string indexPath;
        std::string error;
        // The second path is converted only when the first one was, so error tells of the first
        // that failed. Nothing has been installed at this point.
        if (!ToDevicePathArgument(argv[2], textPath, error) || !ToDevicePathArgument(argv[3], indexPath, error)) {
            return Usage(error.c_str());
        }
        return Finish(InstallDictionary(textPath, indexPath));
    }
    if (command == "check") {
        return argc == 2 ? FinishCheck(CheckDevice()) : Usage("check takes no arguments");
    }
    // The joined string is a temporary that lives until Usage returns, so its c_str() stays valid
    // while it is printed.
    return Usage(("unknown command \"" + command + "\"").c_str());
}
