/*
 * Decides which host folders stand for the device's root and its storage cards. The choice comes
 * from Configure's options, from direct calls such as SetRoot, or from environment variables when
 * neither has settled it. It is kept in one process-wide state behind a mutex, and EnsureChosen
 * fills its gaps on first use. Configure replaces whatever root and cards were chosen before it.
 */
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <system_error>

#include "platform/system/System.h"

namespace wce::device {
namespace {

struct DeviceState {
    std::mutex lock;
    std::filesystem::path root;
    bool rootChosen = false;
    bool rootMade = false;               // created on first use, not when chosen
    std::atomic<bool> rootReady{false};  // chosen and made: Root() reads it without the lock
    bool cardsChosen = false;
    std::vector<std::filesystem::path> cards;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

}  // namespace

std::filesystem::path DefaultRoot() {
    // An empty variable counts as unset, here and below. This one names the root itself; the
    // others get a folder added, so HOME=/home/u gives /home/u/.local/share/nerika.
    if (const char* device = std::getenv("NERIKA_DEVICE"); device != nullptr && *device != 0) {
        return device;
    }
    std::filesystem::path data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != 0) {
        data = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != 0) {
        data = std::filesystem::path(home) / ".local" / "share";
    } else {
        data = std::filesystem::temp_directory_path();
    }
    return data / "nerika";
}

namespace {

std::vector<std::filesystem::path> CardsFromEnvironment() {
    std::vector<std::filesystem::path> cards;
    const char* list = std::getenv("NERIKA_CARDS");
    if (list == nullptr) {
        return cards;
    }
    std::string_view rest(list);
    // Empty pieces are skipped: "/a::/b" yields "/a", then an empty piece, then "/b", so two
    // cards.
    while (!rest.empty()) {
        std::size_t colon = rest.find(':');
        std::string_view folder = rest.substr(0, colon);
        if (!folder.empty()) {
            cards.emplace_back(folder);
        }
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return cards;
}

// Chooses the defaults on first use when nothing was set explicitly.
void EnsureChosen(DeviceState& state) {
    // The caller holds the lock. Root and cards are chosen apart, so a SetRoot alone still leaves
    // the cards to the environment.
    if (!state.rootChosen) {
        state.root = DefaultRoot();
        state.rootChosen = true;
        state.rootMade = false;
    }
    if (!state.cardsChosen) {
        state.cards = CardsFromEnvironment();
        state.cardsChosen = true;
    }
}

// The value of option name at argv[i] ("--name DIR" or "--name=DIR"), advancing i past it.
bool TakeOption(std::string_view name, int argc, char** argv, int& i, std::string& value) {
    std::string_view argument(argv[i]);
    // A name that comes last has no value to take, so it does not match and Configure leaves it in
    // argv.
    if (argument == name && i + 1 < argc) {
        value = argv[i + 1];
        i += 2;
        return true;
    }
    // For "--card", "--card=/a" has '=' at index 6 and gives "/a"; "--cards=/a" has 's' there and
    // is not taken.
    if (argument.size() > name.size() && argument.substr(0, name.size()) == name && argument[name.size()] == '=') {
        value = std::string(argument.substr(name.size() + 1));
        i += 1;
        return true;
    }
    return false;
}

}  // namespace

void SetRoot(const std::filesystem::path& root) {
    DeviceState& state = State();
    std::lock_guard guard(state.lock);
    std::error_code ignored;
    // Made absolute so that a later change of the working directory does not move the root.
    state.root = std::filesystem::absolute(root, ignored);
    if (state.root.empty()) {
        state.root = root;
    }
    state.rootChosen = true;
    state.rootMade = false;
    state.rootReady.store(false, std::memory_order_release);
}

const std::filesystem::path& Root() {
    DeviceState& state = State();
    if (state.rootReady.load(std::memory_order_acquire)) {
        return state.root;  // every file open asks: no lock once the root is there
    }
    std::lock_guard guard(state.lock);
    EnsureChosen(state);
    if (!state.rootMade) {
        // The device's "\" always exists.
        std::error_code ignored;
        std::filesystem::create_directories(state.root, ignored);
        // Set even when the folder could not be made, so creation is not tried again until SetRoot
        // clears this.
        state.rootMade = true;
    }
    // Stored last: the release pairs with the acquire above, so a thread that sees true also sees
    // the finished path.
    state.rootReady.store(true, std::memory_order_release);
    return state.root;
}

void MountStorageCard(const std::filesystem::path& hostFolder) {
    DeviceState& state = State();
    std::lock_guard guard(state.lock);
    // The defaults go in first, otherwise a later EnsureChosen would overwrite the card added
    // here.
    EnsureChosen(state);
    state.cards.push_back(hostFolder);
}

void UnmountStorageCards() {
    DeviceState& state = State();
    std::lock_guard guard(state.lock);
    state.cards.clear();
    // Keeps EnsureChosen from bringing the environment's cards back.
    state.cardsChosen = true;
}

std::vector<std::filesystem::path> StorageCards() {
    DeviceState& state = State();
    std::lock_guard guard(state.lock);
    EnsureChosen(state);
    return state.cards;
}

std::u16string StorageCardName(std::size_t index) {
    std::u16string name = u"Storage Card";
    // Index 0 gives "Storage Card", index 1 "Storage Card2", with no space before the number.
    if (index > 0) {
        for (char digit : std::to_string(index + 1)) {
            name += static_cast<char16_t>(digit);
        }
    }
    return name;
}

void Configure(int& argc, char** argv) {
    std::string device;
    std::vector<std::filesystem::path> cards;
    bool anyCard = false;
    int kept = argc > 0 ? 1 : 0;
    for (int i = 1; i < argc;) {
        std::string value;
        if (TakeOption("--device", argc, argv, i, value)) {
            device = value;
        } else if (TakeOption("--card", argc, argv, i, value)) {
            cards.emplace_back(value);
            anyCard = true;
        } else {
            // kept never passes i, so closing the gaps in place overwrites no argument still to be
            // read.
            argv[kept++] = argv[i++];
        }
    }
    argc = kept;
    // Needs room for argc + 1 pointers, as main's argv has.
    argv[argc] = nullptr;

    // Called before the lock is taken below, because SetRoot locks the same mutex.
    SetRoot(device.empty() ? DefaultRoot() : std::filesystem::path(device));
    DeviceState& state = State();
    std::lock_guard guard(state.lock);
    state.cards = anyCard ? cards : CardsFromEnvironment();
    state.cardsChosen = true;
}

}  // namespace wce::device
