/*
 * Writes the bytes to path with ".tmp" appended, closes that file and only then renames it over
 * path. Either failure removes the temporary and reports the reason.
 */
#include "tools/nerika-mkkanji/AtomicFile.h"

#include <fstream>
#include <system_error>

bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer and can itself fail, so the stream is tested afterwards; a
        // file that did not open fails the same test.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, path, renameError);
    if (renameError) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        error = "cannot rename " + temporary.string() + " to " + path.string() + ": " + renameError.message();
        return false;
    }
    return true;
}
