#pragma once
// Owner of one file opened for shared reading; closes it on destruction.
#include "platform/base/Types.h"

struct SearchFolders;

class CFileHandle {
public:
    CFileHandle() = default;
    ~CFileHandle();
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;

    bool Open(const wce::WCHAR* path);
    // Tries folder + "\" + fileName for each folder of the list in order; keeps the first that opens.
    bool OpenInFolders(const wce::WCHAR* fileName, const SearchFolders& folders);
    // The open file, or nullptr when none is open.
    wce::HANDLE GetHandle() const { return m_handle; }
    bool IsOpen() const;
    void Close();

private:
    wce::HANDLE m_handle = nullptr;
};
