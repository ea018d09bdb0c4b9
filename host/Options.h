#pragma once
// The nerika program's command line.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

enum class BackendChoice { Sdl, Headless };

struct HostOptions {
    std::optional<std::filesystem::path> device;  // else NERIKA_DEVICE, else the default root
    std::vector<std::filesystem::path> cards;     // mounted as \Storage Card, \Storage Card2 ...
    int screenWidth = 240;
    int screenHeight = 320;
    int scale = 2;
    BackendChoice backend = BackendChoice::Sdl;
    std::filesystem::path script;  // empty: no script
    std::filesystem::path shots = ".";
    bool help = false;
};

// Reads the arguments after argv[0]; false with a one-line reason in error.
bool ParseOptions(int argc, const char* const* argv, HostOptions& options, std::string& error);
// The --help text.
std::string OptionsUsage();
