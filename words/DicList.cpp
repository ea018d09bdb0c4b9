/*
 * Loads the dictionary set from the registry and writes the enabled flags back. LoadDicList walks
 * the subkeys, gathers each one's values, turns complete sets into records with their file checks
 * and name, and sorts them at the end. SaveEnabledFlags later goes through the same global list
 * and uses each record's subkey text to find its way back. Positions in the list are therefore
 * meaningful only after loading, and change with the next load.
 */
#include "words/DicList.h"

#include <algorithm>
#include <cstring>

#include "core/CRegistryKey.h"
#include "core/FileChecks.h"
#include "core/PathText.h"
#include "core/Settings.h"
#include "platform/Windows.h"
#include "resources/StringIds.h"

using namespace wce;

DicList g_dicList;

// Grows the room in steps of at least kGrowth records: a full list of 3 asks for room for 6.
// Growing moves the records, so references obtained from At do not survive an Add.
void DicList::Add(const DicInfo& info) {
    if (m_records.size() == m_records.capacity()) {
        m_records.reserve(m_records.size() + kGrowth);
    }
    m_records.push_back(info);
}

// The sort is stable, so subkeys with equal numbers, such as "7" and "007", keep the order in
// which the registry listed them.
void DicList::SortByNumber() {
    std::stable_sort(m_records.begin(), m_records.end(),
                     [](const DicInfo& a, const DicInfo& b) { return a.number < b.number; });
}

void DicList::Clear() {
    m_records.clear();
}

namespace {

constexpr DWORD kValueNameChars = MAX_PATH;
constexpr DWORD kValueDataChars = MAX_PATH;

// A subkey opened or created for writing, closed when it goes out of scope.
class CreatedKey {
public:
    CreatedKey(HKEY parent, const WCHAR* name) {
        DWORD disposition = 0;
        if (RegCreateKeyEx(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &m_key,
                           &disposition) != ERROR_SUCCESS) {
            // A failed open is remembered as null, which Get hands to the caller to test and the
            // destructor skips.
            m_key = nullptr;
        }
    }
    ~CreatedKey() {
        if (m_key != nullptr) {
            RegCloseKey(m_key);
        }
    }
    // Not copyable, since two copies would close the same handle twice.
    CreatedKey(const CreatedKey&) = delete;
    CreatedKey& operator=(const CreatedKey&) = delete;
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// The "Dics" subkey of the settings key.
bool OpenDicsKey(CRegistryKey& key) {
    WCHAR name[MAX_PATH];
    if (LoadString(GetModuleHandle(nullptr), IDS_DICS_KEY, name, MAX_PATH) == 0) {
        return false;
    }
    WCHAR path[MAX_PATH];
    JoinPath(path, MAX_PATH, kSettingsKey, name);
    return key.Open(HKEY_CURRENT_USER, path);
}

// The values of one subkey that describe a dictionary.
struct DicValues {
    // Each flag is set only when the value was found with the expected type; LoadDicList demands
    // all three before it makes a record.
    bool hasText = false;
    bool hasIndex = false;
    bool hasEnabled = false;
    WCHAR textPath[MAX_PATH] = {};
    WCHAR indexPath[MAX_PATH] = {};
    int enabled = 0;
};

void CopyPath(const WCHAR* data, DWORD dataSize, WCHAR (&path)[MAX_PATH]) {
    // The registry counts bytes, so 10 bytes are 5 characters. Stored strings need not end in a
    // zero, so one is added here, and longer text is cut to leave room for it.
    const DWORD chars = std::min<DWORD>(dataSize / sizeof(WCHAR), MAX_PATH - 1);
    std::memcpy(path, data, chars * sizeof(WCHAR));
    path[chars] = 0;
}

DicValues ReadDicValues(HKEY key) {
    DicValues values;
    for (DWORD i = 0;; ++i) {
        WCHAR name[kValueNameChars];
        // Zeroed on each pass, so an "enabled" value without data reads as 0.
        WCHAR data[kValueDataChars] = {};
        // Both sizes are overwritten by RegEnumValue with the lengths found and must be reset to
        // the full room before each call.
        DWORD nameChars = kValueNameChars;
        DWORD dataSize = sizeof data;
        DWORD type = REG_NONE;
        if (RegEnumValue(key, i, name, &nameChars, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataSize) !=
            ERROR_SUCCESS) {
            break;
        }
        if (type == REG_SZ && _wcsicmp(name, u"dic") == 0) {
            CopyPath(data, dataSize, values.textPath);
            values.hasText = true;
        } else if (type == REG_SZ && _wcsicmp(name, u"idx") == 0) {
            CopyPath(data, dataSize, values.indexPath);
            values.hasIndex = true;
        } else if (type == REG_BINARY && _wcsicmp(name, u"enabled") == 0) {
            values.enabled = reinterpret_cast<const BYTE*>(data)[0];
            values.hasEnabled = true;
        }
    }
    return values;
}

// Falls back from the name in the index to the "unknown" resource text, and to an empty name if
// that cannot be loaded either.
void SetName(const WCHAR* indexPath, WCHAR (&name)[kDicNameChars]) {
    if (ReadIndexName(indexPath, name)) {
        return;
    }
    if (LoadString(GetModuleHandle(nullptr), IDS_UNKNOWN_DICTIONARY, name, kDicNameChars) == 0) {
        name[0] = 0;
    }
}

DicInfo MakeDicInfo(const DicValues& values, const WCHAR* subkeyName) {
    // Zeroing the record also supplies the terminator behind the subkey name, because wcsncpy
    // below copies at most 9 characters and adds none when the name fills them.
    DicInfo info{};
    std::memcpy(info.textPath, values.textPath, sizeof info.textPath);
    std::memcpy(info.indexPath, values.indexPath, sizeof info.indexPath);
    info.enabled = values.enabled;
    info.present = FileExists(info.textPath) && FileExists(info.indexPath) ? 1 : 0;
    info.valid =
        FileHasTag(info.textPath, wordfile::kWordDicTag) && FileHasTag(info.indexPath, wordfile::kWordDicTag) ? 1 : 0;
    SetName(info.indexPath, info.name);
    // "007" becomes 7; a name that does not start with a number becomes 0 and sorts with the
    // zeros.
    info.number = _wtoi(subkeyName);
    wcsncpy(info.subkey, subkeyName, kDicSubkeyChars - 1);
    return info;
}

}  // namespace

bool LoadDicList() {
    // Emptied first, so a failure to open the key leaves an empty set rather than the previous
    // one.
    g_dicList.Clear();
    CRegistryKey dics;
    if (!OpenDicsKey(dics)) {
        return false;
    }
    bool added = false;
    for (DWORD i = 0;; ++i) {
        WCHAR name[kDicSubkeyChars];
        // An in-out value: room on entry, name length on return, hence reset for each subkey.
        DWORD nameChars = kDicSubkeyChars;
        const LONG result = RegEnumKeyEx(dics.Get(), i, name, &nameChars, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_MORE_DATA) {
            // Not a name the set can hold; the subkeys after it still count.
            OutputDebugString("LoadDicList: subkey name longer than 9 characters skipped\n");
            continue;
        }
        if (result != ERROR_SUCCESS) {
            break;
        }
        CRegistryKey subkey;
        if (!subkey.Open(dics.Get(), name)) {
            continue;
        }
        const DicValues values = ReadDicValues(subkey.Get());
        if (values.hasText && values.hasIndex && values.hasEnabled) {
            g_dicList.Add(MakeDicInfo(values, name));
            added = true;
        }
    }
    g_dicList.SortByNumber();
    return added;
}

// An empty set writes nothing and returns true once the key is open.
bool SaveEnabledFlags() {
    CRegistryKey dics;
    if (!OpenDicsKey(dics)) {
        return false;
    }
    bool written = true;
    for (int i = 0; i < g_dicList.Count(); ++i) {
        const DicInfo& info = g_dicList.At(i);
        // Uses the name as read, not the number, so "007" is not written to a new key "7". A
        // subkey removed since loading is created again.
        CreatedKey subkey(dics.Get(), info.subkey);
        // One byte is written because ReadDicValues takes the flag from the first byte.
        const BYTE flag = static_cast<BYTE>(info.enabled);
        written = subkey.Get() != nullptr &&
                  RegSetValueEx(subkey.Get(), u"enabled", 0, REG_BINARY, &flag, 1) == ERROR_SUCCESS;
    }
    return written;
}
