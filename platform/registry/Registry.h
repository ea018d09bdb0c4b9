#pragma once
// Public device API (platform/Windows.h).
// The registry of the current user. The tree is kept in one text file in the device root
// ("registry.txt", format in platform/registry/RegistryFile.h), read on first use and again when
// another process has replaced it, and rewritten atomically after every change. A damaged file
// is read as far as it can be; what was skipped goes to the debug output and the file is kept as
// "registry.txt.damaged". Subkeys and values enumerate in the order they were made. As on the
// device, access masks are not checked and RegDeleteKey removes the subkeys with the key.
#include "platform/base/Types.h"

namespace wce {

struct RegistryKeyObject;
using HKEY = RegistryKeyObject*;
using REGSAM = DWORD;
using PHKEY = HKEY*;

extern const HKEY HKEY_CURRENT_USER;
extern const HKEY HKEY_LOCAL_MACHINE;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// All return ERROR_SUCCESS or an error code (ERROR_FILE_NOT_FOUND for a missing key or value,
// ERROR_INVALID_HANDLE for a key that is not open, ERROR_KEY_DELETED for an open key deleted
// since, ERROR_CANTWRITE when the file cannot be written: the change is then dropped). Key and
// value names match without regard to case.
// A query whose data does not fit the room given returns ERROR_MORE_DATA, copies nothing and
// sets *dataSize to the size needed; a null data pointer just reports type and size.
LONG RegOpenKeyEx(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
LONG RegCreateKeyEx(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM access,
                    void* security, PHKEY result, LPDWORD disposition);
LONG RegCloseKey(HKEY key);
LONG RegQueryValueEx(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize);
LONG RegSetValueEx(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize);
LONG RegDeleteValue(HKEY key, LPCWSTR valueName);
LONG RegDeleteKey(HKEY key, LPCWSTR subKey);
// nameChars: in, room for the name with terminator; out, length without it. ERROR_MORE_DATA
// when the name does not fit, ERROR_NO_MORE_ITEMS past the last key.
LONG RegEnumKeyEx(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD reserved, LPWSTR keyClass,
                  LPDWORD classChars, FILETIME* lastWrite);
LONG RegEnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD reserved, LPDWORD type, LPBYTE data,
                  LPDWORD dataSize);

}  // namespace wce
