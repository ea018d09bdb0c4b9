#pragma once
// A test fixture on a TemporaryDevice, for suites whose tests work on the device root directly.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TemporaryDevice.h"

class TemporaryDeviceTest : public ::testing::Test {
protected:
    const std::filesystem::path& Root() const;
    std::filesystem::path HostFolder(const std::string& name) const;
    static void WriteHostFile(const std::filesystem::path& path, const std::string& bytes);
    static std::string ReadHostFile(const std::filesystem::path& path);

private:
    TemporaryDevice m_device;
};
