/*
 * Gives the benchmarks a device whose dictionaries are loaded into the global g_dicList.
 * OpenBenchDevice first tries the root named in the environment; when that is unset, empty or does
 * not load, it builds a device in a temporary folder by running the project's own tools, then
 * loads it through the same LoadDevice. CloseBenchDevice undoes both steps, so it belongs after
 * the last search.
 */
#include "bench/words/BenchDevice.h"

#include <cstdlib>

#include "core/Settings.h"
#include "platform/Windows.h"
#include "resources/NerikaResources.h"
#include "tools/host/RunTool.h"
#include "words/DicList.h"

using namespace wce;

namespace {

// A failed load leaves the root set but the device record untouched, so the caller can go on to
// load another root.
bool LoadDevice(const std::filesystem::path& root, BenchDevice& device) {
    device::SetRoot(root);
    LoadNerikaResources();
    LoadSettings();
    if (!LoadDicList()) {
        return false;
    }
    device.root = root;
    device.textFiles.clear();
    // Positions match g_dicList: textFiles[2] is the text of dictionary 2, and SqliteIndex stores
    // that position as its dic column.
    for (int i = 0; i < g_dicList.Count(); ++i) {
        device.textFiles.push_back(device::ToHostPath(g_dicList.At(i).textPath));
    }
    return true;
}

bool BuildTemporaryDevice(BenchDevice& device, std::string& error) {
    const host::TemporaryFolder& temporary = device.temporary.emplace("nerika-bench");
    if (!temporary.IsMade()) {
        error = temporary.Error();
        return false;
    }
    const std::filesystem::path root = temporary.Path();
    device.root = root;
    const std::filesystem::path folder = root / "Program Files" / "Nerika" / "dictionaries";
    std::filesystem::create_directories(folder);
    if (RunProgram({ToolPath("nerika-install"), "--device", root.string(), "init"}) != 0 ||
        RunProgram({ToolPath("nerika-mkdict"), "--name", "EDICT", kEdictSource, (folder / "edict").string()}) != 0) {
        error = "cannot build the dictionaries from " + std::string(kEdictSource);
        return false;
    }
    // The parts are named edict, edict-2, edict-3 and so on. With edict.idx and edict-2.idx
    // present, the third round finds no edict-3.idx and ends the loop.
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
    return host::RunTool({arguments, {}, host::ToolOutput::Discard}).exitStatus;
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
    // The set is emptied while its files still exist. For a real device temporary is empty and the
    // reset does nothing.
    g_dicList.Clear();
    device.temporary.reset();
}
