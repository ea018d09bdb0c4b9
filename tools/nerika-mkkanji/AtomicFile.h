#pragma once
// Writes a whole file under a temporary name beside it and renames it into place, so a reader
// never sees a half-written file and a failed run leaves the old one.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// False (with a reason in error) when the file cannot be written; the temporary is removed.
bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error);
