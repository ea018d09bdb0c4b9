/*
 * Holds at most one read-only file handle and closes it when the object dies or opens another
 * path. Open closes the old file first, so a failed Open leaves none open.
 */
#include "core/CFileHandle.h"

#include "core/PathText.h"
#include "core/SearchFolders.h"
#include "platform/Windows.h"

using namespace wce;

CFileHandle::~CFileHandle() {
    OutputDebugString(u"~CFileHandle()\n");
    Close();
}

bool CFileHandle::Open(const WCHAR* path) {
    Close();
    HANDLE file =
        CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFile signals failure with this value, not null; storing it would make IsOpen return
    // true.
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    m_handle = file;
    return true;
}

bool CFileHandle::OpenInFolders(const WCHAR* fileName, const SearchFolders& folders) {
    // Folders lie back to back, zero-terminated, and an empty one ends the list.
    for (const WCHAR* folder = folders.buffer; *folder != 0; folder += wcslen(folder) + 1) {
        WCHAR path[MAX_PATH];
        JoinPath(path, MAX_PATH, folder, fileName);
        if (Open(path)) {
            return true;
        }
    }
    return false;
}

bool CFileHandle::IsOpen() const {
    return m_handle != nullptr;
}

void CFileHandle::Close() {
    if (m_handle != nullptr) {
        CloseHandle(m_handle);
        m_handle = nullptr;
    }
}
