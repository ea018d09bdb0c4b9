/*
 * Copies device, inode, size and modification time out of a stat result, for comparing files and
 * their versions.
 */
#include "platform/files/FileIdentity.h"

namespace wce {

FileId FileIdOf(const struct stat& info) {
    return FileId{info.st_dev, info.st_ino};
}

FileVersion FileVersionOf(const struct stat& info) {
    return FileVersion{FileIdOf(info), info.st_size, static_cast<long>(info.st_mtim.tv_sec),
                       static_cast<long>(info.st_mtim.tv_nsec)};
}

}  // namespace wce
