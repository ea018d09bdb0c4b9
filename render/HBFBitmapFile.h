#pragma once
// One open bitmap file of an HBF font, shared by every code range that names it.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Types.h"

class HBFBitmapFile {
public:
    HBFBitmapFile() = default;
    ~HBFBitmapFile();
    HBFBitmapFile(const HBFBitmapFile&) = delete;
    HBFBitmapFile& operator=(const HBFBitmapFile&) = delete;

    // Opens the file read-only with shared reading and takes its size once.
    bool Open(const std::u16string& resolvedPath);
    // False when the platform failed to close the file.
    bool Close();

    const std::u16string& GetPath() const { return m_path; }
    wce::DWORD GetSize() const { return m_size; }
    wce::HANDLE GetHandle() const { return m_handle; }

private:
    std::u16string m_path;
    wce::HANDLE m_handle = nullptr;
    wce::DWORD m_size = 0;
};

// In order of first use.
using HBFBitmapFileList = std::vector<std::unique_ptr<HBFBitmapFile>>;
