#include "platform/base/Resources.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/WideString.h"

namespace wce {

// A registered string table, sorted by id for lookup.
struct ModuleObject {
    const StringResource* table;
    std::vector<StringResource> byId;
    std::vector<const ResourceEntry*> resources;  // later entries first, so they win
};

namespace {

struct Modules {
    std::mutex lock;
    std::vector<std::unique_ptr<ModuleObject>> all;  // the first one is the program module
};

Modules& Registered() {
    static Modules modules;
    return modules;
}

const StringResource* FindString(const ModuleObject& module, UINT id) {
    auto found = std::lower_bound(module.byId.begin(), module.byId.end(), id,
                                  [](const StringResource& entry, UINT wanted) { return entry.id < wanted; });
    return found != module.byId.end() && found->id == id ? &*found : nullptr;
}

}  // namespace

HINSTANCE RegisterModule(const StringResource* strings, std::size_t count) {
    Modules& modules = Registered();
    std::lock_guard guard(modules.lock);
    for (const auto& module : modules.all) {
        if (module->table == strings) {
            return module.get();  // registering the same table again gives the same module
        }
    }
    auto module = std::make_unique<ModuleObject>();
    module->table = strings;
    module->byId.assign(strings, strings + count);
    std::stable_sort(module->byId.begin(), module->byId.end(),
                     [](const StringResource& a, const StringResource& b) { return a.id < b.id; });
    modules.all.push_back(std::move(module));
    return modules.all.back().get();
}

HINSTANCE GetModuleHandle(LPCWSTR name) {
    if (name != nullptr) {
        return nullptr;  // the device has no other modules loaded by name here
    }
    Modules& modules = Registered();
    std::lock_guard guard(modules.lock);
    return modules.all.empty() ? nullptr : modules.all.front().get();
}

int LoadString(HINSTANCE instance, UINT id, LPWSTR buffer, int capacity) {
    if (instance == nullptr || buffer == nullptr || capacity < 0) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        return 0;
    }
    const StringResource* entry = nullptr;
    {
        Modules& modules = Registered();
        std::lock_guard guard(modules.lock);
        auto known = std::find_if(modules.all.begin(), modules.all.end(),
                                  [instance](const auto& module) { return module.get() == instance; });
        if (known != modules.all.end()) {
            entry = FindString(**known, id);
        }
    }
    if (entry == nullptr) {
        SetLastError(static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
        return 0;
    }
    int length = static_cast<int>(wcslen(entry->text));
    if (capacity == 0) {
        return 0;  // no room, not even for the terminator
    }
    int copied = std::min(length, capacity - 1);
    std::copy(entry->text, entry->text + copied, buffer);
    buffer[copied] = 0;
    return copied;
}

namespace {

ModuleObject* FindModule(Modules& modules, HINSTANCE instance) {
    auto known = std::find_if(modules.all.begin(), modules.all.end(),
                              [instance](const auto& module) { return module.get() == instance; });
    return known != modules.all.end() ? known->get() : nullptr;
}

}  // namespace

BOOL AddModuleResources(HINSTANCE module, const ResourceEntry* entries, std::size_t count) {
    Modules& modules = Registered();
    std::lock_guard guard(modules.lock);
    ModuleObject* found = FindModule(modules, module);
    if (found == nullptr || (entries == nullptr && count != 0)) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        return FALSE;
    }
    for (std::size_t i = 0; i < count; ++i) {
        found->resources.insert(found->resources.begin(), &entries[i]);
    }
    return TRUE;
}

const ResourceEntry* FindModuleResource(HINSTANCE module, ResourceType type, UINT id) {
    Modules& modules = Registered();
    std::lock_guard guard(modules.lock);
    if (ModuleObject* found = FindModule(modules, module)) {
        for (const ResourceEntry* entry : found->resources) {
            if (entry->type == type && entry->id == id) {
                return entry;
            }
        }
    }
    SetLastError(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    return nullptr;
}

}  // namespace wce
