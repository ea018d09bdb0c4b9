/*
 * Works out the names and paths of the data and font files. A name comes from a string value under
 * kSettingsKey or, failing that, from the tables here. Data files are then placed in the one data
 * folder, while a font's folder is looked up by its file name.
 */
#include "core/DataFiles.h"

#include "core/CRegistryKey.h"
#include "core/PathText.h"
#include "core/SearchFolders.h"
#include "core/Settings.h"
#include "platform/Windows.h"

using namespace wce;

namespace {

// Ties a kind to its registry value and to the names used when that value cannot be read.
struct DataFileName {
    DataFileKind kind;
    const WCHAR* valueName;
    const WCHAR* defaultWithKey;     // the key opens but holds no usable value
    const WCHAR* defaultWithoutKey;  // the key cannot be opened
};

// The stroke index's two defaults differ on purpose: ".ind" with a key, ".idx" without.
constexpr DataFileName kDataFileNames[] = {
    {DataFileKind::Data, u"data", u"data.bin", u"data.bin"},
    {DataFileKind::Bushu, u"bushu", u"bushu.bin", u"bushu.bin"},
    {DataFileKind::Radical, u"radical", u"radical.bin", u"radical.bin"},
    {DataFileKind::Stroke, u"stroke", u"stroke.bin", u"stroke.bin"},
    {DataFileKind::Reading, u"reading", u"reading.bin", u"reading.bin"},
    {DataFileKind::Meaning, u"meaning", u"meaning.bin", u"meaning.bin"},
    {DataFileKind::StrokeIndex, u"stkidx", u"lgstrokes.ind", u"lgstrokes.idx"},
    {DataFileKind::StrokeData, u"stkdata", u"lgstrokes.dat", u"lgstrokes.dat"},
};

struct FontFileName {
    const WCHAR* valueName;
    const WCHAR* defaultName;
};

constexpr FontFileName kLargeFont = {u"LgFont", u"newknj24.hbf"};
constexpr FontFileName kSmallFont = {u"SmFont", u"newknj16.hbf"};

// A kind missing from the table gets the first row, the Data entry, so a new kind needs its own
// row.
const DataFileName& NameOf(DataFileKind kind) {
    for (const DataFileName& entry : kDataFileNames) {
        if (entry.kind == kind) {
            return entry;
        }
    }
    return kDataFileNames[0];
}

}  // namespace

void GetDataFileNames(DataFileNameRequest* requests, std::size_t count) {
    CRegistryKey key;
    bool keyOpen = key.Open(HKEY_CURRENT_USER, kSettingsKey);
    for (std::size_t i = 0; i < count; ++i) {
        DataFileNameRequest& request = requests[i];
        const DataFileName& entry = NameOf(request.kind);
        // A value that is too long or not a string also fails here, and the default then
        // overwrites whatever the query left in the buffer.
        if (keyOpen && key.QueryString(entry.valueName, request.buffer, request.capacity)) {
            continue;
        }
        // For StrokeIndex, an open key without the value gives lgstrokes.ind; no key at all gives
        // lgstrokes.idx.
        CopyCut(request.buffer, request.capacity, keyOpen ? entry.defaultWithKey : entry.defaultWithoutKey);
    }
}

// True means that a path was built; whether the file exists is not checked here. Without a data
// folder the buffer is left untouched.
bool GetDataFilePath(DataFileKind kind, WCHAR* buffer, std::size_t capacity) {
    WCHAR folder[MAX_PATH];
    if (!GetDataFolder(folder, MAX_PATH)) {
        return false;
    }
    WCHAR name[MAX_PATH];
    DataFileNameRequest request = {kind, name, MAX_PATH};
    GetDataFileNames(&request, 1);
    JoinPath(buffer, capacity, folder, name);
    return true;
}

bool GetFontFilePath(bool large, WCHAR* buffer, std::size_t capacity) {
    const FontFileName& font = large ? kLargeFont : kSmallFont;
    WCHAR name[MAX_PATH];
    CRegistryKey key;
    // Unlike the data files, a font has one default, whether the key or just the value is missing.
    if (!key.Open(HKEY_CURRENT_USER, kSettingsKey) || !key.QueryString(font.valueName, name, MAX_PATH)) {
        CopyCut(name, MAX_PATH, font.defaultName);
    }
    const WCHAR* folder = FindFolderForFile(name);
    // No folder was found for the font, so the caller gets false and an unchanged buffer.
    if (folder == nullptr) {
        return false;
    }
    JoinPath(buffer, capacity, folder, name);
    return true;
}
