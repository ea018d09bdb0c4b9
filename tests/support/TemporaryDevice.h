#pragma once
// A device root in a fresh temporary folder for the life of the object, with no storage cards;
// the folder and everything beside the root is removed afterwards.
#include <filesystem>
#include <string>

#include "tools/host/TemporaryFolder.h"

class TemporaryDevice {
public:
    TemporaryDevice();
    ~TemporaryDevice();
    TemporaryDevice(const TemporaryDevice&) = delete;
    TemporaryDevice& operator=(const TemporaryDevice&) = delete;

    // Not made until something is written under it, as on a fresh device.
    const std::filesystem::path& Root() const { return m_root; }
    // A host folder beside the device root (for storage cards and other roots), made on demand.
    std::filesystem::path HostFolder(const std::string& name) const;
    // relativePath uses "/" ("Fonts/test.hbf"); folders are made as needed.
    std::filesystem::path Write(const std::string& relativePath, const std::string& bytes) const;

    // Written on the host, outside the layer, and waited for until the layer has seen the change.
    static void WriteHostFile(const std::filesystem::path& path, const std::string& bytes);
    static std::string ReadHostFile(const std::filesystem::path& path);

private:
    host::TemporaryFolder m_base;
    std::filesystem::path m_root;
};
