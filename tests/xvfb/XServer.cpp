/*
 * Runs a private Xvfb process and drives it through short-lived command-line tools. Start has to
 * succeed first: it stores the display number the server prints, and Run hands that number to each
 * tool as DISPLAY, so the tools reach this server. FindWindow supplies the window id that Key,
 * Close and Dump take, and all four judge their tool by its exit status.
 */
#include "tests/xvfb/XServer.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "tools/host/RunTool.h"

namespace {

const char* const kTools[] = {"/usr/bin/Xvfb", "/usr/bin/xdotool", "/usr/bin/xwd"};

}  // namespace

std::string XServer::MissingTools() {
    std::string missing;
    for (const char* tool : kTools) {
        if (!std::filesystem::exists(tool)) {
            missing += (missing.empty() ? "" : ", ") + std::string(tool);
        }
    }
    return missing.empty() ? "" : missing + " not installed (scripts/test installs xvfb, xdotool and x11-apps)";
}

XServer::XServer() = default;

XServer::~XServer() {
    // The server does not end by itself, so the signal has to come before the wait.
    m_server.Kill(SIGTERM);
    m_server.Wait(5000);
}

bool XServer::Start(std::string& error) {
    // -displayfd: the server picks a free display and writes its number once it is ready.
    if (!m_server.Start({"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1024x1400x24", "-nolisten", "tcp"})) {
        error = "cannot start Xvfb";
        return false;
    }
    std::string line;
    while (m_server.ReadLine(line)) {
        // Only a line made wholly of digits counts: "99" gives ":99", and empty or other lines are
        // passed over.
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) {
            m_display = ":" + line;
            return true;
        }
    }
    error = "Xvfb did not say which display it took";
    return false;
}

std::string XServer::Run(const std::vector<std::string>& arguments, int* status) const {
    host::ToolCommand command{arguments, {DisplayVariable()}, host::ToolOutput::Capture};
    host::ToolResult result = host::RunTool(command);
    if (status != nullptr) {
        *status = result.exitStatus;
    }
    return result.out;
}

unsigned long XServer::FindWindow(const std::string& title, int timeoutMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Searches at least once, even with a timeout of 0. The deadline is checked only after the
    // pause, so a call can overrun it slightly.
    do {
        int status = 0;
        // The anchors keep the pattern from matching a longer title, such as "Nerika 2" for
        // "Nerika".
        std::string out = Run({"/usr/bin/xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}, &status);
        if (status == 0 && !out.empty()) {
            // Parsing stops at the first character that is not a digit, so "123\n456\n" gives 123.
            return std::stoul(out);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return 0;
}

bool XServer::Key(unsigned long window, const std::string& key) const {
    int status = 0;
    // Through XTEST to the focused window, as a keyboard types: sent events are not real input.
    Run({"/usr/bin/xdotool", "windowfocus", "--sync", std::to_string(window), "key", key}, &status);
    return status == 0;
}

bool XServer::Close(unsigned long window) const {
    int status = 0;
    Run({std::string(NERIKA_BIN_DIR) + "/x-close-window", std::to_string(window)}, &status);
    return status == 0;
}

bool XServer::Dump(unsigned long window, XwdImage& image, std::string& error) const {
    int status = 0;
    std::string bytes = Run({"/usr/bin/xwd", "-silent", "-id", std::to_string(window)}, &status);
    if (status != 0) {
        error = "xwd failed";
        return false;
    }
    return image.Read(bytes, error);
}
