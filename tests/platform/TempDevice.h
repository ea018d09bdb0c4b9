/*
 * Gives each test a unique base folder on the host and points the emulated device at a "device"
 * folder inside it. HostFolder makes siblings of that root, so cards and alternative roots lie
 * outside the device's tree yet vanish with the same base. The read and write helpers use host
 * streams instead of the emulated file calls, which lets a test check one against the other.
 */
#pragma once
// A device root in a fresh temporary folder, with no storage cards, removed afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Windows.h"

class TempDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "nerika-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the string must be writable and is only a usable
        // path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_base = pattern;
        m_root = m_base / "device";
        wce::device::SetRoot(m_root);
        wce::device::UnmountStorageCards();
    }

    void TearDown() override
    {
        // Unmount first, so that no card still refers to a folder being deleted.
        wce::device::UnmountStorageCards();
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(m_base, ignored);
    }

    const std::filesystem::path& Root() const { return m_root; }
    // A host folder beside the device root (for storage cards and other roots).
    std::filesystem::path HostFolder(const std::string& name) const
    {
        std::filesystem::path folder = m_base / name;
        std::filesystem::create_directories(folder);
        return folder;
    }

    static void WriteHostFile(const std::filesystem::path& path, const std::string& bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before the caller goes on. Binary mode keeps line ends as given.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string ReadHostFile(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_base;
    std::filesystem::path m_root;
};
