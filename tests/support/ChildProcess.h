#pragma once
// A program started beside the test and followed while it runs: its stdin can be closed, its
// output (stdout and stderr together) read line by line, and it can be killed. RunTool suits
// programs that run to their end; this suits two copies of a program that meet.
#include <sys/types.h>
#include <string>
#include <vector>

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();  // kills it if it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // arguments[0] is the program's path; environment entries ("NAME=value") are set over ours.
    bool Start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});
    // The next line of output, waiting up to timeoutMs of real time; false at the end or on time-out.
    bool ReadLine(std::string& line, int timeoutMs = 20000);
    // All output up to the end.
    std::string ReadAll(int timeoutMs = 20000);
    void CloseInput();
    void Kill(int signal);
    // Waits for the end (up to timeoutMs; then kills it). Returns the exit status, or -1 when it
    // was killed by a signal.
    int Wait(int timeoutMs = 20000);
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_buffer;
    int m_status = -1;
    bool m_waited = false;
};
