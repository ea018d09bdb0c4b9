#include "core/SearchFolders.h"

#include "core/FileChecks.h"
#include "core/PathText.h"
#include "core/Settings.h"
#include "platform/Windows.h"

using namespace wce;

SearchFolders g_searchFolders;

namespace {

// Appends one terminated entry, keeping room for the empty string that ends the list; an entry
// that does not fit is left out.
bool AppendFolder(SearchFolders& folders, std::size_t& used, const WCHAR* folder) {
    std::size_t length = wcslen(folder);
    if (length == 0 || used + length + 1 + 1 > kSearchFoldersCapacity) {
        return false;
    }
    wcscpy(folders.buffer + used, folder);
    used += length + 1;
    return true;
}

// Each storage card as "\" + its folder, then that folder + "\" + "Nerika".
void AppendStorageCards(SearchFolders& folders, std::size_t& used) {
    WIN32_FIND_DATA card = {};
    HANDLE search = FindFirstFlashCard(&card);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    int cards = 0;
    do {
        WCHAR folder[MAX_PATH] = u"\\";
        AppendCut(folder, kMaxPathChars + 1, card.cFileName);
        WCHAR nerika[MAX_PATH];
        JoinPath(nerika, MAX_PATH, folder, u"Nerika");
        AppendFolder(folders, used, folder);
        AppendFolder(folders, used, nerika);
    } while (++cards < kMaxStorageCards && FindNextFlashCard(search, &card));
    FindClose(search);
}

}  // namespace

void BuildSearchFolders() {
    SearchFolders& folders = g_searchFolders;
    std::size_t used = 0;
    WCHAR folder[MAX_PATH];
    // A folder the platform cannot give is left out rather than ending the list early.
    if (GetDataFolder(folder, MAX_PATH)) {
        AppendFolder(folders, used, folder);
    }
    if (GetCommonFolder(folder, MAX_PATH)) {
        AppendFolder(folders, used, folder);
    }
    if (SHGetSpecialFolderPath(nullptr, folder, CSIDL_WINDOWS, FALSE)) {
        AppendFolder(folders, used, folder);
    }
    AppendFolder(folders, used, u"Nerika");
    AppendStorageCards(folders, used);
    folders.buffer[used] = 0;
}

const WCHAR* FindFolderForFile(const WCHAR* fileName, const SearchFolders& folders) {
    for (const WCHAR* folder = folders.buffer; *folder != 0; folder += wcslen(folder) + 1) {
        WCHAR path[MAX_PATH];
        JoinPath(path, MAX_PATH, folder, fileName);
        if (FileExists(path)) {
            return folder;
        }
    }
    return nullptr;
}
