/*
 * Starts a child with posix_spawn, its standard output and error sent to /dev/null, then reaps it
 * with wait4, which yields exit status and resource usage together.
 */
#include "bench/ui/BenchProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

bool SpawnMeasured(const std::vector<std::string>& arguments, int& status, long& peakKib) {
    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    // argv points into these copies, so words must neither grow nor go away before the spawn.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return false;
    }
    int raw = 0;
    rusage usage{};
    if (wait4(pid, &raw, 0, &usage) != pid) {
        return false;
    }
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // On Linux ru_maxrss is already in KiB.
    peakKib = usage.ru_maxrss;
    return true;
}
