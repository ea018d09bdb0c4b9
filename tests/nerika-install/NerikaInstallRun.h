#pragma once
// Runs the nerika-install executable on a device root, as a user runs it.
#include <filesystem>
#include <string>
#include <vector>

struct ToolRun {
    int status;
    std::string output;  // stdout and stderr
};

// nerika-install --device ROOT ARGUMENTS...; environment: "NAME=value" each, over the test's own.
ToolRun RunNerikaInstall(const std::filesystem::path& root, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {});
