/*
 * Checks the installed data in a fixed order and returns a phrase for the first thing missing. The
 * registry comes first, for the data folder setting and a dictionary, then the kanji file and both
 * fonts on disk.
 */
#include "host/DataCheck.h"

#include "core/DataFiles.h"
#include "core/FileChecks.h"
#include "core/SearchFolders.h"
#include "core/Settings.h"
#include "platform/Windows.h"

namespace {

// Owns an opened key and closes it on every return path; a failed open leaves it null. Copying is
// deleted because two owners would close the same key twice.
class RegistryKey {
public:
    RegistryKey(wce::HKEY parent, const wce::WCHAR* name) {
        if (wce::RegOpenKeyEx(parent, name, 0, wce::KEY_READ, &m_key) != wce::ERROR_SUCCESS) {
            m_key = nullptr;
        }
    }
    ~RegistryKey() {
        if (m_key != nullptr) {
            wce::RegCloseKey(m_key);
        }
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    wce::HKEY Get() const { return m_key; }

private:
    wce::HKEY m_key = nullptr;
};

bool HasValue(wce::HKEY key, const wce::WCHAR* name) {
    wce::DWORD size = 0;
    // With no data buffer this just asks whether the value exists; its content is not checked.
    return wce::RegQueryValueEx(key, name, nullptr, nullptr, nullptr, &size) == wce::ERROR_SUCCESS;
}

bool HasSubkey(wce::HKEY key) {
    wce::WCHAR name[64];
    wce::DWORD chars = 64;
    // Any result other than the end of the list counts as a subkey, even a name too long for the
    // buffer.
    return wce::RegEnumKeyEx(key, 0, name, &chars, nullptr, nullptr, nullptr, nullptr) != wce::ERROR_NO_MORE_ITEMS;
}

}  // namespace

std::string MissingData() {
    RegistryKey settings(wce::HKEY_CURRENT_USER, kSettingsKey);
    if (settings.Get() == nullptr || !HasValue(settings.Get(), u"path")) {
        return "Nerika is not installed in it";
    }
    RegistryKey dictionaries(settings.Get(), u"Dics");
    if (dictionaries.Get() == nullptr || !HasSubkey(dictionaries.Get())) {
        return "it has no word dictionary";
    }
    wce::WCHAR path[wce::MAX_PATH];
    if (!GetDataFilePath(DataFileKind::Data, path, wce::MAX_PATH) || !FileExists(path)) {
        return "it has no kanji data";
    }
    BuildSearchFolders();
    // The 16-pixel font is tested first, so it is the one reported when both are missing.
    for (bool large : {false, true}) {
        if (!GetFontFilePath(large, path, wce::MAX_PATH) || !FileExists(path)) {
            return large ? "it has no 24-pixel font" : "it has no 16-pixel font";
        }
    }
    return {};
}
