#pragma once
// Every picture the program module holds, by bitmap number, and where it goes.
#include <filesystem>
#include <iosfwd>

// Writes bitmap-<number>.png for each picture into folder; 0 on success, 1 with a message on err.
int WritePictures(const std::filesystem::path& folder, std::ostream& err);
