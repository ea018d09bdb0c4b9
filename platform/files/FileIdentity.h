#pragma once
// What tells one host file from another, and one version of it from the next.
#include <sys/stat.h>

namespace wce {

// The file itself, whatever its contents: share modes are kept per file.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};

// The file as it is now: a mapping made of it is still good while these stay the same.
struct FileVersion {
    FileId id;
    off_t size = 0;
    long modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
    bool operator==(const FileVersion&) const = default;
};

FileId FileIdOf(const struct stat& info);
FileVersion FileVersionOf(const struct stat& info);

}  // namespace wce
