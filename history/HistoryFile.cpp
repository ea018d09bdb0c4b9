/*
 * Connects the in-memory history to its file: it forms the path, reads the records, and replaces
 * the file through a flushed temporary. The overloads without a path find the standard location
 * and pass it to those that do the work. A successful load or save calls MarkSaved, and
 * SaveHistoryNow relies on that flag to skip needless writes.
 */
#include "history/HistoryFile.h"

#include "core/PathText.h"
#include "history/CSearchHistory.h"
#include "platform/Windows.h"
#include "resources/StringIds.h"

using namespace wce;

namespace {

constexpr const WCHAR* kTemporarySuffix = u".tmp";

bool FormHistoryFilePath(WCHAR* buffer, std::size_t capacity, bool makeFolder) {
    WCHAR folder[MAX_PATH];
    WCHAR name[MAX_PATH];
    if (!SHGetSpecialFolderPath(nullptr, folder, CSIDL_PERSONAL, makeFolder ? TRUE : FALSE) ||
        LoadString(GetModuleHandle(nullptr), IDS_HISTORY_FILE_NAME, name, MAX_PATH) == 0) {
        return false;
    }
    // The 1 is for the separator. A 255-character folder and a 10-character name make 266, over
    // the limit of 259, and are refused.
    if (wcslen(folder) + 1 + wcslen(name) > kMaxPathChars || capacity <= kMaxPathChars) {
        return false;  // a cut path would name another file
    }
    JoinPath(buffer, capacity, folder, name);
    return true;
}

// path + ".tmp", in the same folder so that the rename stays on one volume.
bool FormTemporaryPath(WCHAR* buffer, const WCHAR* path) {
    if (wcslen(path) + wcslen(kTemporarySuffix) > kMaxPathChars) {
        return false;
    }
    CopyCut(buffer, MAX_PATH, path);
    AppendCut(buffer, MAX_PATH, kTemporarySuffix);
    return true;
}

// CREATE_ALWAYS empties a leftover temporary. The flush comes before the close, so the data is
// written out before the caller renames the file.
bool WriteTemporary(const CSearchHistory& history, const WCHAR* temporary) {
    HANDLE file = CreateFile(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool written = history.SaveHistory(file) && FlushFileBuffers(file);
    // CloseHandle stands first so that the handle is closed even after a failed write.
    return CloseHandle(file) && written;
}

}  // namespace

bool GetHistoryFilePath(WCHAR* buffer, std::size_t capacity) {
    return FormHistoryFilePath(buffer, capacity, false);
}

bool LoadHistoryFile(CSearchHistory& history) {
    WCHAR path[MAX_PATH];
    return GetHistoryFilePath(path, MAX_PATH) && LoadHistoryFile(history, path);
}

bool LoadHistoryFile(CSearchHistory& history, const WCHAR* path) {
    WCHAR temporary[MAX_PATH];
    // A path too long for the suffix skips this cleanup but is still read.
    if (FormTemporaryPath(temporary, path) && GetFileAttributes(temporary) != INVALID_FILE_ATTRIBUTES) {
        DeleteFile(temporary);
    }
    HANDLE file = CreateFile(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool any = history.LoadHistory(file);
    CloseHandle(file);
    // AddToHistory set the changed flag for records that came from the file itself; without this
    // the next save would rewrite them.
    history.MarkSaved();
    return any;
}

bool SaveHistoryFile(CSearchHistory& history) {
    WCHAR path[MAX_PATH];
    return FormHistoryFilePath(path, MAX_PATH, true) && SaveHistoryFile(history, path);
}

bool SaveHistoryFile(CSearchHistory& history, const WCHAR* path) {
    WCHAR temporary[MAX_PATH];
    if (!FormTemporaryPath(temporary, path)) {
        return false;
    }
    // A failed write short-circuits the rename, so the old file is replaced just by a complete
    // temporary.
    if (!WriteTemporary(history, temporary) ||
        !MoveFileEx(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFile(temporary);
        return false;
    }
    history.MarkSaved();
    return true;
}

bool SaveHistoryNow(CSearchHistory& history) {
    return !history.IsChanged() || SaveHistoryFile(history);
}
