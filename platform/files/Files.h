#pragma once
// Public device API (platform/Windows.h).
// Files on device paths ("\My Documents\Nerika.hst"), mapped under the device root with names
// matched regardless of case. Paths hold at most 259 characters.
//
// A file opened with GENERIC_READ alone, existing, and without FILE_SHARE_WRITE (so nobody may
// write it meanwhile) is read from a read-only mapping of the file, so SetFilePointer and small
// ReadFile calls make no system call; the mapping is kept after the handle closes and used again
// while the file is unchanged. A path opened that way over and over is watched on the host, and
// opened again with no system call at all until the watch reports a change; a change made outside
// the layer is seen once the watch has delivered it (device::WaitForHostChanges). Other handles
// read and write through the file.
#include "platform/base/Types.h"

namespace wce {

inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;
inline constexpr DWORD FILE_SHARE_READ = 0x00000001;
inline constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;
inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
inline constexpr DWORD FILE_ATTRIBUTE_TEMPORARY = 0x00000100;  // storage cards in a root listing
inline constexpr DWORD FILE_FLAG_RANDOM_ACCESS = 0x10000000;
inline constexpr DWORD FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000;
inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;
inline constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
inline constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x00000001;
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x00000008;

struct WIN32_FIND_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwOID;
    WCHAR cFileName[MAX_PATH];
};

HANDLE CreateFile(LPCWSTR path, DWORD access, DWORD shareMode, void* security, DWORD disposition, DWORD flags,
                  HANDLE templateFile);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, void* overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, void* overlapped);
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod);
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);
// Closes any handle of the layer (files, searches excluded: FindClose). Share modes hold
// between the handles of this process; a file open here cannot be deleted or moved.
BOOL CloseHandle(HANDLE handle);

// "*" and "?" in the last part, matched regardless of case; "*.*" matches every name. Entries
// come in name order; "." and ".." are not listed.
HANDLE FindFirstFile(LPCWSTR pattern, WIN32_FIND_DATA* data);
BOOL FindNextFile(HANDLE search, WIN32_FIND_DATA* data);
BOOL FindClose(HANDLE search);

BOOL CreateDirectory(LPCWSTR path, void* security);
BOOL RemoveDirectory(LPCWSTR path);
BOOL DeleteFile(LPCWSTR path);
BOOL MoveFile(LPCWSTR existing, LPCWSTR target);  // files also between the root and a card
// MoveFile with flags. MOVEFILE_REPLACE_EXISTING puts a file in the place of an existing file in
// one step (a reader sees the old file or the new one, never a mixture); the replaced file must
// not be read-only nor open here; between the device and a card that cannot be done in one step
// and fails with ERROR_NOT_SAME_DEVICE.
// MOVEFILE_WRITE_THROUGH returns once the new name is on the storage.
BOOL MoveFileEx(LPCWSTR existing, LPCWSTR target, DWORD flags);
DWORD GetFileAttributes(LPCWSTR path);
// Only FILE_ATTRIBUTE_READONLY is kept (as the file's write permission); others are accepted.
BOOL SetFileAttributes(LPCWSTR path, DWORD attributes);

}  // namespace wce
