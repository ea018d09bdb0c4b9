/*
 * Puts the caller's arguments after --device and the root, runs nerika-install with both output
 * streams merged, and returns the exit status with the text, to which the runner's own error is
 * appended.
 */
#include "tests/nerika-install/NerikaInstallRun.h"

#include "tools/host/RunTool.h"

ToolRun RunNerikaInstall(const std::filesystem::path& root, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
    host::ToolCommand command{{std::string(NERIKA_BIN_DIR) + "/nerika-install", "--device", root.string()},
                              environment,
                              host::ToolOutput::Merge};
    command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
    const host::ToolResult result = host::RunTool(command);
    return ToolRun{result.exitStatus, result.out + result.error};
}
