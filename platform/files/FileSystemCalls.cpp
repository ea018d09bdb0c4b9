// Folders, deleting, moving and attributes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/base/WideString.h"
#include "platform/files/DevicePath.h"
#include "platform/files/FileIdentity.h"
#include "platform/files/FileSearch.h"
#include "platform/files/Files.h"
#include "platform/files/HostError.h"
#include "platform/files/MappedFile.h"
#include "platform/files/OpenFileTable.h"
#include "platform/files/ResolutionCache.h"
#include "platform/system/System.h"

namespace wce {
namespace {

// The file is looked up by the identity in its stat data, not by path, so another spelling of the
// name finds the same open file.
bool IsOpenHere(const struct stat& info) {
    OpenFileTable& table = OpenFileTable::Instance();
    std::lock_guard guard(table.Lock());
    return table.IsOpen(FileIdOf(info));
}

// Copies a file whose target lies on another host file system (a card), then removes it.
BOOL CopyAcross(const std::string& from, const std::string& to) {
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return FailFromErrno();
    }
    struct stat info {};
    fstat(in, &info);
    // O_EXCL makes the open fail if the target has appeared meanwhile. It also means that the
    // unlink on failure below can only remove a file this call created.
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 0777);
    if (out < 0) {
        // errno is saved first because close may overwrite it.
        int error = errno;
        close(in);
        return Fail(ErrorFromErrno(error));
    }
    char buffer[65536];
    ssize_t got = 0;
    bool ok = true;
    // A file of 150000 bytes is read as 65536, 65536 and 18928 bytes, then 0 ends the loop; a
    // negative count ends it as an error.
    while (ok && (got = read(in, buffer, sizeof buffer)) > 0) {
        ok = write(out, buffer, static_cast<std::size_t>(got)) == got;
    }
    // fsync comes before the source is removed, so the data has been flushed to the target's
    // storage while the source still exists.
    ok = ok && got == 0 && fsync(out) == 0;
    int error = errno;
    close(in);
    close(out);
    if (!ok) {
        unlink(to.c_str());
        return Fail(ErrorFromErrno(error));
    }
    unlink(from.c_str());
    return TRUE;
}

// The folder's entry for a renamed file reaches the storage.
bool SyncFolderOf(const std::string& host) {
    std::size_t slash = host.find_last_of('/');
    // The slash is kept so that a file directly under "/" yields "/" and not an empty path.
    std::string folder = slash == std::string::npos ? std::string(".") : host.substr(0, slash + 1);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool synced = fsync(fd) == 0;
    // MoveFileEx turns errno into the last error after this returns, so the value from fsync must
    // outlive close.
    int error = errno;
    close(fd);
    errno = error;
    return synced;
}

// Names under the root may have changed: remembered resolutions go (the last error stays).
BOOL AfterChange(BOOL result) {
    ResolutionCache::Instance().Clear();
    return result;
}

}  // namespace

BOOL CreateDirectory(LPCWSTR path, void* /*security*/) {
    ResolvedPath resolved;
    if (!ResolveDevicePath(path, resolved)) {
        return FALSE;
    }
    if (resolved.exists) {
        return Fail(ERROR_ALREADY_EXISTS);
    }
    if (!resolved.parentExists) {
        return Fail(ERROR_PATH_NOT_FOUND);
    }
    // Only the last component is made. The mode 0777 is narrowed by the process umask.
    return AfterChange(mkdir(resolved.host.c_str(), 0777) == 0 ? TRUE : FailFromErrno());
}

BOOL RemoveDirectory(LPCWSTR path) {
    ResolvedPath resolved;
    if (!ResolveDevicePath(path, resolved)) {
        return FALSE;
    }
    if (!resolved.exists) {
        return Fail(resolved.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    }
    if (resolved.isVolumeRoot || !S_ISDIR(resolved.info.st_mode)) {
        return Fail(resolved.isVolumeRoot ? ERROR_ACCESS_DENIED : ERROR_DIRECTORY);
    }
    // rmdir itself refuses a folder that still has entries, which reaches the caller as
    // ERROR_DIR_NOT_EMPTY.
    return AfterChange(rmdir(resolved.host.c_str()) == 0 ? TRUE : FailFromErrno());
}

BOOL DeleteFile(LPCWSTR path) {
    ResolvedPath resolved;
    if (!ResolveDevicePath(path, resolved)) {
        return FALSE;
    }
    if (!resolved.exists) {
        return Fail(resolved.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    }
    // unlink looks at the permissions of the folder, not of the file, so a read-only file has to
    // be refused here.
    if (S_ISDIR(resolved.info.st_mode) || (resolved.info.st_mode & S_IWUSR) == 0) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (IsOpenHere(resolved.info)) {
        return Fail(ERROR_SHARING_VIOLATION);
    }
    // A mapping left in the cache would keep the deleted file's storage in use.
    MappingCache::Instance().Forget(FileIdOf(resolved.info));
    return AfterChange(unlink(resolved.host.c_str()) == 0 ? TRUE : FailFromErrno());
}

BOOL MoveFile(LPCWSTR existing, LPCWSTR target) {
    // Without flags an existing target is refused, unless it is the source itself.
    return MoveFileEx(existing, target, 0);
}

BOOL MoveFileEx(LPCWSTR existing, LPCWSTR target, DWORD flags) {
    ResolvedPath from;
    ResolvedPath to;
    if (!ResolveDevicePath(existing, from) || !ResolveDevicePath(target, to)) {
        return FALSE;
    }
    if (!from.exists) {
        return Fail(from.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    }
    // Neither the device root nor a card can be moved or be a target.
    if (from.isVolumeRoot || to.isVolumeRoot) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    // Renaming a file to another case of its own name is allowed; any other existing target only
    // when it is a file the caller asked to replace.
    bool sameFile = to.exists && FileIdOf(to.info) == FileIdOf(from.info);
    bool replaces = to.exists && !sameFile;
    if (replaces && (flags & MOVEFILE_REPLACE_EXISTING) == 0) {
        return Fail(ERROR_ALREADY_EXISTS);
    }
    if (replaces && (S_ISDIR(from.info.st_mode) || S_ISDIR(to.info.st_mode) || (to.info.st_mode & S_IWUSR) == 0)) {
        return Fail(ERROR_ACCESS_DENIED);  // checked here: root ignores permissions
    }
    if (!to.exists && !to.parentExists) {
        return Fail(ERROR_PATH_NOT_FOUND);
    }
    if (!S_ISDIR(from.info.st_mode) && IsOpenHere(from.info)) {
        return Fail(ERROR_SHARING_VIOLATION);
    }
    if (replaces && IsOpenHere(to.info)) {
        return Fail(ERROR_SHARING_VIOLATION);
    }
    std::string targetHost = to.host;
    if (sameFile) {
        // Keep the new spelling of the last component.
        std::size_t slash = to.host.find_last_of('/');
        // If to.host ends in "a.txt" and the caller asked for "A.TXT", only the part after the
        // slash is exchanged; the folder stays as resolved.
        targetHost = to.host.substr(0, slash + 1) + ToUtf8(LastComponent(target));
    }
    if (std::rename(from.host.c_str(), targetHost.c_str()) == 0) {
        if (replaces) {
            // to.info was taken before the rename and still identifies the replaced file; the path
            // now leads to the moved one.
            MappingCache::Instance().Forget(FileIdOf(to.info));
        }
        if ((flags & MOVEFILE_WRITE_THROUGH) != 0 && !SyncFolderOf(targetHost)) {
            // The rename has already taken effect here; FALSE reports that its folder could not be
            // synced.
            return AfterChange(FailFromErrno());
        }
        return AfterChange(TRUE);
    }
    // Copying could not replace the target either, since CopyAcross opens it with O_EXCL.
    if (errno == EXDEV && replaces) {
        return AfterChange(Fail(ERROR_NOT_SAME_DEVICE));
    }
    if (errno == EXDEV && !S_ISDIR(from.info.st_mode)) {
        return AfterChange(CopyAcross(from.host, targetHost));
    }
    // A folder that would cross file systems also ends here: EXDEV has no case in ErrorFromErrno
    // and becomes ERROR_GEN_FAILURE.
    return AfterChange(FailFromErrno());
}

DWORD GetFileAttributes(LPCWSTR path) {
    ResolvedPath resolved;
    if (!ResolveDevicePath(path, resolved)) {
        return INVALID_FILE_ATTRIBUTES;
    }
    if (!resolved.exists) {
        Fail(resolved.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = AttributesOf(resolved.info);
    // Only volumes other than the device root get the flag, in line with what AddCards puts in a
    // listing.
    if (resolved.isVolumeRoot && resolved.host != device::Root().string()) {
        attributes |= FILE_ATTRIBUTE_TEMPORARY;  // how the device marks a storage card
    }
    return attributes;
}

BOOL SetFileAttributes(LPCWSTR path, DWORD attributes) {
    ResolvedPath resolved;
    if (!ResolveDevicePath(path, resolved)) {
        return FALSE;
    }
    if (!resolved.exists) {
        return Fail(resolved.parentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    }
    mode_t mode = resolved.info.st_mode & 07777;
    // Write permission returns to the owner, and to the group only if it may read: 0444 becomes
    // 0664, 0400 becomes 0600. Setting read-only clears all three write bits, so 0644 becomes
    // 0444.
    mode_t writable = S_IWUSR | ((mode & S_IRGRP) != 0 ? S_IWGRP : 0);
    mode = (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? (mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH))
                                                       : (mode | writable);
    return chmod(resolved.host.c_str(), mode) == 0 ? TRUE : FailFromErrno();
}

}  // namespace wce
