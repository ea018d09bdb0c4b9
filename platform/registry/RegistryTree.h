#pragma once
// The registry held in memory: keys with their values and subkeys, both in the order they were
// made (the order enumeration reports). Names match without regard to case and keep the case
// they were created with.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Types.h"

namespace wce {

struct RegistryValue {
    std::u16string name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

class RegistryKey {
public:
    explicit RegistryKey(std::u16string name) : m_name(std::move(name)) {}

    const std::u16string& Name() const { return m_name; }

    RegistryKey* FindSubkey(std::u16string_view name) const;
    RegistryKey& FindOrAddSubkey(std::u16string_view name, bool* created = nullptr);
    bool DeleteSubkey(std::u16string_view name);  // with everything below it
    const std::vector<std::unique_ptr<RegistryKey>>& Subkeys() const { return m_subkeys; }

    const RegistryValue* FindValue(std::u16string_view name) const;
    void SetValue(std::u16string_view name, DWORD type, std::vector<BYTE> data);
    bool DeleteValue(std::u16string_view name);
    const std::vector<RegistryValue>& Values() const { return m_values; }

private:
    std::u16string m_name;
    std::vector<RegistryValue> m_values;
    std::vector<std::unique_ptr<RegistryKey>> m_subkeys;
};

// The two roots the layer keeps; the system uses the current user's only.
enum class RegistryRoot { CurrentUser, LocalMachine };

struct RegistryTree {
    RegistryKey currentUser{u"HKEY_CURRENT_USER"};
    RegistryKey localMachine{u"HKEY_LOCAL_MACHINE"};

    RegistryKey& Root(RegistryRoot root) { return root == RegistryRoot::CurrentUser ? currentUser : localMachine; }
    // The key at path below root, or nullptr.
    RegistryKey* Find(RegistryRoot root, const std::vector<std::u16string>& path);
};

}  // namespace wce
