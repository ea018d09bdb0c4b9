/*
 * Carries out the registry calls on the tree held by RegistryStore. An open key is a heap object
 * with a root and a path of names, not a pointer into the tree, so each call looks its key up
 * again under the store's lock. A handle can therefore outlive its key and then gets
 * ERROR_KEY_DELETED. Calls that change the tree save the store before they return and report a
 * failed save as ERROR_CANTWRITE, without undoing the change here.
 */
#include "platform/registry/Registry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/WideString.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/RegistryTree.h"

namespace wce {

// An open key: its root and the names of the keys down to it.
struct RegistryKeyObject {
    RegistryRoot root;
    // Names as the tree spells them, outermost first; empty would mean the root itself.
    std::vector<std::u16string> path;
};

// These two are plain numbers, not objects. They must be compared for before a handle is
// dereferenced or deleted, as KeyPath and RegCloseKey do.
const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));
const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u));

namespace {

// Open keys; guarded by the store's lock.
std::set<const RegistryKeyObject*>& OpenKeys() {
    static std::set<const RegistryKeyObject*> keys;
    return keys;
}

// The root and path a handle stands for; false for a handle that is not an open key.
bool KeyPath(HKEY key, RegistryRoot& root, std::vector<std::u16string>& path) {
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE) {
        root = key == HKEY_CURRENT_USER ? RegistryRoot::CurrentUser : RegistryRoot::LocalMachine;
        path.clear();
        return true;
    }
    // The handle is looked up as a bare pointer value before it is read, so a closed or made-up
    // one is refused without touching its memory.
    if (OpenKeys().count(key) == 0) {
        return false;
    }
    root = key->root;
    path = key->path;
    return true;
}

// The key behind a handle in the current tree, or nullptr with the error to report.
RegistryKey* FindKey(HKEY key, LONG& error) {
    RegistryRoot root;
    std::vector<std::u16string> path;
    if (!KeyPath(key, root, path)) {
        error = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    RegistryKey* found = RegistryStore::Instance().Tree().Find(root, path);
    error = found == nullptr ? ERROR_KEY_DELETED : ERROR_SUCCESS;
    return found;
}

// Splits "A\B\C"; a trailing backslash is allowed, empty names elsewhere are not.
bool SplitSubKey(LPCWSTR subKey, std::vector<std::u16string>& names) {
    names.clear();
    // No subkey means the key itself: the list stays empty and the call still succeeds.
    if (subKey == nullptr || *subKey == 0) {
        return true;
    }
    std::u16string_view rest(subKey, wcslen(subKey));
    // Only one backslash is dropped: "A\B\" gives A and B, while "A\\" leaves "A\" with an empty
    // last name and fails, as does "\" alone.
    if (rest.back() == u'\\') {
        rest.remove_suffix(1);
    }
    std::size_t start = 0;
    // The loop runs one step past the last character so that the final name is stored too.
    for (std::size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || rest[i] == u'\\') {
            if (i == start) {
                return false;
            }
            names.emplace_back(rest.substr(start, i - start));
            start = i + 1;
        }
    }
    return true;
}

// The object belongs to the set of open keys until RegCloseKey removes and deletes it. The caller
// holds the store's lock.
HKEY NewKeyHandle(RegistryRoot root, std::vector<std::u16string> path) {
    auto* key = new RegistryKeyObject{root, std::move(path)};
    OpenKeys().insert(key);
    return key;
}

// Shared by open and create; the caller holds the store's lock. The result is set to null before
// the other checks, so a call that fails later leaves no stale handle behind.
LONG Opened(HKEY key, LPCWSTR subKey, bool create, PHKEY result, LPDWORD disposition) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    *result = nullptr;
    std::vector<std::u16string> names;
    if (!SplitSubKey(subKey, names)) {
        return ERROR_BAD_PATHNAME;
    }
    LONG error = ERROR_SUCCESS;
    RegistryKey* current = FindKey(key, error);
    if (current == nullptr) {
        return error;
    }
    RegistryRoot root;
    std::vector<std::u16string> path;
    // FindKey has already accepted this handle under the same lock, so this cannot fail and root
    // is set.
    KeyPath(key, root, path);
    bool createdAny = false;
    for (const std::u16string& name : names) {
        RegistryKey* next = current->FindSubkey(name);
        if (next == nullptr && !create) {
            return ERROR_FILE_NOT_FOUND;
        }
        if (next == nullptr) {
            // Creates each missing level on the way down. For "A\B\C" with only A present, B and C
            // are added and the disposition is REG_CREATED_NEW_KEY; if all three exist, it is
            // REG_OPENED_EXISTING_KEY.
            next = &current->FindOrAddSubkey(name);
            createdAny = true;
        }
        // Takes the name from the tree rather than from the caller, so the handle's path matches
        // the stored spelling.
        path.push_back(next->Name());
        current = next;
    }
    // One save covers all the levels added, and opening existing keys saves nothing. When it fails
    // the caller gets no handle.
    if (createdAny && !RegistryStore::Instance().Save()) {
        return ERROR_CANTWRITE;
    }
    if (disposition != nullptr) {
        *disposition = createdAny ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    }
    *result = NewKeyHandle(root, std::move(path));
    return ERROR_SUCCESS;
}

// Copies data into the caller's room under the device's rules for queries and enumeration.
LONG DeliverData(const RegistryValue& value, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
    if (type != nullptr) {
        *type = value.type;
    }
    DWORD size = static_cast<DWORD>(value.data.size());
    // Without a buffer this is a size query and succeeds.
    if (data == nullptr) {
        if (dataSize != nullptr) {
            *dataSize = size;
        }
        return ERROR_SUCCESS;
    }
    // With room for 4 bytes and a value of 10, dataSize becomes 10, so the caller can retry with
    // enough room.
    if (*dataSize < size) {
        *dataSize = size;
        return ERROR_MORE_DATA;  // nothing copied
    }
    // An empty vector may have a null data pointer, which memcpy must not be given.
    if (size != 0) {
        std::memcpy(data, value.data.data(), size);
    }
    *dataSize = size;
    return ERROR_SUCCESS;
}

// Copies a name into room for nameChars characters with the terminator.
LONG DeliverName(const std::u16string& text, LPWSTR name, LPDWORD nameChars) {
    // The count includes the terminator on the way in but not on the way out: "abc" needs room for
    // 4 and reports 3. When the room is too small, the count is left as it was.
    if (text.size() + 1 > *nameChars) {
        return ERROR_MORE_DATA;
    }
    std::copy(text.begin(), text.end(), name);
    name[text.size()] = 0;
    *nameChars = static_cast<DWORD>(text.size());
    return ERROR_SUCCESS;
}

// A null name and an empty one both become the empty name, so they reach the same value. The view
// points into the caller's string and must not outlive the call.
std::u16string_view ValueName(LPCWSTR name) {
    return name == nullptr ? std::u16string_view() : std::u16string_view(name, wcslen(name));
}

}  // namespace

// Options and access are ignored, and the handle keeps no record of the rights asked for.
LONG RegOpenKeyEx(HKEY key, LPCWSTR subKey, DWORD /*options*/, REGSAM /*access*/, PHKEY result) {
    std::lock_guard guard(RegistryStore::Instance().Lock());
    return Opened(key, subKey, false, result, nullptr);
}

LONG RegCreateKeyEx(HKEY key, LPCWSTR subKey, DWORD /*reserved*/, LPWSTR /*keyClass*/, DWORD /*options*/,
                    REGSAM /*access*/, void* /*security*/, PHKEY result, LPDWORD disposition) {
    std::lock_guard guard(RegistryStore::Instance().Lock());
    return Opened(key, subKey, true, result, disposition);
}

LONG RegCloseKey(HKEY key) {
    // Closing a root succeeds and changes nothing, so the root stays usable.
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE) {
        return ERROR_SUCCESS;
    }
    std::lock_guard guard(RegistryStore::Instance().Lock());
    // Erasing from the set decides whether the handle is open; only then is the object deleted. A
    // second close finds nothing and gets ERROR_INVALID_HANDLE.
    if (OpenKeys().erase(key) == 0) {
        return ERROR_INVALID_HANDLE;
    }
    delete key;
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, LPCWSTR valueName, LPDWORD /*reserved*/, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
    if (data != nullptr && dataSize == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    std::lock_guard guard(RegistryStore::Instance().Lock());
    LONG error = ERROR_SUCCESS;
    RegistryKey* found = FindKey(key, error);
    if (found == nullptr) {
        return error;
    }
    // The value is the tree's own, so it is copied out while the lock is still held.
    const RegistryValue* value = found->FindValue(ValueName(valueName));
    if (value == nullptr) {
        return ERROR_FILE_NOT_FOUND;
    }
    return DeliverData(*value, type, data, dataSize);
}

LONG RegSetValueEx(HKEY key, LPCWSTR valueName, DWORD /*reserved*/, DWORD type, const BYTE* data, DWORD dataSize) {
    if (data == nullptr && dataSize != 0) {
        return ERROR_INVALID_PARAMETER;
    }
    std::lock_guard guard(RegistryStore::Instance().Lock());
    LONG error = ERROR_SUCCESS;
    RegistryKey* found = FindKey(key, error);
    if (found == nullptr) {
        return error;
    }
    // Data can be null here only with size 0, which makes an empty range and stores a value of no
    // bytes. The bytes are kept exactly as given, with no check against the type.
    std::vector<BYTE> bytes(data, data + dataSize);
    found->SetValue(ValueName(valueName), type, std::move(bytes));
    return RegistryStore::Instance().Save() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegDeleteValue(HKEY key, LPCWSTR valueName) {
    std::lock_guard guard(RegistryStore::Instance().Lock());
    LONG error = ERROR_SUCCESS;
    RegistryKey* found = FindKey(key, error);
    if (found == nullptr) {
        return error;
    }
    if (!found->DeleteValue(ValueName(valueName))) {
        return ERROR_FILE_NOT_FOUND;
    }
    return RegistryStore::Instance().Save() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegDeleteKey(HKEY key, LPCWSTR subKey) {
    std::vector<std::u16string> names;
    // Unlike opening, deleting needs a name: a key cannot be deleted through its own handle with
    // an empty path.
    if (subKey == nullptr || *subKey == 0) {
        return ERROR_INVALID_PARAMETER;
    }
    if (!SplitSubKey(subKey, names)) {
        return ERROR_BAD_PATHNAME;
    }
    std::lock_guard guard(RegistryStore::Instance().Lock());
    LONG error = ERROR_SUCCESS;
    RegistryKey* parent = FindKey(key, error);
    if (parent == nullptr) {
        return error;
    }
    // Stops one name short to reach the parent: for "A\B\C" it walks to B and then deletes C
    // there. With a single name the loop does not run and the handle's key is the parent. A
    // missing level ends the walk with null.
    for (std::size_t i = 0; i + 1 < names.size() && parent != nullptr; ++i) {
        parent = parent->FindSubkey(names[i]);
    }
    // As on the device, the subkeys go with the key.
    if (parent == nullptr || !parent->DeleteSubkey(names.back())) {
        return ERROR_FILE_NOT_FOUND;
    }
    return RegistryStore::Instance().Save() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegEnumKeyEx(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD /*reserved*/, LPWSTR keyClass,
                  LPDWORD classChars, FILETIME* lastWrite) {
    if (name == nullptr || nameChars == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    std::lock_guard guard(RegistryStore::Instance().Lock());
    LONG error = ERROR_SUCCESS;
    RegistryKey* found = FindKey(key, error);
    if (found == nullptr) {
        return error;
    }
    // The index is a position in the present list, looked up afresh on each call, so adding or
    // deleting keys between calls can shift what it refers to.
    if (index >= found->Subkeys().size()) {
        return ERROR_NO_MORE_ITEMS;
    }
    // The class is reported as empty and the write time as zero. Both are filled in before the
    // name is checked for room, so they are set even when the call ends in ERROR_MORE_DATA.
    if (keyClass != nullptr && classChars != nullptr && *classChars > 0) {
        keyClass[0] = 0;
    }
    if (classChars != nullptr) {
        *classChars = 0;
    }
    if (lastWrite != nullptr) {
        *lastWrite = FILETIME{0, 0};
    }
    return DeliverName(found->Subkeys()[index]->Name(), name, nameChars);
}

LONG RegEnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD /*reserved*/, LPDWORD type,
                  LPBYTE data, LPDWORD dataSize) {
    if (name == nullptr || nameChars == nullptr || (data != nullptr && dataSize == nullptr)) {
        return ERROR_INVALID_PARAMETER;
    }
    std::lock_guard guard(RegistryStore::Instance().Lock());
    LONG error = ERROR_SUCCESS;
    RegistryKey* found = FindKey(key, error);
    if (found == nullptr) {
        return error;
    }
    if (index >= found->Values().size()) {
        return ERROR_NO_MORE_ITEMS;
    }
    const RegistryValue& value = found->Values()[index];
    // The name's room is checked before DeliverData writes anything, so a short name buffer leaves
    // the type, data and size untouched. If the data is what doesn't fit, the name is not written,
    // and once the data is delivered the name is known to fit.
    if (value.name.size() + 1 > *nameChars) {
        return ERROR_MORE_DATA;
    }
    LONG delivered = DeliverData(value, type, data, dataSize);
    if (delivered != ERROR_SUCCESS) {
        return delivered;
    }
    return DeliverName(value.name, name, nameChars);
}

}  // namespace wce
