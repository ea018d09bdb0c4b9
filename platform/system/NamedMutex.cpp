/*
 * Lets CreateMutex tell whether a named mutex exists already, in this process or in another on the
 * same device root. Inside the process, handles of one root and name share an object found through
 * a registry; between processes a lock file in the root decides. Whoever gets that file also
 * starts the running-copy listener and stops it when the last handle goes.
 */
#include "platform/system/NamedMutex.h"

#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

#include "platform/base/HandleTable.h"
#include "platform/base/WideString.h"
#include "platform/system/RunningCopyListener.h"
#include "platform/system/System.h"

namespace wce {
namespace {

struct MutexRegistry {
    std::mutex lock;
    // Weak, so the registry keeps no mutex alive; an expired entry is filled again by the next
    // CreateMutex of that name.
    std::map<std::pair<std::filesystem::path, std::u16string>, std::weak_ptr<NamedMutex::Shared>> names;
};

MutexRegistry& Registry() {
    static MutexRegistry* registry = new MutexRegistry();
    return *registry;
}

// The lock file of a name: letters and digits kept, every other unit as _XXXX, so that any
// name gives one plain file name.
std::filesystem::path LockPathOf(const std::filesystem::path& root, const std::u16string& name) {
    // "A b" becomes ".mutex-A_0020b". An underscore is itself written as _005f, so two names
    // cannot give one file.
    std::string file = ".mutex-";
    for (char16_t unit : name) {
        if ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9')) {
            file += static_cast<char>(unit);
        } else {
            static const char kHex[] = "0123456789abcdef";
            file += '_';
            for (int shift = 12; shift >= 0; shift -= 4) {
                file += kHex[(unit >> shift) & 0xF];
            }
        }
    }
    return root / file;
}

}  // namespace

NamedMutex::Shared::~Shared() {
    // Only a holder of the lock file called Start, so only it may call Stop. The lock member is
    // released after this body, once the listener has stopped.
    if (lock.Held()) {
        RunningCopyListener::Instance().Stop();
    }
}

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL, LPCWSTR name) {
    if (name == nullptr) {
        SetLastError(ERROR_SUCCESS);
        return AddHandle<HANDLE>(std::make_unique<NamedMutex>(nullptr));
    }
    const std::filesystem::path root = device::Root();
    std::u16string text(name);
    MutexRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    std::weak_ptr<NamedMutex::Shared>& entry = registry.names[{root, text}];
    if (std::shared_ptr<NamedMutex::Shared> shared = entry.lock()) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return AddHandle<HANDLE>(std::make_unique<NamedMutex>(std::move(shared)));
    }
    auto shared = std::make_shared<NamedMutex::Shared>();
    shared->root = root;
    shared->name = text;
    if (!shared->lock.TryLock(LockPathOf(root, text))) {
        // EWOULDBLOCK means another holder; any other error means the file could not be opened or
        // locked.
        if (errno != EWOULDBLOCK) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        // Another process made it and lives: this handle only sees it.
        entry = shared;
        SetLastError(ERROR_ALREADY_EXISTS);
        return AddHandle<HANDLE>(std::make_unique<NamedMutex>(std::move(shared)));
    }
    RunningCopyListener::Instance().Start(root);
    entry = shared;
    SetLastError(ERROR_SUCCESS);
    return AddHandle<HANDLE>(std::make_unique<NamedMutex>(std::move(shared)));
}

}  // namespace wce
