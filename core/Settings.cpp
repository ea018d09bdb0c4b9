/*
 * Moves the options between g_settings and the registry, and finds the folders named there.
 * LoadSettings and SaveSettings walk tables that pair a value name with a field, so an option
 * needs an entry in both byte tables, or one in the number table. Changes to g_settings stay in
 * memory until SaveSettings runs. The registry key is opened anew by each function that needs it.
 */
#include "core/Settings.h"

#include "core/CRegistryKey.h"
#include "core/PathText.h"
#include "platform/Windows.h"

using namespace wce;

// Holds zeros, not the defaults, until LoadSettings runs.
AppSettings g_settings;

namespace {

// clang-format off
constexpr AppSettings kDefaultSettings = {
    /*rtype*/ 0, /*gwidth*/ 5, /*gheight*/ 5, /*emeng*/ 1, /*emjpn*/ 1,
    /*emreading*/ 1, /*emmeaning*/ 1, /*emkanji*/ 0, /*lskanji*/ 1,
};
// clang-format on

struct ByteOption {
    const WCHAR* name;
    // A pointer to member, so one loop can reach each one-byte option of whichever record it is
    // given.
    BYTE AppSettings::*field;
};

struct NumberOption {
    const WCHAR* name;
    DWORD AppSettings::*field;
};

// The one-byte options in the order they are read...
// clang-format off
constexpr ByteOption kByteOptionsLoadOrder[] = {
    {u"rtype", &AppSettings::rtype},         {u"emeng", &AppSettings::emeng},
    {u"emjpn", &AppSettings::emjpn},         {u"emreading", &AppSettings::emreading},
    {u"emmeaning", &AppSettings::emmeaning}, {u"emkanji", &AppSettings::emkanji},
    {u"lskanji", &AppSettings::lskanji},
};
// clang-format on

// ...and in the order they are written.
// clang-format off
constexpr ByteOption kByteOptionsSaveOrder[] = {
    {u"rtype", &AppSettings::rtype},         {u"emjpn", &AppSettings::emjpn},
    {u"emreading", &AppSettings::emreading}, {u"emeng", &AppSettings::emeng},
    {u"emmeaning", &AppSettings::emmeaning}, {u"emkanji", &AppSettings::emkanji},
    {u"lskanji", &AppSettings::lskanji},
};
// clang-format on

constexpr NumberOption kNumberOptions[] = {
    {u"gwidth", &AppSettings::gwidth},
    {u"gheight", &AppSettings::gheight},
};

// A stored 0 means the first run is over; a missing or non-zero value means it is not.
constexpr const WCHAR* kFirstRunValue = u"firstrun";

// The value, when usable, else Program Files + "\" + "Nerika".
bool GetFolderValue(const WCHAR* valueName, WCHAR* buffer, std::size_t capacity) {
    if (buffer == nullptr || capacity == 0) {
        return false;
    }
    CRegistryKey key;
    if (key.Open(HKEY_CURRENT_USER, kSettingsKey) && key.QueryString(valueName, buffer, capacity)) {
        return true;
    }
    WCHAR programFiles[MAX_PATH] = {};
    if (!SHGetSpecialFolderPath(nullptr, programFiles, CSIDL_PROGRAM_FILES, FALSE)) {
        return false;
    }
    // A buffer too small for the default folder gets a cut path, and the result is still true.
    CopyCut(buffer, capacity, programFiles);
    AppendCut(buffer, capacity, u"\\");
    AppendCut(buffer, capacity, u"Nerika");
    return true;
}

}  // namespace

void LoadSettings() {
    // The defaults go in first, so a key that cannot be opened still leaves a full set of options.
    g_settings = kDefaultSettings;
    CRegistryKey key;
    if (!key.Open(HKEY_CURRENT_USER, kSettingsKey)) {
        return;
    }
    for (const ByteOption& option : kByteOptionsLoadOrder) {
        key.QueryTyped(option.name, REG_BINARY, &(g_settings.*option.field), 1);
    }
    for (const NumberOption& option : kNumberOptions) {
        key.QueryTyped(option.name, REG_DWORD, &(g_settings.*option.field), sizeof(DWORD));
    }
}

// The result tells only whether the key opened, not whether the values were written.
bool SaveSettings() {
    CRegistryKey key;
    if (!key.Open(HKEY_CURRENT_USER, kSettingsKey)) {
        return false;
    }
    // A value that cannot be written does not stop the others.
    for (const ByteOption& option : kByteOptionsSaveOrder) {
        key.SetBinaryByte(option.name, g_settings.*option.field);
    }
    for (const NumberOption& option : kNumberOptions) {
        key.SetNumber(option.name, g_settings.*option.field);
    }
    return true;
}

// Asking also records the answer: a first run writes a one-byte 0. On the next call that byte
// replaces the low byte of marker, 1 becomes 0, and the result is false.
bool IsFirstRun() {
    CRegistryKey key;
    if (!key.Open(HKEY_CURRENT_USER, kSettingsKey)) {
        return true;
    }
    // Any type is read; a one-byte value replaces the low byte only.
    DWORD marker = 1;
    // A value longer than these four bytes makes the query fail, which counts as a first run.
    DWORD size = sizeof marker;
    LONG read = RegQueryValueEx(key.Get(), kFirstRunValue, nullptr, nullptr, reinterpret_cast<BYTE*>(&marker), &size);
    if (read != ERROR_SUCCESS || marker != 0) {
        key.SetBinaryByte(kFirstRunValue, 0);
        return true;
    }
    return false;
}

bool GetDataFolder(WCHAR* buffer, std::size_t capacity) {
    return GetFolderValue(u"path", buffer, capacity);
}

bool GetCommonFolder(WCHAR* buffer, std::size_t capacity) {
    return GetFolderValue(u"CommonFiles", buffer, capacity);
}
