/*
 * Implements the registry tree as keys that own their subkeys through pointers and hold their
 * values directly. Searches are linear and ignore case; additions go to the end and deletions
 * close the gap, which preserves creation order. A subkey pointer therefore survives additions
 * beside it, but a value pointer may not survive adding or deleting values.
 */
#include "platform/registry/RegistryTree.h"

#include <algorithm>

#include "platform/base/CaseFold.h"

namespace wce {

RegistryKey* RegistryKey::FindSubkey(std::u16string_view name) const {
    for (const auto& subkey : m_subkeys) {
        if (EqualsIgnoringCase(subkey->Name(), name)) {
            return subkey.get();
        }
    }
    return nullptr;
}

// Asking for software when Software exists returns that key with its spelling unchanged and sets
// *created to false.
RegistryKey& RegistryKey::FindOrAddSubkey(std::u16string_view name, bool* created) {
    RegistryKey* found = FindSubkey(name);
    if (created != nullptr) {
        *created = found == nullptr;
    }
    if (found != nullptr) {
        return *found;
    }
    m_subkeys.push_back(std::make_unique<RegistryKey>(std::u16string(name)));
    return *m_subkeys.back();
}

bool RegistryKey::DeleteSubkey(std::u16string_view name) {
    auto found = std::find_if(m_subkeys.begin(), m_subkeys.end(),
                              [&](const auto& subkey) { return EqualsIgnoringCase(subkey->Name(), name); });
    if (found == m_subkeys.end()) {
        return false;
    }
    // Frees the whole branch, so pointers to keys inside it become invalid.
    m_subkeys.erase(found);
    return true;
}

const RegistryValue* RegistryKey::FindValue(std::u16string_view name) const {
    for (const RegistryValue& value : m_values) {
        if (EqualsIgnoringCase(value.name, name)) {
            return &value;
        }
    }
    return nullptr;
}

// An existing value is changed in place and keeps its position in the enumeration.
void RegistryKey::SetValue(std::u16string_view name, DWORD type, std::vector<BYTE> data) {
    for (RegistryValue& value : m_values) {
        if (EqualsIgnoringCase(value.name, name)) {
            value.type = type;  // the name keeps the case it was first written with
            value.data = std::move(data);
            return;
        }
    }
    m_values.push_back(RegistryValue{std::u16string(name), type, std::move(data)});
}

bool RegistryKey::DeleteValue(std::u16string_view name) {
    auto found = std::find_if(m_values.begin(), m_values.end(),
                              [&](const RegistryValue& value) { return EqualsIgnoringCase(value.name, name); });
    if (found == m_values.end()) {
        return false;
    }
    m_values.erase(found);
    return true;
}

// An empty path gives the root itself. The walk stops at the first missing name and creates
// nothing.
RegistryKey* RegistryTree::Find(RegistryRoot root, const std::vector<std::u16string>& path) {
    RegistryKey* key = &Root(root);
    for (const std::u16string& name : path) {
        key = key->FindSubkey(name);
        if (key == nullptr) {
            return nullptr;
        }
    }
    return key;
}

}  // namespace wce
