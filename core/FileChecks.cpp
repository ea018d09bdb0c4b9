/*
 * Opens a file briefly and judges it by that alone or by its first two bytes.
 */
#include "core/FileChecks.h"

#include "core/CFileHandle.h"
#include "platform/Windows.h"

using namespace wce;

bool FileExists(const WCHAR* path) {
    CFileHandle file;
    return file.Open(path);
}

// Bytes 0x34, 0x12 match tag 0x1234; a file shorter than two bytes matches none.
bool FileHasTag(const WCHAR* path, WORD tag) {
    CFileHandle file;
    if (!file.Open(path)) {
        return false;
    }
    BYTE bytes[2] = {};
    DWORD read = 0;
    if (!ReadFile(file.GetHandle(), bytes, sizeof bytes, &read, nullptr) || read != sizeof bytes) {
        return false;
    }
    return static_cast<WORD>(bytes[0] | (bytes[1] << 8)) == tag;  // little-endian
}
