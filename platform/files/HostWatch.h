#pragma once
// What the host changes under the files the layer remembers, learnt from inotify, so that opening
// a remembered file again needs no system call to know it still holds.
//
// A thread of its own blocks on the inotify descriptor and counts the changes that matter in
// Generation(); an open compares that count with the one its remembered answer was checked at.
// Watched are the folders from the device root down to each remembered file (for the names on
// that way, compared regardless of case, so that a new twin of another case counts too) and the
// file itself (for writes and attribute changes through any of its names). A change is counted
// once the thread has read its event, normally microseconds after the host call that made it;
// device::WaitForHostChanges() handles every event queued before it, for callers that must see a
// change they just made outside the layer. A lost event (the kernel's queue overflowed) drops
// every watch and counts as a change of everything.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/files/FileIdentity.h"

struct inotify_event;

namespace wce {

class HostWatch {
public:
    static HostWatch& Instance();
    HostWatch(const HostWatch&) = delete;
    HostWatch& operator=(const HostWatch&) = delete;

    // Counts the changes seen so far. What was checked on the host while this had one value
    // still holds while it keeps it.
    std::uint64_t Generation() const { return m_generation.load(std::memory_order_acquire); }

    // Watches the folders from root down to the one holding host (host lies under root) and the
    // file itself, identified by id. False when a watch cannot be added (no inotify, the watch
    // limit reached): the caller then checks the file on each open.
    bool Watch(std::string_view root, std::string_view host, const FileId& id);

    // Handles every event queued so far: a change made on the host before the call is counted
    // when it returns.
    void Drain();

    // A path is watched once it has been opened this many times. A watch costs a few system calls
    // to set up and, when the process ends with watches in place, the kernel waits for a grace
    // period (milliseconds) before the process is gone; it pays off only for files opened over
    // and over, as a dictionary by every search. Tests set 1.
    std::size_t OpensBeforeWatching() const { return m_opensBeforeWatching.load(std::memory_order_relaxed); }
    void SetOpensBeforeWatching(std::size_t opens);

    // For tests. While the returned lock is held no event is handled, so the kernel's queue fills.
    std::unique_lock<std::mutex> HoldEvents();
    // For tests: at most this many watches (as if the host's limit were reached beyond).
    void SetWatchLimit(std::size_t limit);

private:
    struct Child {
        std::u16string folded;  // the name in the folder, case folded
        std::string host;       // the host path it leads to
    };
    struct Folder {
        std::string host;
        std::vector<Child> children;
    };

    HostWatch();
    friend struct HostWatchExit;
    void DropAllWatchesAtExit();
    static void* RunThread(void* watch);
    bool StartThread();
    int AddWatch(const std::string& host, std::uint32_t mask);
    bool WatchFolder(const std::string& folder, std::string_view name, const std::string& child);
    bool WatchFile(const std::string& host, const FileId& id);
    bool Handle(const inotify_event& event);
    bool HandleFolderEvent(int wd, Folder& folder, const inotify_event& event);
    void Forget(int wd);
    void DropAllWatches();

    std::atomic<int> m_fd{-1};  // made with the first watch
    std::atomic<std::uint64_t> m_generation{1};
    std::atomic<std::size_t> m_opensBeforeWatching{8};
    std::mutex m_eventLock;  // one reader of the descriptor at a time; taken before m_tableLock
    std::mutex m_tableLock;
    bool m_threadStarted = false;
    bool m_threadFailed = false;
    std::size_t m_watchLimit = SIZE_MAX;
    std::unordered_map<int, Folder> m_folders;
    std::unordered_map<std::string, int> m_folderByHost;
    std::unordered_map<int, FileId> m_files;
    alignas(8) char m_events[16 * 1024];  // read under m_eventLock
};

}  // namespace wce
