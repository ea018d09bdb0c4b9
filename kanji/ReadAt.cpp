/*
 * Seeks before each read, so a call depends on no earlier file position but does move the
 * handle's.
 */
#include "kanji/ReadAt.h"

#include "platform/files/Files.h"

using namespace wce;

bool ReadFileAt(HANDLE file, DWORD offset, void* buffer, DWORD size, DWORD* bytesRead) {
    *bytesRead = 0;
    if (SetFilePointer(file, static_cast<LONG>(offset), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
        return false;
    }
    return ReadFile(file, buffer, size, bytesRead, nullptr) != FALSE;
}

bool ReadFileAtExactly(HANDLE file, DWORD offset, void* buffer, DWORD size) {
    DWORD bytesRead = 0;
    // ReadFile also succeeds at the end of the file with fewer bytes, so the count is checked.
    return ReadFileAt(file, offset, buffer, size, &bytesRead) && bytesRead == size;
}
