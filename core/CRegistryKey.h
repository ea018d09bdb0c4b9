#pragma once
// Owner of one open registry key; closes it on destruction.
#include <cstddef>

#include "platform/base/Types.h"
#include "platform/registry/Registry.h"

class CRegistryKey {
public:
    CRegistryKey() = default;
    ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // Opens an existing key for reading and writing; never creates it.
    bool Open(wce::HKEY parent, const wce::WCHAR* subKey);
    // Opens the key, creating it (and the keys above it) when missing; created tells which.
    bool Create(wce::HKEY parent, const wce::WCHAR* subKey, bool* created = nullptr);
    bool IsOpen() const { return m_key != nullptr; }
    wce::HKEY Get() const { return m_key; }
    void Close();

    // A string value that fits, terminator included, in capacity characters; false otherwise
    // (absent, another type, or too long), and buffer may then hold anything.
    bool QueryString(const wce::WCHAR* name, wce::WCHAR* buffer, std::size_t capacity) const;
    // Reads into data with room for size bytes; true when the read succeeded and the stored type
    // is type. A shorter value replaces only its own bytes.
    bool QueryTyped(const wce::WCHAR* name, wce::DWORD type, void* data, wce::DWORD size) const;
    bool SetBinaryByte(const wce::WCHAR* name, wce::BYTE value) const;
    bool SetNumber(const wce::WCHAR* name, wce::DWORD value) const;
    bool SetString(const wce::WCHAR* name, const wce::WCHAR* value) const;

private:
    wce::HKEY m_key = nullptr;
};
