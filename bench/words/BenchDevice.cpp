#include "bench/words/BenchDevice.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "core/Settings.h"
#include "platform/Windows.h"
#include "resources/NerikaResources.h"
#include "words/DicList.h"

extern char** environ;

using namespace wce;

namespace {

bool LoadDevice(const std::filesystem::path& root, BenchDevice& device) {
    device::SetRoot(root);
    LoadNerikaResources();
    LoadSettings();
    if (!LoadDicList()) {
        return false;
    }
    device.root = root;
    device.textFiles.clear();
    for (int i = 0; i < g_dicList.Count(); ++i) {
        device.textFiles.push_back(device::ToHostPath(g_dicList.At(i).textPath));
    }
    return true;
}

}  // namespace

std::filesystem::path MakeTemporaryFolder(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) == nullptr ? std::filesystem::path() : std::filesystem::path(pattern);
}

namespace {

bool BuildTemporaryDevice(BenchDevice& device, std::string& error) {
    const std::filesystem::path root = MakeTemporaryFolder("nerika-bench");
    if (root.empty()) {
        error = "cannot make a temporary folder";
        return false;
    }
    device.temporary = true;
    device.root = root;
    const std::filesystem::path folder = root / "Program Files" / "Nerika" / "dictionaries";
    std::filesystem::create_directories(folder);
    if (RunProgram({ToolPath("nerika-install"), "--device", root.string(), "init"}) != 0 ||
        RunProgram({ToolPath("nerika-mkdict"), "--name", "EDICT", kEdictSource, (folder / "edict").string()}) != 0) {
        error = "cannot build the dictionaries from " + std::string(kEdictSource);
        return false;
    }
    for (int part = 1;; ++part) {
        const std::string base = (folder / (part == 1 ? "edict" : "edict-" + std::to_string(part))).string();
        if (!std::filesystem::exists(base + ".idx")) {
            break;
        }
        if (RunProgram({ToolPath("nerika-install"), "--device", root.string(), "dictionary", base + ".dic",
                        base + ".idx"}) != 0) {
            error = "cannot register " + base;
            return false;
        }
    }
    return true;
}

}  // namespace

std::string ToolPath(const char* name) {
    return std::string(NERIKA_BIN_DIR) + "/" + name;
}

int RunProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool OpenBenchDevice(BenchDevice& device, std::string& error) {
    const char* real = std::getenv("NERIKA_REAL_DEVICE");
    if (real != nullptr && *real != 0 && LoadDevice(real, device)) {
        return true;
    }
    if (!std::filesystem::exists(kEdictSource)) {
        error = "no installed dictionaries (NERIKA_REAL_DEVICE) and no " + std::string(kEdictSource);
        return false;
    }
    if (!BuildTemporaryDevice(device, error)) {
        return false;
    }
    if (!LoadDevice(device.root, device)) {
        error = "the temporary device has no dictionaries";
        return false;
    }
    return true;
}

void CloseBenchDevice(BenchDevice& device) {
    g_dicList.Clear();
    if (device.temporary) {
        std::error_code ignored;
        std::filesystem::remove_all(device.root, ignored);
    }
}
