/*
 * Maps three folder ids to fixed device paths and lists the mounted storage cards through a search
 * handle. The card list is a snapshot: the first call collects the cards present, returns one and
 * keeps them all in a FileSearch, so the following calls are plain FindNextFile calls on that
 * handle.
 */
#include "platform/base/HandleTable.h"
#include "platform/base/WideString.h"
#include "platform/files/FileSearch.h"
#include "platform/files/HostError.h"
#include "platform/system/System.h"

namespace wce {
namespace {

struct SpecialFolder {
    int csidl;
    LPCWSTR path;
};

constexpr SpecialFolder kSpecialFolders[] = {
    {CSIDL_PERSONAL, u"\\My Documents"},
    {CSIDL_WINDOWS, u"\\Windows"},
    {CSIDL_PROGRAM_FILES, u"\\Program Files"},
};

}  // namespace

BOOL SHGetSpecialFolderPath(HWND /*owner*/, LPWSTR path, int folder, BOOL create) {
    if (path == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    for (const SpecialFolder& special : kSpecialFolders) {
        if (special.csidl == folder) {
            wcscpy(path, special.path);  // the caller gives MAX_PATH characters, as on the device
            // The path is already in the caller's buffer, so it is filled in even when this fails;
            // without create, a folder that does not exist still gives TRUE.
            if (create && GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES && !CreateDirectory(path, nullptr)) {
                return FALSE;
            }
            return TRUE;
        }
    }
    return Fail(ERROR_INVALID_PARAMETER);
}

HANDLE FindFirstFlashCard(WIN32_FIND_DATA* data) {
    if (data == nullptr) {
        Fail(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::vector<std::filesystem::path> cards = device::StorageCards();
    std::vector<WIN32_FIND_DATA> entries;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        struct stat info {};
        if (stat(cards[i].c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            continue;  // a card folder that is not there is a card not inserted
        }
        WIN32_FIND_DATA entry;
        // The name follows the mount index, not the position in entries: with card 0 absent, card
        // 1 is still "Storage Card2".
        FillFindData(info, device::StorageCardName(i), entry);
        entry.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_TEMPORARY;
        entries.push_back(entry);
    }
    if (entries.empty()) {
        Fail(ERROR_NO_MORE_FILES);
        return INVALID_HANDLE_VALUE;
    }
    auto search = std::make_unique<FileSearch>(std::move(entries));
    // The list is not empty here, so there is a first entry to hand out.
    search->Next(*data);
    return AddHandle<HANDLE>(std::move(search));
}

BOOL FindNextFlashCard(HANDLE search, WIN32_FIND_DATA* data) {
    return FindNextFile(search, data);
}

}  // namespace wce
