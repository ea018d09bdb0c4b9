#pragma once
// Runs a program the way a test or benchmark runs a tool: from an argument list, with no shell
// between, stdin from /dev/null, and its output captured, merged or discarded.
#include <string>
#include <vector>

namespace host {

enum class ToolOutput {
    Capture,  // stdout and stderr each into its own string
    Merge,    // both into ToolResult::out, in the order written (as "2>&1")
    Discard,  // both to /dev/null, for runs that only count their cost
};

struct ToolCommand {
    std::vector<std::string> arguments{};    // arguments[0]: the program's path, not searched in PATH
    std::vector<std::string> environment{};  // "NAME=value" each, set over this process's environment
    ToolOutput output = ToolOutput::Capture;
};

struct ToolResult {
    bool started = false;
    int exitStatus = -1;  // the status it exited with; -1 when it did not start or was killed
    int signal = 0;       // the signal that ended it, or 0
    std::string out;
    std::string err;
    std::string error;  // why it did not start or could not be followed ("" when it could)

    bool Exited() const { return started && signal == 0 && exitStatus >= 0; }
};

ToolResult RunTool(const ToolCommand& command);

}  // namespace host
