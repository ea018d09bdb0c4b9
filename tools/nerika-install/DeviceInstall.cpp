/*
 * Sets up a device's folders and registry and registers dictionaries there, telling the outcome in
 * an InstallReport. InitDevice creates what is absent and notes in one flag whether it had to.
 * InstallDictionary makes sure that both files exist before it touches the registry, lists the
 * numbered subkeys already there, and writes a new one only if none names the same pair.
 */
#include "tools/nerika-install/DeviceInstall.h"

#include <string>
#include <vector>

#include "core/CRegistryKey.h"
#include "core/FileChecks.h"
#include "core/Settings.h"
#include "platform/Windows.h"
#include "words/format/WordDicFormat.h"

using namespace wce;

namespace {

constexpr const WCHAR* kDataFolder = u"\\Program Files\\Nerika";
// A parent must come before its child, since CreateDirectory makes only the last folder of a path.
constexpr const WCHAR* kDeviceFolders[] = {u"\\Program Files", kDataFolder, u"\\My Documents", u"\\Windows"};
constexpr const WCHAR* kDicsKey = u"Software\\Pelimarc\\Nerika\\Dics";
// Nine digits reach at most 999,999,999, which a 32-bit long can hold.
constexpr std::size_t kMaxSubkeyNameChars = 9;

std::string Utf8(const std::u16string& text) {
    return ToUtf8(text.c_str());
}

// Creates the folder unless it is there; false when it cannot be made.
bool EnsureFolder(const WCHAR* folder, bool& created) {
    DWORD attributes = GetFileAttributes(folder);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // A plain file of that name counts as a failure, as the folder cannot be made beside it.
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
    // Set here but never cleared, so InitDevice can pass the same flag for each folder and learn
    // whether one was made.
    created = true;
    return CreateDirectory(folder, nullptr) != FALSE;
}

struct InstalledDictionary {
    long number;
    std::u16string text;
    std::u16string index;
};

std::u16string QueryString(const CRegistryKey& key, const WCHAR* name) {
    WCHAR value[MAX_PATH];
    // A value that cannot be read comes back empty, just like an empty one; for "path", InitDevice
    // then writes the default.
    return key.QueryString(name, value, MAX_PATH) ? std::u16string(value) : std::u16string();
}

// The numbered subkeys of "Dics" with the files they name.
std::vector<InstalledDictionary> ListDictionaries(const CRegistryKey& dics) {
    std::vector<InstalledDictionary> installed;
    for (DWORD index = 0;; ++index) {
        WCHAR name[kMaxSubkeyNameChars + 1];
        // Set again on each pass, because RegEnumKeyEx overwrites it with the length of the name
        // it returned.
        DWORD nameChars = kMaxSubkeyNameChars + 1;
        LONG result = RegEnumKeyEx(dics.Get(), index, name, &nameChars, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_MORE_DATA) {
            continue;  // not a number the system could read: it does not take a number either
        }
        if (result != ERROR_SUCCESS) {
            break;
        }
        WCHAR* end = nullptr;
        long number = wcstol(name, &end, 10);
        // The whole name must be a number: "12" passes, "12a" stops at the "a", and "abc" yields
        // no digits at all.
        if (end == name || *end != 0) {
            continue;
        }
        CRegistryKey subkey;
        InstalledDictionary entry{number, {}, {}};
        if (subkey.Open(dics.Get(), name)) {
            entry.text = QueryString(subkey, u"dic");
            entry.index = QueryString(subkey, u"idx");
        }
        // Added even if the subkey did not open: its paths are then empty, but its number still
        // counts as taken.
        installed.push_back(entry);
    }
    return installed;
}

bool SamePath(const std::u16string& a, const std::u16string& b) {
    return _wcsicmp(a.c_str(), b.c_str()) == 0;  // device names match without regard to case
}

// A report of a file that cannot serve as a dictionary file, or empty.
std::string CheckDictionaryFile(const std::u16string& path) {
    // Only existence counts here. The tag is looked at after the subkey is written, and its
    // absence gives a warning, not a failure.
    if (!FileExists(path.c_str())) {
        return Utf8(path) + ": no such file on the device";
    }
    return {};
}

}  // namespace

InstallReport InitDevice() {
    bool changed = false;
    for (const WCHAR* folder : kDeviceFolders) {
        if (!EnsureFolder(folder, changed)) {
            return {InstallOutcome::Failed, "cannot create the folder " + ToUtf8(folder)};
        }
    }
    CRegistryKey key;
    bool created = false;
    if (!key.Create(HKEY_CURRENT_USER, kSettingsKey, &created)) {
        return {InstallOutcome::Failed, "cannot create the registry key " + ToUtf8(kSettingsKey)};
    }
    changed = changed || created;
    std::u16string path = QueryString(key, u"path");
    if (path.empty()) {
        if (!key.SetString(u"path", kDataFolder)) {
            return {InstallOutcome::Failed, "cannot write the registry value \"path\""};
        }
        changed = true;
        path = kDataFolder;
    }
    std::string where = device::Root().string();
    if (!changed) {
        return {InstallOutcome::Unchanged, "device " + where + " is already set up (data folder " + Utf8(path) + ")"};
    }
    return {InstallOutcome::Changed, "device " + where + " set up (data folder " + Utf8(path) + ")"};
}

InstallReport InstallDictionary(const std::u16string& textPath, const std::u16string& indexPath) {
    for (const std::u16string* path : {&textPath, &indexPath}) {
        std::string problem = CheckDictionaryFile(*path);
        if (!problem.empty()) {
            return {InstallOutcome::Failed, problem};
        }
    }
    CRegistryKey dics;
    if (!dics.Create(HKEY_CURRENT_USER, kDicsKey)) {
        return {InstallOutcome::Failed, "cannot create the registry key " + ToUtf8(kDicsKey)};
    }
    long highest = 0;
    for (const InstalledDictionary& entry : ListDictionaries(dics)) {
        if (SamePath(entry.text, textPath) && SamePath(entry.index, indexPath)) {
            return {InstallOutcome::Unchanged, "dictionary " + std::to_string(entry.number) + " already names " +
                                                   Utf8(textPath) + " and " + Utf8(indexPath) + "; nothing changed"};
        }
        highest = std::max(highest, entry.number);
    }
    // One past the highest, so gaps are not filled: with 1 and 3 in use the next is 4, and with
    // none it is 1.
    long number = highest + 1;
    WCHAR name[kMaxSubkeyNameChars + 1];
    _snwprintf(name, kMaxSubkeyNameChars + 1, u"%d", static_cast<int>(number));
    CRegistryKey subkey;
    // The chain stops at the first failure, and "enabled" comes last, so it is not written before
    // both file names are in.
    if (!subkey.Create(dics.Get(), name) || !subkey.SetString(u"dic", textPath.c_str()) ||
        !subkey.SetString(u"idx", indexPath.c_str()) || !subkey.SetBinaryByte(u"enabled", 1)) {
        return {InstallOutcome::Failed, "cannot write the registry key for dictionary " + std::to_string(number)};
    }
    std::string note;
    if (!FileHasTag(textPath.c_str(), wordfile::kWordDicTag) || !FileHasTag(indexPath.c_str(), wordfile::kWordDicTag)) {
        note = " (warning: the files do not carry the dictionary tag; searches will not use them)";
    }
    return {InstallOutcome::Changed,
            "dictionary " + std::to_string(number) + " installed: " + Utf8(textPath) + ", " + Utf8(indexPath) + note};
}
