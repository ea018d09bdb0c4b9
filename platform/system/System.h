#pragma once
// Public device API (platform/Windows.h).
// The device itself: its root folder on the host, special folders and storage cards.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "platform/files/Files.h"

namespace wce {

struct WindowTag;
using HWND = WindowTag*;  // as platform/user/User.h declares it
struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

inline constexpr int CSIDL_PERSONAL = 0x0005;       // "\My Documents"
inline constexpr int CSIDL_WINDOWS = 0x0024;        // "\Windows"
inline constexpr int CSIDL_PROGRAM_FILES = 0x0026;  // "\Program Files"

BOOL SHGetSpecialFolderPath(HWND owner, LPWSTR path, int folder, BOOL create);

// Storage cards mounted with --card DIR / NERIKA_CARDS, reported as "Storage Card",
// "Storage Card2", ... (cFileName holds the folder name without the leading "\").
HANDLE FindFirstFlashCard(WIN32_FIND_DATA* data);
BOOL FindNextFlashCard(HANDLE search, WIN32_FIND_DATA* data);

// A named mutex is one object for every process on the device root: the first CreateMutex of a
// name makes it; a later one, in this or another process, gets a handle with GetLastError() ==
// ERROR_ALREADY_EXISTS while the first lives. It ends when its maker's handles are closed or
// its process ends, however it ends. A null name makes a mutex of this process only. Ownership
// and waiting are not offered (the system only asks whether the mutex exists).
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name);

// Host side of the layer (not device functions).
namespace device {

// The device root: --device DIR, else NERIKA_DEVICE, else ${XDG_DATA_HOME:-~/.local/share}/nerika.
// Set before any other call; tests point it at a temporary folder. The folder is created when
// first used. Changing the root makes the registry read the new root's file on its next use.
void SetRoot(const std::filesystem::path& root);
const std::filesystem::path& Root();
// Storage cards, in mount order. NERIKA_CARDS holds host folders separated by ":".
void MountStorageCard(const std::filesystem::path& hostFolder);
void UnmountStorageCards();
std::vector<std::filesystem::path> StorageCards();
// Folder name of the card mounted at index: "Storage Card", "Storage Card2", ...
std::u16string StorageCardName(std::size_t index);
// Host path of a device path ("\My Documents\x" or "My Documents\x"), matching existing names
// without regard to case; empty when the path is longer than 259 characters.
std::filesystem::path ToHostPath(LPCWSTR devicePath);
// Files changed on the host outside the layer (by another program, or by host calls of this one)
// are seen by the next open once the layer's watch has delivered the change, normally within
// microseconds. After this returns, every change made before the call is seen.
void WaitForHostChanges();
// Reads --device DIR / --device=DIR and --card DIR / --card=DIR from argv (removing them) and
// the environment variables: --device wins over NERIKA_DEVICE; any --card replaces NERIKA_CARDS.
void Configure(int& argc, char** argv);
// The root chosen when --device is not given (NERIKA_DEVICE, else the XDG default), not made.
std::filesystem::path DefaultRoot();

}  // namespace device
}  // namespace wce
