#include "tests/nerika-install/NerikaInstallRun.h"

#include <sys/wait.h>

#include <cstdio>

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

ToolRun RunNerikaInstall(const std::filesystem::path& root, const std::string& arguments,
                         const std::string& environment) {
    const std::string command = environment + " " + Quoted(std::string(NERIKA_BIN_DIR) + "/nerika-install") +
                                " --device " + Quoted(root.string()) + " " + arguments + " 2>&1";
    ToolRun run{-1, {}};
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        run.output += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
