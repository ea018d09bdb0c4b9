// Temporary folders: fresh, and gone with everything in them unless kept.
#include "tools/host/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace {

using host::TemporaryFolder;

// The nested file makes removal work through subfolders, and the top-level one puts a plain file
// beside them. Each stream is a temporary that closes at the end of its statement, so both files
// are written out before this returns.
void Fill(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "a" / "b");
    std::ofstream(folder / "a" / "b" / "file") << "bytes";
    std::ofstream(folder / "top") << "bytes";
}

// Two objects share a prefix and are alive together, so the name needs a part of its own after
// "nerika-host-test-". Comparing rfind(prefix, 0) with 0 is a starts-with check.
TEST(TemporaryFolder, IsAFreshEmptyFolderNamedByItsPrefix) {
    TemporaryFolder first("nerika-host-test");
    TemporaryFolder second("nerika-host-test");
    ASSERT_TRUE(first.IsMade()) << first.Error();
    ASSERT_TRUE(second.IsMade()) << second.Error();
    EXPECT_NE(first.Path(), second.Path());
    EXPECT_TRUE(std::filesystem::is_directory(first.Path()));
    EXPECT_TRUE(std::filesystem::is_empty(first.Path()));
    EXPECT_EQ(first.Path().parent_path(), std::filesystem::temp_directory_path());
    EXPECT_EQ(first.Path().filename().string().rfind("nerika-host-test-", 0), 0u) << first.Path();
}

TEST(TemporaryFolder, IsRemovedWithItsContents) {
    std::filesystem::path path;
    {
        TemporaryFolder folder("nerika-host-test");
        ASSERT_TRUE(folder.IsMade()) << folder.Error();
        // Copied out because the object is gone by the time the path is checked.
        path = folder.Path();
        Fill(path);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(TemporaryFolder, AKeptFolderStays) {
    std::filesystem::path path;
    {
        TemporaryFolder folder("nerika-host-test");
        path = folder.Path();
        Fill(path);
        folder.Keep();
    }
    EXPECT_TRUE(std::filesystem::exists(path / "a" / "b" / "file"));
    // Keep() left the folder behind, so the test has to delete it itself.
    std::filesystem::remove_all(path);
}

TEST(TemporaryFolder, RemoveNowAndMovesHandOverTheFolder) {
    // The optional starts empty and outlives the inner block, so the folder's first owner can be
    // destroyed while the second still holds it.
    std::optional<TemporaryFolder> moved;
    std::filesystem::path path;
    {
        TemporaryFolder folder("nerika-host-test");
        path = folder.Path();
        moved.emplace(std::move(folder));
    }
    EXPECT_TRUE(std::filesystem::is_directory(path)) << "the moved-from object does not remove it";
    EXPECT_EQ(moved->Path(), path);
    Fill(path);
    EXPECT_TRUE(moved->Remove()) << moved->Error();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(moved->IsMade());

    TemporaryFolder target("nerika-host-test");
    const std::filesystem::path replaced = target.Path();
    TemporaryFolder source("nerika-host-test");
    target = std::move(source);
    EXPECT_FALSE(std::filesystem::exists(replaced)) << "the folder it held before is removed";
    EXPECT_TRUE(std::filesystem::is_directory(target.Path()));
}

TEST(TemporaryFolder, NoTemporaryFolderToMakeItInIsReported) {
    const char* previous = std::getenv("TMPDIR");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("TMPDIR", "/nonexistent/nerika", 1);
    TemporaryFolder folder("nerika-host-test");
    // Restored before the checks so that later tests find the usual folder. A variable that was
    // unset is unset again, since an empty TMPDIR is not the same as none.
    previous != nullptr ? setenv("TMPDIR", saved.c_str(), 1) : unsetenv("TMPDIR");
    EXPECT_FALSE(folder.IsMade());
    EXPECT_TRUE(folder.Path().empty());
    EXPECT_FALSE(folder.Error().empty());
}

}  // namespace
