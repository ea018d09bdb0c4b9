#pragma once
// Tests over the real dictionaries that scripts/build-data installs into the device root named
// by NERIKA_REAL_DEVICE: the device, the string table, the settings and the dictionary set are
// loaded before each test, which is skipped with the reason when the variable is unset or the
// root holds no dictionaries.
#include <gtest/gtest.h>

class RealDictionariesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
