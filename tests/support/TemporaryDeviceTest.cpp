/*
 * Passes each call on to the fixture's own TemporaryDevice; as GoogleTest makes a new fixture
 * object for each test, no test sees another's files.
 */
#include "tests/support/TemporaryDeviceTest.h"

const std::filesystem::path& TemporaryDeviceTest::Root() const {
    return m_device.Root();
}

std::filesystem::path TemporaryDeviceTest::HostFolder(const std::string& name) const {
    return m_device.HostFolder(name);
}

void TemporaryDeviceTest::WriteHostFile(const std::filesystem::path& path, const std::string& bytes) {
    TemporaryDevice::WriteHostFile(path, bytes);
}

std::string TemporaryDeviceTest::ReadHostFile(const std::filesystem::path& path) {
    return TemporaryDevice::ReadHostFile(path);
}
