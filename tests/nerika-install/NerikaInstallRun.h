#pragma once
// Runs the nerika-install executable on a device root, as a user runs it.
#include <filesystem>
#include <string>

struct ToolRun {
    int status;
    std::string output;  // stdout and stderr
};

// text in single quotes for the shell.
std::string Quoted(const std::string& text);

// nerika-install --device ROOT ARGUMENTS, with environment (assignments) before it.
ToolRun RunNerikaInstall(const std::filesystem::path& root, const std::string& arguments,
                         const std::string& environment = "");
