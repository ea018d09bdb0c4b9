/*
 * Checks that bitmaps and menu bars are found by type and number in the program's own module. Each
 * test calls LoadNerikaResources first, because the lookups go through the module handle it
 * returns, the same one GetModuleHandle(nullptr) gives. The tests cover numbers that exist,
 * numbers that belong only to the other type, an unknown number and a repeated load.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Windows.h"
#include "resources/NerikaResources.h"
#include "resources/ResourceIds.h"

using namespace wce;

TEST(ResourceRegistrationTest, TheProgramModuleFindsEveryBitmapAndMenuBarByNumber) {
    HINSTANCE module = LoadNerikaResources();
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(GetModuleHandle(nullptr), module);
    for (UINT id : {108u, 136u, 138u, 161u, 162u, 165u, 166u, 167u, 168u}) {
        const ResourceEntry* entry = FindModuleResource(GetModuleHandle(nullptr), ResourceType::Bitmap, id);
        ASSERT_NE(entry, nullptr) << "bitmap " << id;
        EXPECT_EQ(entry->type, ResourceType::Bitmap);
        EXPECT_EQ(entry->id, id);
        // Stops the test before memcmp could read the 8 signature bytes past the end of a shorter
        // entry.
        ASSERT_GT(entry->size, 8u) << "bitmap " << id;
        EXPECT_EQ(std::memcmp(entry->data, "\x89PNG\r\n\x1a\n", 8), 0) << "bitmap " << id << " is a PNG file";
    }
    for (UINT id : {125u, 134u, 135u, 141u, 160u, 161u}) {
        const ResourceEntry* entry = FindModuleResource(GetModuleHandle(nullptr), ResourceType::MenuBar, id);
        ASSERT_NE(entry, nullptr) << "menu bar " << id;
        EXPECT_EQ(entry->id, id);
        EXPECT_NE(entry->data, nullptr);
    }
}

TEST(ResourceRegistrationTest, TypesKeepTheirOwnNumbersAndUnknownNumbersAreNotFound) {
    HINSTANCE module = LoadNerikaResources();
    // 160 and 161 are both a menu bar and (161) a bitmap: each type finds its own.
    const ResourceEntry* bitmap = FindModuleResource(module, ResourceType::Bitmap, 161);
    const ResourceEntry* bar = FindModuleResource(module, ResourceType::MenuBar, 161);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bitmap->data, bar->data);
    // 160 is among the menu bars above and 108 among the bitmaps, so a lookup that ignored the
    // type would find both.
    EXPECT_EQ(FindModuleResource(module, ResourceType::Bitmap, 160), nullptr);
    EXPECT_EQ(FindModuleResource(module, ResourceType::MenuBar, 108), nullptr);
    // Cleared so that the code read below comes from the lookup of 999, not from the two failed
    // lookups before it.
    SetLastError(0);
    EXPECT_EQ(FindModuleResource(module, ResourceType::Bitmap, 999), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST(ResourceRegistrationTest, LoadingAgainKeepsOneModuleWithTheSameResources) {
    HINSTANCE module = LoadNerikaResources();
    const ResourceEntry* before = FindModuleResource(module, ResourceType::MenuBar, IDR_MAIN_MENUBAR);
    EXPECT_EQ(LoadNerikaResources(), module);
    // Compares addresses, not contents: an entry pointer taken before the second load must still
    // be the one found after it.
    EXPECT_EQ(FindModuleResource(module, ResourceType::MenuBar, IDR_MAIN_MENUBAR), before);
}
