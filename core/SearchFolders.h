#pragma once
// The ordered list of folders in which fonts and kanji files are looked for.
#include <cstddef>

#include "platform/base/Types.h"

// Room of the folder list, in 16-bit characters: terminated strings, an empty one ends the list.
inline constexpr std::size_t kSearchFoldersCapacity = 3900;
// Room for storage-card records in the enumeration.
inline constexpr int kMaxStorageCards = 10;

struct SearchFolders {
    wce::WCHAR buffer[kSearchFoldersCapacity];
};

extern SearchFolders g_searchFolders;

// Data folder, shared folder, Windows folder, "Nerika", then each storage card and its Nerika folder.
void BuildSearchFolders();
// Returns the first folder of the list (a pointer into it) holding a readable fileName, or nullptr.
const wce::WCHAR* FindFolderForFile(const wce::WCHAR* fileName, const SearchFolders& folders = g_searchFolders);
