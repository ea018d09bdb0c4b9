/*
 * Owns one registry key handle and reports the outcome of reads and writes as true or false. Open
 * and Create close the previous key first, so after a failure the object is closed, and the query
 * and set methods return false until a key is opened again. Reads also check the stored type, so a
 * value of the wrong type counts as absent.
 */
#include "core/CRegistryKey.h"

#include <cstring>
#include <vector>

#include "platform/Windows.h"

using namespace wce;

CRegistryKey::~CRegistryKey() {
    OutputDebugString(u"~CRegistryKey()\n");
    Close();
}

bool CRegistryKey::Open(HKEY parent, const WCHAR* subKey) {
    Close();
    HKEY key = nullptr;
    // Asks for both rights at once, so a key that grants reading alone does not open.
    if (RegOpenKeyEx(parent, subKey, 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS) {
        return false;
    }
    m_key = key;
    return true;
}

bool CRegistryKey::Create(HKEY parent, const WCHAR* subKey, bool* created) {
    Close();
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyEx(parent, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key,
                       &disposition) != ERROR_SUCCESS) {
        return false;
    }
    m_key = key;
    // Written on success alone; after a failure the caller's flag keeps its old value.
    if (created != nullptr) {
        *created = disposition == REG_CREATED_NEW_KEY;
    }
    return true;
}

void CRegistryKey::Close() {
    if (m_key != nullptr) {
        RegCloseKey(m_key);
        m_key = nullptr;
    }
}

bool CRegistryKey::QueryString(const WCHAR* name, WCHAR* buffer, std::size_t capacity) const {
    if (m_key == nullptr || buffer == nullptr || capacity == 0) {
        return false;
    }
    DWORD type = REG_NONE;
    // The registry counts in bytes: this passes in the room available and comes back as the size
    // stored.
    DWORD size = static_cast<DWORD>(capacity * sizeof(WCHAR));
    if (RegQueryValueEx(m_key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
        type != REG_SZ) {
        return false;
    }
    // Stored text need not carry its terminator; it fits only if one fits after it.
    std::size_t length = size / sizeof(WCHAR);
    if (length > 0 && buffer[length - 1] == 0) {
        return true;
    }
    // With capacity 3, an unterminated "ab" (4 bytes, length 2) gets its zero at index 2; with
    // capacity 2 it is refused. An empty value of 0 bytes becomes an empty string.
    if (length >= capacity) {
        return false;
    }
    buffer[length] = 0;
    return true;
}

bool CRegistryKey::QueryTyped(const WCHAR* name, DWORD type, void* data, DWORD size) const {
    if (m_key == nullptr) {
        return false;
    }
    // Read into a copy, so that a value of another type leaves the caller's data untouched.
    std::vector<BYTE> copy(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
    DWORD storedType = REG_NONE;
    DWORD storedSize = size;
    // A value larger than size makes the query fail, which also leaves data as it was.
    if (RegQueryValueEx(m_key, name, nullptr, &storedType, copy.data(), &storedSize) != ERROR_SUCCESS ||
        storedType != type) {
        return false;
    }
    // The copy started out as the caller's bytes, so a 1-byte value read into 4 bytes changes the
    // first and puts the other three back unchanged.
    std::memcpy(data, copy.data(), size);
    return true;
}

bool CRegistryKey::SetBinaryByte(const WCHAR* name, BYTE value) const {
    return m_key != nullptr && RegSetValueEx(m_key, name, 0, REG_BINARY, &value, 1) == ERROR_SUCCESS;
}

bool CRegistryKey::SetNumber(const WCHAR* name, DWORD value) const {
    return m_key != nullptr && RegSetValueEx(m_key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                             sizeof value) == ERROR_SUCCESS;
}

bool CRegistryKey::SetString(const WCHAR* name, const WCHAR* value) const {
    // Measured before the key is checked, so value must be a terminated string even when no key is
    // open.
    DWORD size = static_cast<DWORD>((wcslen(value) + 1) * sizeof(WCHAR));  // with the terminator
    return m_key != nullptr &&
           RegSetValueEx(m_key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), size) == ERROR_SUCCESS;
}
