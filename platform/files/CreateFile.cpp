// CreateFile and the calls on an open file handle.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/base/HandleTable.h"
#include "platform/base/WideString.h"
#include "platform/files/DevicePath.h"
#include "platform/files/FileObject.h"
#include "platform/files/Files.h"
#include "platform/files/HostError.h"
#include "platform/files/HostWatch.h"
#include "platform/files/OpenFileTable.h"
#include "platform/files/ResolutionCache.h"
#include "platform/system/System.h"

namespace wce {
namespace {

bool IsReadOnly(const struct stat& info) {
    return (info.st_mode & S_IWUSR) == 0;
}

HANDLE FailHandle(LONG error) {
    SetLastError(static_cast<DWORD>(error));
    return INVALID_HANDLE_VALUE;
}

// Reads of a file opened for reading only, that nobody may write while it is open, come from a
// mapping. A handle that lets others write reads through the file, since the file may change.
bool MappableRequest(DWORD access, DWORD shareMode, DWORD disposition) {
    return access == GENERIC_READ && (shareMode & FILE_SHARE_WRITE) == 0 &&
           (disposition == OPEN_EXISTING || disposition == OPEN_ALWAYS);
}

bool ServedByMapping(const ResolvedPath& resolved, DWORD access, DWORD shareMode, DWORD disposition) {
    return resolved.exists && S_ISREG(resolved.info.st_mode) && MappableRequest(access, shareMode, disposition);
}

// Caller holds the open-file table's lock.
HANDLE OpenOnMapping(const FileId& id, std::shared_ptr<const MappedFile> mapping, DWORD access, DWORD shareMode) {
    OpenFileTable& table = OpenFileTable::Instance();
    if (table.Conflicts(id, access, shareMode)) {
        return FailHandle(ERROR_SHARING_VIOLATION);
    }
    auto file = std::make_unique<FileObject>(-1, std::move(mapping), access);
    table.Add(id, file.get(), access, shareMode);
    return AddHandle<HANDLE>(std::move(file));
}

// The file a mapped open read, and the mapping it read it through.
struct OpenedMapping {
    FileVersion version;
    std::shared_ptr<const MappedFile> mapping;
};

// Caller holds the open-file table's lock. hostInfo is a stat of host.
HANDLE OpenMapped(const char* host, const struct stat& hostInfo, DWORD access, DWORD shareMode, OpenedMapping& opened) {
    FileVersion version = FileVersionOf(hostInfo);
    std::shared_ptr<const MappedFile> mapping = MappingCache::Instance().Find(version);
    if (!mapping) {
        int fd = open(host, O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return FailHandle(ErrorFromErrno(errno));
        }
        struct stat info {};
        if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            close(fd);
            return FailHandle(ERROR_ACCESS_DENIED);
        }
        version = FileVersionOf(info);  // the file may have been replaced since the stat
        mapping = MappedFile::Map(fd, static_cast<std::uint64_t>(info.st_size));
        int mapError = errno;
        close(fd);  // the mapping keeps the file's pages
        if (!mapping) {
            return FailHandle(ErrorFromErrno(mapError));
        }
        MappingCache::Instance().Add(version, mapping);
    }
    opened = OpenedMapping{version, mapping};
    return OpenOnMapping(version.id, std::move(mapping), access, shareMode);
}

DWORD MappedOpenResult(DWORD disposition) {
    return static_cast<DWORD>(disposition == OPEN_ALWAYS ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
}

// A read-only open of a path whose folders and file the host watch follows, unchanged since it
// was checked: no system call. Otherwise nothing is opened, and the state tells whether the path
// was watched before a change (it is then watched again at once).
ResolutionCache::WatchedState OpenWatched(std::u16string_view path, std::string_view root, DWORD access,
                                          DWORD shareMode, DWORD disposition, HANDLE& file) {
    ResolutionCache::Watched watched;
    ResolutionCache::WatchedState state =
        ResolutionCache::Instance().FindWatched(path, root, HostWatch::Instance().Generation(), watched);
    if (state != ResolutionCache::WatchedState::Held) {
        return state;
    }
    std::lock_guard guard(OpenFileTable::Instance().Lock());
    file = OpenOnMapping(watched.id, std::move(watched.mapping), access, shareMode);
    if (file != INVALID_HANDLE_VALUE) {
        SetLastError(MappedOpenResult(disposition));
    }
    return state;
}

enum class Remembered { Opened, No, WatchNow };

// A read-only open of a path that named a file before: one stat of the remembered host path.
// No when nothing is remembered or it no longer holds; WatchNow when the path has been opened
// often enough to be watched. The caller then resolves the path.
Remembered OpenRemembered(std::u16string_view path, std::string_view root, DWORD access, DWORD shareMode,
                          DWORD disposition, HANDLE& file) {
    ResolutionCache& cache = ResolutionCache::Instance();
    ResolutionCache::HostBuffer host;
    std::size_t opens = 0;
    if (!cache.Find(path, root, host, opens)) {
        return Remembered::No;
    }
    if (opens >= HostWatch::Instance().OpensBeforeWatching()) {
        cache.Forget(path);  // resolved afresh, and watched from then on
        return Remembered::WatchNow;
    }
    struct stat info {};
    if (stat(host, &info) != 0 || !S_ISREG(info.st_mode)) {
        cache.Forget(path);
        return Remembered::No;
    }
    std::lock_guard guard(OpenFileTable::Instance().Lock());
    OpenedMapping opened;
    file = OpenMapped(host, info, access, shareMode, opened);
    if (file == INVALID_HANDLE_VALUE) {
        cache.Forget(path);  // let the full resolution decide, and report
        return Remembered::No;
    }
    SetLastError(MappedOpenResult(disposition));
    return Remembered::Opened;
}

// Taken before a resolution: the generations of the layer's changes and of the host watch's,
// and whether the path is to be watched.
struct ResolutionStart {
    std::uint64_t generation;
    std::uint64_t watchGeneration;
    bool watch;
};

// Remembers the resolution of a path under the root that was just opened through a mapping;
// watched when the host watch can follow its folders and file.
void RememberResolution(LPCWSTR devicePath, std::string_view root, const ResolvedPath& resolved,
                        const OpenedMapping& opened, const ResolutionStart& start) {
    bool underRoot = resolved.host.size() > root.size() && resolved.host.compare(0, root.size(), root) == 0 &&
                     resolved.host[root.size()] == '/';
    if (resolved.onStorageCard || !underRoot) {
        return;
    }
    std::u16string_view path(devicePath, wcslen(devicePath));
    ResolutionCache& cache = ResolutionCache::Instance();
    if (!start.watch || !HostWatch::Instance().Watch(root, resolved.host, opened.version.id)) {
        cache.Remember(path, root, resolved.host, start.generation, nullptr);
        return;
    }
    // Resolved again now that the watch is in place: a change made before it was added goes
    // unreported, so the first answer is kept only if it still holds.
    ResolvedPath again;
    if (!ResolveDevicePath(devicePath, again) || !again.exists || again.host != resolved.host ||
        !S_ISREG(again.info.st_mode) || !(FileVersionOf(again.info) == opened.version)) {
        return;
    }
    ResolutionCache::Watched watched{opened.version.id, opened.mapping, start.watchGeneration};
    cache.Remember(path, root, resolved.host, start.generation, &watched);
}

int OpenFlags(DWORD access) {
    bool reads = (access & GENERIC_READ) != 0;
    bool writes = (access & GENERIC_WRITE) != 0;
    return O_CLOEXEC | (reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY);
}

// Caller holds the open-file table's lock.
HANDLE OpenThroughFile(const ResolvedPath& resolved, DWORD access, DWORD shareMode, DWORD disposition, DWORD flags) {
    OpenFileTable& table = OpenFileTable::Instance();
    bool created = false;
    int fd = -1;
    if (!resolved.exists) {
        fd = open(resolved.host.c_str(), OpenFlags(access) | O_CREAT | O_EXCL, 0666);
        created = fd >= 0;
        if (fd < 0 && errno == EEXIST && disposition == CREATE_NEW) {
            return FailHandle(ERROR_FILE_EXISTS);
        }
    }
    if (fd < 0) {
        fd = open(resolved.host.c_str(), OpenFlags(access));
        if (fd < 0 && errno == EACCES && access == 0) {
            fd = open(resolved.host.c_str(), O_PATH | O_CLOEXEC);  // a handle for size queries only
        }
    }
    if (created) {
        ResolutionCache::Instance().Clear();  // a new name under the root
    }
    if (fd < 0) {
        return FailHandle(ErrorFromErrno(errno));
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(fd);
        return FailHandle(ERROR_ACCESS_DENIED);
    }
    FileId id = FileIdOf(info);
    if (table.Conflicts(id, access, shareMode)) {
        close(fd);
        return FailHandle(ERROR_SHARING_VIOLATION);
    }
    bool truncates = !created && (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING);
    if ((access & GENERIC_WRITE) != 0 || truncates) {
        MappingCache::Instance().Forget(id);
        ResolutionCache::Instance().Clear();
    }
    if (truncates) {
        int truncated = (access & GENERIC_WRITE) != 0 ? ftruncate(fd, 0) : truncate(resolved.host.c_str(), 0);
        if (truncated != 0) {
            int error = errno;
            close(fd);
            return FailHandle(ErrorFromErrno(error));
        }
    }
    if (created && (flags & FILE_ATTRIBUTE_READONLY) != 0) {
        fchmod(fd, info.st_mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH));
    }
    auto object = std::make_unique<FileObject>(fd, nullptr, access);
    table.Add(id, object.get(), access, shareMode);
    HANDLE file = AddHandle<HANDLE>(std::move(object));
    SetLastError(static_cast<DWORD>(!created && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS)
                                        ? ERROR_ALREADY_EXISTS
                                        : ERROR_SUCCESS));
    return file;
}

// The file objects this thread found last, one for each of a few slots: a search seeks and reads
// its two open files dozens of times. One is used again only while no handle has been removed
// from any table since it was found, so a closed handle is never taken for a live one.
struct RecentFile {
    std::uintptr_t value = 0;
    std::uint64_t removals = 0;
    FileObject* object = nullptr;
};
constexpr std::uintptr_t kRecentFiles = 4;
thread_local RecentFile t_recentFiles[kRecentFiles];

// The look-up that found no recent file: kept out of the calls that inline FileOf.
[[gnu::noinline]] FileObject* FindFile(HANDLE file, RecentFile& recent, std::uint64_t removals) {
    FileObject* object = HandleAs<FileObject>(file);
    if (object != nullptr) {
        recent = RecentFile{HandleValueOf(file), removals, object};
    }
    return object;
}

[[gnu::always_inline]] inline FileObject* FileOf(HANDLE file) {
    const std::uintptr_t value = HandleValueOf(file);
    RecentFile& recent = t_recentFiles[HandleTable::IndexOf(value) % kRecentFiles];
    // Counted before the look-up: a removal after it changes the count the next call compares.
    const std::uint64_t removals = HandleTable::Removals();
    if (recent.value == value && recent.removals == removals && recent.object != nullptr) {
        return recent.object;
    }
    return FindFile(file, recent, removals);
}

}  // namespace

HANDLE CreateFile(LPCWSTR path, DWORD access, DWORD shareMode, void* /*security*/, DWORD disposition, DWORD flags,
                  HANDLE /*templateFile*/) {
    if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING ||
        (disposition == TRUNCATE_EXISTING && (access & GENERIC_WRITE) == 0)) {
        return FailHandle(ERROR_INVALID_PARAMETER);
    }
    bool mappable = path != nullptr && MappableRequest(access, shareMode, disposition);
    std::string root;
    bool watch = HostWatch::Instance().OpensBeforeWatching() <= 1;
    if (mappable) {
        std::u16string_view pathText(path, wcslen(path));
        const std::string& currentRoot = device::Root().native();
        HANDLE remembered = INVALID_HANDLE_VALUE;
        ResolutionCache::WatchedState watched =
            OpenWatched(pathText, currentRoot, access, shareMode, disposition, remembered);
        if (watched == ResolutionCache::WatchedState::Held) {
            return remembered;
        }
        Remembered before = watched == ResolutionCache::WatchedState::Stale
                                ? Remembered::WatchNow
                                : OpenRemembered(pathText, currentRoot, access, shareMode, disposition, remembered);
        if (before == Remembered::Opened) {
            return remembered;
        }
        watch = watch || before == Remembered::WatchNow;
        root = currentRoot;
    }
    ResolutionStart start{ResolutionCache::Instance().Generation(), HostWatch::Instance().Generation(), watch};
    ResolvedPath resolved;
    if (!ResolveDevicePath(path, resolved)) {
        return INVALID_HANDLE_VALUE;
    }
    if (resolved.isVolumeRoot || (resolved.exists && S_ISDIR(resolved.info.st_mode))) {
        return FailHandle(ERROR_ACCESS_DENIED);
    }
    if (!resolved.exists && !resolved.parentExists) {
        return FailHandle(ERROR_PATH_NOT_FOUND);
    }
    if (!resolved.exists && (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING)) {
        return FailHandle(ERROR_FILE_NOT_FOUND);
    }
    if (resolved.exists && disposition == CREATE_NEW) {
        return FailHandle(ERROR_FILE_EXISTS);
    }
    bool changes = (access & GENERIC_WRITE) != 0 || disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
    if (resolved.exists && changes && IsReadOnly(resolved.info)) {
        return FailHandle(ERROR_ACCESS_DENIED);  // checked here too: root ignores permissions
    }

    if (ServedByMapping(resolved, access, shareMode, disposition)) {
        OpenedMapping opened;
        HANDLE file = INVALID_HANDLE_VALUE;
        {
            std::lock_guard guard(OpenFileTable::Instance().Lock());
            file = OpenMapped(resolved.host.c_str(), resolved.info, access, shareMode, opened);
        }
        if (file != INVALID_HANDLE_VALUE) {
            RememberResolution(path, root, resolved, opened, start);
            SetLastError(MappedOpenResult(disposition));
        }
        return file;
    }
    std::lock_guard guard(OpenFileTable::Instance().Lock());
    return OpenThroughFile(resolved, access, shareMode, disposition, flags);
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, void* /*overlapped*/) {
    FileObject* object = FileOf(file);
    return object != nullptr ? object->Read(buffer, bytesToRead, bytesRead) : FALSE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, void* /*overlapped*/) {
    FileObject* object = FileOf(file);
    return object != nullptr ? object->Write(buffer, bytesToWrite, bytesWritten) : FALSE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod) {
    FileObject* object = FileOf(file);
    return object != nullptr ? object->Seek(distance, distanceHigh, moveMethod) : INVALID_SET_FILE_POINTER;
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh) {
    FileObject* object = FileOf(file);
    return object != nullptr ? object->Size(sizeHigh) : INVALID_FILE_SIZE;
}

BOOL SetEndOfFile(HANDLE file) {
    FileObject* object = FileOf(file);
    return object != nullptr ? object->SetEnd() : FALSE;
}

BOOL FlushFileBuffers(HANDLE file) {
    FileObject* object = FileOf(file);
    return object != nullptr ? object->Flush() : FALSE;
}

BOOL CloseHandle(HANDLE handle) {
    std::uintptr_t value = HandleValueOf(handle);
    if (!ClosesWithCloseHandle(HandleTable::KindOf(value)) || !HandleTable::Instance().Remove(value)) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    return TRUE;  // the object was freed on leaving the table
}

}  // namespace wce
