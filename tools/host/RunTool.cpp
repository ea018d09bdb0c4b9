/*
 * Starts a child with posix_spawn, gathers what it writes through pipes and then reaps it. RunTool
 * lists the child's file set-up in SpawnActions, spawns, closes its own write ends, lets ReadAll
 * drain the pipes and only then calls Wait. That order matters: a pipe holds a limited amount, so
 * waiting before reading could leave parent and child each waiting for the other. Failures are not
 * thrown but described in ToolResult::error.
 */
#include "tools/host/RunTool.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "tools/host/UniqueFd.h"

extern char** environ;

namespace host {
namespace {

constexpr const char* kNullDevice = "/dev/null";

// posix_spawn's file actions, destroyed with the object.
class SpawnActions {
public:
    SpawnActions() { m_ok = posix_spawn_file_actions_init(&m_actions) == 0; }
    ~SpawnActions() {
        if (m_ok) {
            posix_spawn_file_actions_destroy(&m_actions);
        }
    }
    // A copy would have the destructor destroy the same actions twice.
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    // Actions are only recorded here; they run in the child, in the order added. One failure
    // leaves m_ok false for good and turns later calls into no-ops, so RunTool can check Ok() once
    // at the end.
    bool Open(int fd, const char* path, int flags) {
        m_ok = m_ok && posix_spawn_file_actions_addopen(&m_actions, fd, path, flags, 0) == 0;
        return m_ok;
    }
    bool Duplicate(int from, int to) {
        m_ok = m_ok && posix_spawn_file_actions_adddup2(&m_actions, from, to) == 0;
        return m_ok;
    }
    bool Ok() const { return m_ok; }
    const posix_spawn_file_actions_t* Get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
    bool m_ok = false;
};

// Both ends start closed, with fd -1. Discard leaves both pipes so and Merge leaves err so, which
// ReadAll takes as a stream already finished.
struct Pipe {
    UniqueFd read;
    UniqueFd write;
};

// Both ends close on exec, so the child keeps only the copy its file actions make.
bool MakePipe(Pipe& pipe) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    pipe.read = UniqueFd(ends[0]);
    pipe.write = UniqueFd(ends[1]);
    return true;
}

std::string_view NameOf(std::string_view assignment) {
    // Without "=" find gives npos and the whole entry is the name; "A=1=2" gives "A".
    return assignment.substr(0, assignment.find('='));
}

// This process's environment with the command's assignments in place of the same names. The
// pointers are into environ and into command, which outlive the spawn.
std::vector<char*> Environment(const std::vector<std::string>& assignments) {
    std::vector<char*> environment;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        bool replaced = false;
        for (const std::string& assignment : assignments) {
            replaced = replaced || NameOf(*entry) == NameOf(assignment);
        }
        if (!replaced) {
            environment.push_back(*entry);
        }
    }
    for (const std::string& assignment : assignments) {
        environment.push_back(const_cast<char*>(assignment.c_str()));
    }
    // posix_spawn finds the end of the list by this null. It also keeps the result from being
    // empty, which RunTool takes to mean that environ is passed on unchanged.
    environment.push_back(nullptr);
    return environment;
}

// Reads both pipes until the child has closed them, whichever it writes first.
void ReadAll(UniqueFd& out, UniqueFd& err, ToolResult& result) {
    char buffer[65536];
    while (out.IsOpen() || err.IsOpen()) {
        pollfd waits[2] = {{out.Get(), POLLIN, 0}, {err.Get(), POLLIN, 0}};  // a negative fd is not polled
        if (poll(waits, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.error = std::string("cannot read the tool's output: ") + std::strerror(errno);
            return;
        }
        for (int i = 0; i < 2; ++i) {
            // Any event counts, not just POLLIN: once the writer has closed, poll can report
            // POLLHUP alone, and the read is what finds the end.
            if (waits[i].revents == 0) {
                continue;
            }
            UniqueFd& fd = i == 0 ? out : err;
            const ssize_t got = read(fd.Get(), buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            // Close sets the fd to -1, so the next poll passes over it and the loop ends once both
            // are closed.
            if (got <= 0) {
                fd.Close();
                continue;
            }
            (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(got));
        }
    }
}

void Wait(pid_t child, ToolResult& result) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            result.error = std::string("cannot wait for the tool: ") + std::strerror(errno);
            return;
        }
    }
    // A tool that exits with 3 gives exitStatus 3 and signal 0; one killed by signal 9 keeps
    // exitStatus at -1 and gets signal 9.
    if (WIFEXITED(status)) {
        result.exitStatus = WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
}

}  // namespace

ToolResult RunTool(const ToolCommand& command) {
    ToolResult result;
    if (command.arguments.empty()) {
        result.error = "no program to run";
        return result;
    }
    Pipe out;
    Pipe err;
    SpawnActions actions;
    actions.Open(STDIN_FILENO, kNullDevice, O_RDONLY);
    if (command.output == ToolOutput::Discard) {
        actions.Open(STDOUT_FILENO, kNullDevice, O_WRONLY);
        actions.Open(STDERR_FILENO, kNullDevice, O_WRONLY);
    } else if (!MakePipe(out) || (command.output == ToolOutput::Capture && !MakePipe(err))) {
        result.error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return result;
    } else {
        actions.Duplicate(out.write.Get(), STDOUT_FILENO);
        // With Merge both descriptors lead into one pipe, so the pipe itself keeps the order of
        // the writes.
        actions.Duplicate(command.output == ToolOutput::Merge ? out.write.Get() : err.write.Get(), STDERR_FILENO);
    }
    if (!actions.Ok()) {
        result.error = "cannot set up the tool's files";
        return result;
    }
    std::vector<char*> argv;
    for (const std::string& argument : command.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> environment;
    if (!command.environment.empty()) {
        environment = Environment(command.environment);
    }
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], actions.Get(), nullptr, argv.data(),
                                    environment.empty() ? environ : environment.data());
    if (spawned != 0) {
        // posix_spawn returns the error number and need not set errno.
        result.error = "cannot run " + command.arguments[0] + ": " + std::strerror(spawned);
        return result;
    }
    result.started = true;
    // Only the child writes now, so the reads end when it closes its copies.
    out.write.Close();
    err.write.Close();
    ReadAll(out.read, err.read, result);
    // Closed before the wait: a child still writing after a failed read then ends, not blocks.
    out.read.Close();
    err.read.Close();
    Wait(child, result);
    return result;
}

}  // namespace host
