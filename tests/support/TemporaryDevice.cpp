/*
 * Gives a test its own device root by making a temporary folder and pointing the process-wide
 * device layer at it. Since that setting is shared, the object made last decides the root.
 */
#include "tests/support/TemporaryDevice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/system/System.h"

TemporaryDevice::TemporaryDevice() : m_base("nerika-test"), m_root(m_base.Path() / "device") {
    if (!m_base.IsMade()) {
        ADD_FAILURE() << m_base.Error();
    }
    wce::device::SetRoot(m_root);
    wce::device::UnmountStorageCards();
}

// Cards are unmounted before the members go, while the folders they may be mounted from still
// exist.
TemporaryDevice::~TemporaryDevice() {
    wce::device::UnmountStorageCards();
}

std::filesystem::path TemporaryDevice::HostFolder(const std::string& name) const {
    std::filesystem::path folder = m_base.Path() / name;
    std::filesystem::create_directories(folder);
    return folder;
}

std::filesystem::path TemporaryDevice::Write(const std::string& relativePath, const std::string& bytes) const {
    const std::filesystem::path path = m_root / relativePath;
    WriteHostFile(path, bytes);
    return path;
}

void TemporaryDevice::WriteHostFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing first flushes the data, so the check below also catches a write that fails only
    // then.
    file.close();
    EXPECT_TRUE(file.good()) << "cannot write " << path;
    wce::device::WaitForHostChanges();  // so that a file the layer opened before is read afresh
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string TemporaryDevice::ReadHostFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
