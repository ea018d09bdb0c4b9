#pragma once
// A fresh folder "<prefix>-XXXXXX" in the host's temporary folder (TMPDIR, else /tmp), removed
// with everything in it when the object goes, unless kept.
#include <filesystem>
#include <string>
#include <string_view>

namespace host {

class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string_view prefix = "nerika");
    ~TemporaryFolder();
    TemporaryFolder(TemporaryFolder&& other) noexcept;
    TemporaryFolder& operator=(TemporaryFolder&& other) noexcept;
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    bool IsMade() const { return !m_path.empty(); }
    // Empty when the folder could not be made.
    const std::filesystem::path& Path() const { return m_path; }
    // Why it could not be made, or could not be removed.
    const std::string& Error() const { return m_error; }

    // Leaves the folder on disk when the object goes (to look into after a failure).
    void Keep() { m_kept = true; }
    // Removes the folder and its contents now, kept or not; false (with Error) when some of it
    // stays.
    bool Remove();

private:
    std::filesystem::path m_path;
    std::string m_error;
    bool m_kept = false;
};

}  // namespace host
