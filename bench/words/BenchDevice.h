#pragma once
// The device the benchmarks search: NERIKA_REAL_DEVICE when it holds the installed EDICT, else a
// temporary one built here from /usr/share/edict/edict with nerika-mkdict.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/host/TemporaryFolder.h"

// EDICT as Debian's edict package installs it.
inline constexpr const char* kEdictSource = "/usr/share/edict/edict";

struct BenchDevice {
    std::filesystem::path root;
    std::vector<std::filesystem::path> textFiles;    // host paths of the dictionary texts, in order
    std::optional<host::TemporaryFolder> temporary;  // the built device's folder
};

// Sets the device root, loads the resources, settings and dictionary set. False with a message.
bool OpenBenchDevice(BenchDevice& device, std::string& error);
void CloseBenchDevice(BenchDevice& device);

// Runs a program with arguments, output to /dev/null; returns its exit status (-1 if it could
// not run).
int RunProgram(const std::vector<std::string>& arguments);

// The folder of the tool executables.
std::string ToolPath(const char* name);
