/*
 * Runs wildcard searches over a device folder and turns host stat data into find records.
 * FindFirstFile resolves the folder, collects the matching entries at once, lets storage cards
 * join a root listing, sorts the result and keeps it in a FileSearch behind a handle. FindNextFile
 * then only steps through that list, so files made or deleted later do not alter a running search.
 * FindClose takes the handle out of the table.
 */
#include "platform/files/FileSearch.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "platform/base/CaseFold.h"
#include "platform/base/HandleTable.h"
#include "platform/base/WideString.h"
#include "platform/files/DevicePath.h"
#include "platform/files/HostError.h"
#include "platform/system/System.h"

namespace wce {
namespace {

// 100-nanosecond intervals from 1601 to 1970.
constexpr std::uint64_t kUnixEpochInFileTime = 116444736000000000ULL;

FILETIME ToFileTime(const timespec& time) {
    // Seconds become 100-nanosecond ticks before the nanoseconds join them: 1 s and 500 ns after
    // 1970 add 10000000 + 5 ticks.
    std::uint64_t ticks = kUnixEpochInFileTime + static_cast<std::uint64_t>(time.tv_sec) * 10000000ULL +
                          static_cast<std::uint64_t>(time.tv_nsec) / 100;
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// "*" any run, "?" one character, compared after folding case.
bool Matches(std::u16string_view pattern, std::u16string_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::u16string_view::npos;
    std::size_t starName = 0;
    // Only the latest star is remembered. On a mismatch it takes in one more character and
    // matching restarts just after it: with "*.txt" and "a.b.txt" the first dot fails at "b", and
    // the star grows until it holds "a.b". With no star to fall back on, a mismatch is final.
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starAt = p++;
            starName = n;
        } else if (starAt != std::u16string_view::npos) {
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // The name is used up, so the rest of the pattern may only be stars: "ab*" fits "ab", "ab?"
    // does not.
    while (p < pattern.size() && pattern[p] == u'*') {
        ++p;
    }
    return p == pattern.size();
}

// As on the device, "name.*" also matches "name" (so "*.*" matches every name).
bool MatchesDevicePattern(std::u16string_view pattern, std::u16string_view name) {
    if (Matches(pattern, name)) {
        return true;
    }
    // The shortened pattern is tried only on names without a dot. Otherwise "*a.*" would accept
    // "x.a" through "*a", although no dot follows the last "a".
    return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == u".*" &&
           name.find(u'.') == std::u16string_view::npos && Matches(pattern.substr(0, pattern.size() - 2), name);
}

// Must run after the folder has been read, since it removes entries as well as adding them.
void AddCards(bool rootListing, std::u16string_view pattern, std::vector<WIN32_FIND_DATA>& entries) {
    if (!rootListing) {
        return;
    }
    std::vector<std::filesystem::path> cards = device::StorageCards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        std::u16string name = device::StorageCardName(i);
        // A card stands in for a root folder of the same name.
        std::erase_if(entries, [&](const WIN32_FIND_DATA& entry) { return EqualsIgnoringCase(entry.cFileName, name); });
        struct stat info {};
        if (MatchesDevicePattern(pattern, name) && stat(cards[i].c_str(), &info) == 0) {
            WIN32_FIND_DATA data;
            FillFindData(info, name, data);
            // Replaces what AttributesOf found, so a card is not listed as read-only whatever its
            // host permissions.
            data.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_TEMPORARY;
            entries.push_back(data);
        }
    }
}

}  // namespace

DWORD AttributesOf(const struct stat& info) {
    DWORD attributes = 0;
    if (S_ISDIR(info.st_mode)) {
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    }
    if ((info.st_mode & S_IWUSR) == 0) {
        attributes |= FILE_ATTRIBUTE_READONLY;
    }
    // FILE_ATTRIBUTE_NORMAL is used only alone: a writable file gets it, a read-only folder gets
    // the other two flags.
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

void FillFindData(const struct stat& info, std::u16string_view name, WIN32_FIND_DATA& data) {
    data = WIN32_FIND_DATA{};
    data.dwFileAttributes = AttributesOf(info);
    // The host's struct stat has no creation time, so the last write stands in for it.
    data.ftCreationTime = ToFileTime(info.st_mtim);
    data.ftLastAccessTime = ToFileTime(info.st_atim);
    data.ftLastWriteTime = ToFileTime(info.st_mtim);
    std::uint64_t size = S_ISDIR(info.st_mode) ? 0 : static_cast<std::uint64_t>(info.st_size);
    // A file of 5368709120 bytes gives 1 in the high half and 0x40000000 in the low half.
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size);
    // One element of cFileName is kept for the closing zero, so a longer name is cut.
    std::size_t length = std::min<std::size_t>(name.size(), MAX_PATH - 1);
    std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length), data.cFileName);
    data.cFileName[length] = 0;
}

bool FileSearch::Next(WIN32_FIND_DATA& data) {
    // At the end data is left untouched and m_next stays put, so later calls also return false.
    if (m_next >= m_entries.size()) {
        return false;
    }
    data = m_entries[m_next++];
    return true;
}

HANDLE FindFirstFile(LPCWSTR pattern, WIN32_FIND_DATA* data) {
    if (pattern == nullptr || data == nullptr) {
        Fail(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::u16string_view whole(pattern, wcslen(pattern));
    std::size_t separator = whole.find_last_of(u"\\/");
    // The folder keeps its separator: "\Docs\*.txt" splits into "\Docs\" and "*.txt", and "\*.txt"
    // still names the root.
    std::u16string folder(separator == std::u16string_view::npos ? std::u16string_view()
                                                                 : whole.substr(0, separator + 1));
    std::u16string namePattern(separator == std::u16string_view::npos ? whole : whole.substr(separator + 1));
    ResolvedPath resolved;
    // The whole pattern is checked for length and names; then its folder is looked up.
    if (!CheckDevicePath(pattern, Wildcards::AllowedInLast) || !ResolveDevicePath(folder.c_str(), resolved)) {
        return INVALID_HANDLE_VALUE;
    }
    if (!resolved.exists || !S_ISDIR(resolved.info.st_mode)) {
        Fail(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::vector<WIN32_FIND_DATA> entries;
    if (DIR* dir = opendir(resolved.host.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string hostName = entry->d_name;
            std::u16string name = FromUtf8(hostName);
            struct stat info {};
            // stat comes last, so only matching names cost that host call. An entry that vanished
            // since readdir fails there and is skipped.
            if (hostName == "." || hostName == ".." || name.size() >= MAX_PATH ||
                !MatchesDevicePattern(namePattern, name) ||
                stat((resolved.host + "/" + hostName).c_str(), &info) != 0) {
                continue;
            }
            WIN32_FIND_DATA found;
            FillFindData(info, name, found);
            entries.push_back(found);
        }
        closedir(dir);
    }
    AddCards(resolved.isVolumeRoot && resolved.host == device::Root().string(), namePattern, entries);
    // readdir promises no order; sorting after AddCards puts cards among the folders by name.
    std::sort(entries.begin(), entries.end(), [](const WIN32_FIND_DATA& a, const WIN32_FIND_DATA& b) {
        return FoldCase(a.cFileName) < FoldCase(b.cFileName);
    });
    if (entries.empty()) {
        Fail(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto search = std::make_unique<FileSearch>(std::move(entries));
    // The list is not empty here, so this first Next cannot fail and its result is not checked.
    search->Next(*data);
    SetLastError(static_cast<DWORD>(ERROR_SUCCESS));
    return AddHandle<HANDLE>(std::move(search));
}

BOOL FindNextFile(HANDLE search, WIN32_FIND_DATA* data) {
    FileSearch* object = HandleAs<FileSearch>(search);
    if (object == nullptr) {
        return FALSE;
    }
    if (data == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    return object->Next(*data) ? TRUE : Fail(ERROR_NO_MORE_FILES);
}

BOOL FindClose(HANDLE search) {
    if (!RemoveHandle<FileSearch>(search)) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    return TRUE;  // the search was freed on leaving the table
}

}  // namespace wce
