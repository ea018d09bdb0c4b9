/*
 * Runs a child program over two pipes, one to its stdin and one from its stdout and stderr
 * together. Start spawns it, ReadLine and ReadAll collect its output through m_buffer, and Wait
 * reaps it and keeps the exit status. m_pid and m_waited tell whether there is still a process to
 * signal or reap, which Kill, Wait and the destructor check first.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <thread>

extern char** environ;

ChildProcess::~ChildProcess() {
    if (m_pid > 0 && !m_waited) {
        Kill(SIGKILL);
        Wait();
    }
    CloseInput();
    if (m_output >= 0) {
        ::close(m_output);
    }
}

// posix_spawn does not search PATH, so arguments must hold at least the program's path.
bool ChildProcess::Start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    int input[2];
    int output[2];
    // Close-on-exec keeps our pipe ends out of the child. If it inherited the write end of its own
    // stdin, CloseInput would never give it an end of input. The copies that dup2 makes on 0, 1
    // and 2 do not carry the flag.
    if (::pipe2(input, O_CLOEXEC) != 0) {
        return false;
    }
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_adddup2(&actions, output[1], 2);

    // Keyed by name so that a given entry replaces the inherited one: PATH=/a from environ and
    // PATH=/b from the caller leave only PATH=/b.
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text(*entry);
        variables[text.substr(0, text.find('='))] = text;
    }
    for (const std::string& text : environment) {
        variables[text.substr(0, text.find('='))] = text;
    }
    std::vector<std::string> envTexts;
    for (auto& [name, text] : variables) {
        envTexts.push_back(text);
    }
    std::vector<char*> argv;
    std::vector<std::string> args = arguments;
    for (std::string& argument : args) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // envp points into the strings of envTexts, which therefore must not change until the spawn is
    // done. argv relies on args in the same way.
    std::vector<char*> envp;
    for (std::string& text : envTexts) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);
    int failed = ::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    // After the spawn the parent gives up the child's ends. While it held output[1], reading would
    // never reach the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    m_input = input[1];
    m_output = output[0];
    if (failed != 0) {
        m_pid = -1;
        return false;
    }
    return true;
}

// Looks in m_buffer before it waits, so a line that has already arrived is returned even with a
// timeout of 0. If "ab\ncd" was read, the call returns "ab" and keeps "cd" until its newline
// comes. On false, line is left as it was.
bool ChildProcess::ReadLine(std::string& line, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        std::size_t end = m_buffer.find('\n');
        if (end != std::string::npos) {
            line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{m_output, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char chunk[512];
        ssize_t got = ::read(m_output, chunk, sizeof chunk);
        if (got <= 0) {
            return false;
        }
        m_buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

// The timeout starts anew for each line, and a time-out ends the loop just as the end of output
// does.
std::string ChildProcess::ReadAll(int timeoutMs) {
    std::string all;
    std::string line;
    while (ReadLine(line, timeoutMs)) {
        all += line + "\n";
    }
    // A last line without a newline is never returned by ReadLine, so it is taken from the buffer
    // here.
    all += m_buffer;
    m_buffer.clear();
    return all;
}

void ChildProcess::CloseInput() {
    if (m_input >= 0) {
        ::close(m_input);
        m_input = -1;
    }
}

// Once the child is reaped its pid may belong to another process, so no signal is sent after Wait.
void ChildProcess::Kill(int signal) {
    if (m_pid > 0 && !m_waited) {
        ::kill(m_pid, signal);
    }
}

// Polls every 2 ms, because waitpid itself has no time limit. A child can be reaped only once, so
// later calls return the stored status. Also returns -1 when no program was started.
int ChildProcess::Wait(int timeoutMs) {
    if (m_pid <= 0) {
        return -1;
    }
    if (m_waited) {
        return m_status;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    m_waited = true;
    m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return m_status;
}
