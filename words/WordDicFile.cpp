/*
 * Opens dictionary files and ties the closing of each handle to its owner.
 */
#include "words/WordDicFile.h"

#include "platform/files/Files.h"

using namespace wce;

void WordDicFileCloser::operator()(HANDLE file) const {
    CloseHandle(file);
}

WordDicFile OpenWordDicFile(const WCHAR* path) {
    HANDLE file =
        CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_RANDOM_ACCESS, nullptr);
    // unique_ptr takes only null as empty and would pass INVALID_HANDLE_VALUE to CloseHandle.
    return WordDicFile(file == INVALID_HANDLE_VALUE ? nullptr : file);
}
