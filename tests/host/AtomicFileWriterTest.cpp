// Writing a file whole or not at all: the old file stays until the new one is complete, and
// every failure leaves it untouched with no temporary file beside it.
#include "tools/host/AtomicFileWriter.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/host/TemporaryFolder.h"

namespace {

using host::AtomicFileWriter;

// A missing file also reads as an empty string, so the test that expects "" checks the names in
// the folder as well.
std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The temporary stream closes at the end of the statement, so the bytes are in the file when the
// next line runs.
void Put(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Files larger than limit bytes cannot be written while the object lives (write fails with
// EFBIG instead of raising SIGXFSZ).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        // The signal is ignored before the limit drops, because SIGXFSZ ends the process by
        // default.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit lowered = m_previous;
        // Just the soft limit is lowered; the hard one stays, so the destructor can raise the soft
        // limit again without privileges.
        lowered.rlim_cur = limit;
        m_set = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    // False when setrlimit refused; the tests check it, since without the limit their writes would
    // go through.
    bool IsSet() const { return m_set; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
    bool m_set = false;
};

class AtomicFileWriterTest : public ::testing::Test {
protected:
    // The folder is made with the member, before SetUp, which checks the result.
    void SetUp() override { ASSERT_TRUE(m_folder.IsMade()) << m_folder.Error(); }

    std::filesystem::path Path(const char* name) const { return m_folder.Path() / name; }
    // Names in the folder, to show that no temporary file is left.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path())) {
            names.push_back(entry.path().filename().string());
        }
        // Directory order is not defined; sorting lets the names be compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    host::TemporaryFolder m_folder{"nerika-host-test"};
};

TEST_F(AtomicFileWriterTest, WritesANewFileAndReplacesAnOldOne) {
    std::string error;
    ASSERT_TRUE(host::WriteFileAtomically(Path("a.bin"), {"first ", "second"}, error)) << error;
    EXPECT_EQ(Read(Path("a.bin")), "first second");
    ASSERT_TRUE(host::WriteFileAtomically(Path("a.bin"), {"new"}, error)) << error;
    EXPECT_EQ(Read(Path("a.bin")), "new");
    // No parts at all still replaces the file, with an empty one.
    ASSERT_TRUE(host::WriteFileAtomically(Path("a.bin"), {}, error)) << error;
    EXPECT_EQ(Read(Path("a.bin")), "");
    EXPECT_EQ(Names(), std::vector<std::string>{"a.bin"});
}

TEST_F(AtomicFileWriterTest, TheOldFileStaysUntilTheCommit) {
    Put(Path("a.bin"), "old");
    AtomicFileWriter writer(Path("a.bin"));
    ASSERT_TRUE(writer.Write("new"));
    // Finish completes the temporary but leaves the target alone; the rename waits for Commit.
    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(Read(Path("a.bin")), "old");
    EXPECT_EQ(Read(writer.TemporaryPath()), "new");
    EXPECT_EQ(writer.TemporaryPath().parent_path(), m_folder.Path()) << "a rename across folders is not atomic";
    ASSERT_TRUE(writer.Commit()) << writer.Error();
    EXPECT_EQ(Read(Path("a.bin")), "new");
    EXPECT_EQ(Names(), std::vector<std::string>{"a.bin"});
}

TEST_F(AtomicFileWriterTest, AWriterNotCommittedLeavesTheOldFile) {
    Put(Path("a.bin"), "old");
    {
        AtomicFileWriter writer(Path("a.bin"));
        // Leaving the block destroys the writer without a commit, and that removes the temporary.
        ASSERT_TRUE(writer.Write("half of it"));
    }
    EXPECT_EQ(Read(Path("a.bin")), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"a.bin"});
}

TEST_F(AtomicFileWriterTest, AFailedWriteLeavesTheOldFile) {
    Put(Path("a.bin"), "old");
    AtomicFileWriter writer(Path("a.bin"));
    {
        FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.IsSet());
        // 5000 bytes against a limit of 1000: the write cannot complete. The block ends the limit
        // before the checks that follow.
        EXPECT_FALSE(writer.Write(std::string(5000, 'x')));
    }
    EXPECT_NE(writer.Error().find("cannot write " + writer.TemporaryPath().string()), std::string::npos)
        << writer.Error();
    // The limit is lifted by now, so the refusal comes from the failure the writer remembers.
    EXPECT_FALSE(writer.Write("more")) << "a writer that failed stays failed";
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(Read(Path("a.bin")), "old");
    // The writer still lives here, so the failure itself removed the temporary, not the
    // destructor.
    EXPECT_EQ(Names(), std::vector<std::string>{"a.bin"});
}

TEST_F(AtomicFileWriterTest, AMissingFolderFailsWithAReason) {
    std::string error;
    EXPECT_FALSE(host::WriteFileAtomically(Path("absent") / "a.bin", {"bytes"}, error));
    // A result of 0 from rfind at position 0 means that the message starts with this text, which
    // names the temporary and not the target.
    EXPECT_EQ(error.rfind("cannot write " + (Path("absent") / "a.bin.tmp").string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST_F(AtomicFileWriterTest, AFailedRenameLeavesTheTargetAndNoTemporary) {
    // A folder with something in it cannot be replaced by a file.
    std::filesystem::create_directories(Path("a.bin") / "inside");
    AtomicFileWriter writer(Path("a.bin"));
    ASSERT_TRUE(writer.Write("new"));
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(writer.Error().rfind("cannot rename ", 0), 0u) << writer.Error();
    EXPECT_TRUE(std::filesystem::is_directory(Path("a.bin") / "inside"));
    EXPECT_EQ(Names(), std::vector<std::string>{"a.bin"});
}

TEST_F(AtomicFileWriterTest, FilesThatBelongTogetherAreAllFinishedBeforeAnyIsCommitted) {
    Put(Path("font.bin"), "old bitmaps");
    Put(Path("font.hbf"), "old header");
    {
        AtomicFileWriter bitmaps(Path("font.bin"));
        AtomicFileWriter header(Path("font.hbf"));
        FileSizeLimit limit(8);
        ASSERT_TRUE(limit.IsSet());
        // The limit of 8 bytes lets "bitmaps" (7) through and stops "new header" (10). The &&
        // chain ends at the first false, and both Finish calls stand before the first Commit, so
        // no file is renamed.
        const bool written = bitmaps.Write("bitmaps") && header.Write("new header") && bitmaps.Finish() &&
                             header.Finish() && bitmaps.Commit() && header.Commit();
        EXPECT_FALSE(written);
        EXPECT_TRUE(bitmaps.Error().empty()) << bitmaps.Error();
        EXPECT_FALSE(header.Error().empty());
    }
    // The header did not fit, so the complete bitmaps were not put in place either.
    EXPECT_EQ(Read(Path("font.bin")), "old bitmaps");
    EXPECT_EQ(Read(Path("font.hbf")), "old header");
    EXPECT_EQ(Names(), (std::vector<std::string>{"font.bin", "font.hbf"}));
}

TEST_F(AtomicFileWriterTest, TheNewFileHasTheUsualPermissions) {
    // The umask belongs to the process, so it is set to a known value and put back before an
    // assertion can leave the test.
    const mode_t mask = umask(022);
    std::string error;
    const bool written = host::WriteFileAtomically(Path("a.bin"), {"x"}, error);
    umask(mask);
    ASSERT_TRUE(written) << error;
    struct stat info {};
    ASSERT_EQ(stat(Path("a.bin").c_str(), &info), 0);
    // 0666 without the bits of 022 is 0644; masking with 0777 drops the file type from st_mode.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

}  // namespace
