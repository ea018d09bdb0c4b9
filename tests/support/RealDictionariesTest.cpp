/*
 * Points the device layer at the real data's root, then loads the resources, settings and
 * dictionary list from SetUp, and empties the global list again in TearDown.
 */
#include "tests/support/RealDictionariesTest.h"

#include <cstdlib>

#include "core/Settings.h"
#include "platform/Windows.h"
#include "resources/NerikaResources.h"
#include "words/DicList.h"

void RealDictionariesTest::SetUp() {
    const char* root = std::getenv("NERIKA_REAL_DEVICE");
    if (root == nullptr || *root == 0) {
        GTEST_SKIP() << "NERIKA_REAL_DEVICE is not set (run scripts/build-data and point it at the device root)";
    }
    wce::device::SetRoot(root);
    LoadNerikaResources();
    LoadSettings();
    if (!LoadDicList()) {
        GTEST_SKIP() << "no word dictionaries installed in " << root << " (run scripts/build-data)";
    }
}

// Runs after a skipped SetUp too, when the list may never have been loaded.
void RealDictionariesTest::TearDown() {
    g_dicList.Clear();
}
