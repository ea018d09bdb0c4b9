#pragma once
// A file written whole or not at all: the bytes go to "<target>.tmp" in the target's folder;
// Commit flushes that file to disk, renames it over the target and flushes the folder, so a
// reader (or a crash) sees the old file or the complete new one. A writer that is not committed
// removes its temporary file, and any failure leaves the old file as it was.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "tools/host/UniqueFd.h"

namespace host {

class AtomicFileWriter {
public:
    // Creates (or empties) the temporary file; a failure shows in the first Write or Commit.
    explicit AtomicFileWriter(std::filesystem::path target);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Write(std::string_view bytes);
    // Flushes and closes the temporary file: what Commit will put in place is then on disk.
    // Writers of files that belong together finish them all before committing any.
    bool Finish();
    // Finishes if not done yet, then renames over the target and flushes the folder. True when
    // the new file is in place.
    bool Commit();

    const std::filesystem::path& Target() const { return m_target; }
    const std::filesystem::path& TemporaryPath() const { return m_temporary; }
    // Why the last call failed: "cannot write <path>: <reason>" and the like.
    const std::string& Error() const { return m_error; }

private:
    bool Fail(const char* what, const std::filesystem::path& path, int error);
    void RemoveTemporary();

    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    UniqueFd m_file;
    int m_openError = 0;
    bool m_temporaryExists = false;
    bool m_failed = false;
    bool m_finished = false;
    bool m_committed = false;
    std::string m_error;
};

// The pieces, one after another, written to path through an AtomicFileWriter. False with the
// reason in error.
bool WriteFileAtomically(const std::filesystem::path& path, std::initializer_list<std::string_view> pieces,
                         std::string& error);

}  // namespace host
