/*
 * Owns one read-only file handle, null while closed. Open closes any earlier file first, and the
 * destructor closes what is left.
 */
#include "render/HBFBitmapFile.h"

#include "platform/files/Files.h"

using namespace wce;

HBFBitmapFile::~HBFBitmapFile() {
    Close();
}

bool HBFBitmapFile::Open(const std::u16string& resolvedPath) {
    Close();
    m_path = resolvedPath;
    HANDLE handle = CreateFile(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_RANDOM_ACCESS, nullptr);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr)
        return false;
    m_handle = handle;
    m_size = GetFileSize(m_handle, nullptr);
    // The failure value is the largest DWORD, so it is replaced by 0 instead of passing for a huge
    // size.
    if (m_size == INVALID_FILE_SIZE)
        m_size = 0;
    return true;
}

bool HBFBitmapFile::Close() {
    if (m_handle == nullptr)
        return true;
    BOOL closed = CloseHandle(m_handle);
    m_handle = nullptr;
    return closed != FALSE;
}
