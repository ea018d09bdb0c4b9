#include "platform/files/HostWatch.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/base/CaseFold.h"
#include "platform/base/WideString.h"
#include "platform/system/System.h"

namespace wce {
namespace {

// Names made, removed or moved in a folder on the way to a remembered file, and the folder
// itself going away.
constexpr std::uint32_t kFolderEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// The remembered file itself written, truncated, its times or links changed, or moved.
constexpr std::uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t kFolderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT;

std::atomic<HostWatch*> g_instance{nullptr};

std::u16string FoldedName(std::string_view name) {
    return FoldCase(FromUtf8(name));
}

}  // namespace

// Removes the watches when the process ends normally: the kernel then need not wait for a grace
// period while tearing them down with the process.
struct HostWatchExit {
    ~HostWatchExit() {
        if (HostWatch* watch = g_instance.load(std::memory_order_acquire)) {
            watch->DropAllWatchesAtExit();
        }
    }
};

namespace {

HostWatchExit g_exit;

}  // namespace

HostWatch& HostWatch::Instance() {
    static HostWatch* watch = [] {
        auto* made = new HostWatch;  // never destroyed: its thread runs until the process ends
        g_instance.store(made, std::memory_order_release);
        return made;
    }();
    return *watch;
}

HostWatch::HostWatch() = default;

bool HostWatch::Watch(std::string_view root, std::string_view host, const FileId& id) {
    std::lock_guard guard(m_tableLock);
    if (!StartThread()) {
        return false;
    }
    if (host.size() <= root.size() + 1 || host.compare(0, root.size(), root) != 0 || host[root.size()] != '/') {
        return false;
    }
    std::string folder(root);
    for (std::size_t start = root.size() + 1; start < host.size();) {
        std::size_t slash = std::min(host.find('/', start), host.size());
        std::string_view name = host.substr(start, slash - start);
        std::string child(host.substr(0, slash));
        if (!name.empty() && !WatchFolder(folder, name, child)) {
            return false;
        }
        folder = std::move(child);
        start = slash + 1;
    }
    return WatchFile(std::string(host), id);
}

void HostWatch::Drain() {
    int fd = m_fd.load(std::memory_order_acquire);
    if (fd < 0) {
        return;  // nothing was ever watched
    }
    std::lock_guard events(m_eventLock);
    for (;;) {
        ssize_t got = read(fd, m_events, sizeof m_events);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return;  // EAGAIN: nothing more is queued
        }
        bool changed = false;
        {
            std::lock_guard guard(m_tableLock);
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(m_events + at);
                changed = Handle(*event) || changed;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        if (changed) {
            m_generation.fetch_add(1, std::memory_order_release);
        }
    }
}

std::unique_lock<std::mutex> HostWatch::HoldEvents() {
    return std::unique_lock(m_eventLock);
}

void HostWatch::SetOpensBeforeWatching(std::size_t opens) {
    m_opensBeforeWatching.store(opens, std::memory_order_relaxed);
}

void HostWatch::DropAllWatchesAtExit() {
    std::lock_guard guard(m_tableLock);
    DropAllWatches();
    m_threadFailed = true;  // no new watch from here on
    m_generation.fetch_add(1, std::memory_order_release);
}

void HostWatch::SetWatchLimit(std::size_t limit) {
    std::lock_guard guard(m_tableLock);
    m_watchLimit = limit;
}

void* HostWatch::RunThread(void* watch) {
    auto* self = static_cast<HostWatch*>(watch);
    for (;;) {
        pollfd ready{self->m_fd.load(std::memory_order_relaxed), POLLIN, 0};
        if (poll(&ready, 1, -1) < 0 && errno != EINTR) {
            break;
        }
        self->Drain();
    }
    // Nothing tells of changes any more: no remembered answer may be trusted again.
    std::lock_guard guard(self->m_tableLock);
    self->m_threadFailed = true;
    self->m_generation.fetch_add(1, std::memory_order_release);
    return nullptr;
}

// Caller holds m_tableLock. Made when the first file is watched.
bool HostWatch::StartThread() {
    if (m_threadStarted || m_threadFailed) {
        return !m_threadFailed;
    }
    int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        m_threadFailed = true;
        return false;
    }
    m_fd.store(fd, std::memory_order_release);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attributes, 64 * 1024);
    // Signals stay with the threads that expect them.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    pthread_t thread;
    int made = pthread_create(&thread, &attributes, &HostWatch::RunThread, this);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    pthread_attr_destroy(&attributes);
    m_threadStarted = made == 0;
    m_threadFailed = made != 0;
    return m_threadStarted;
}

// Caller holds m_tableLock.
int HostWatch::AddWatch(const std::string& host, std::uint32_t mask) {
    if (m_folders.size() + m_files.size() >= m_watchLimit) {
        return -1;
    }
    return inotify_add_watch(m_fd.load(std::memory_order_relaxed), host.c_str(), mask);
}

// Caller holds m_tableLock. child is the host path of name in folder.
bool HostWatch::WatchFolder(const std::string& folder, std::string_view name, const std::string& child) {
    int wd = -1;
    if (auto known = m_folderByHost.find(folder); known != m_folderByHost.end()) {
        wd = known->second;
    } else {
        wd = AddWatch(folder, kFolderEvents);
        if (wd < 0) {
            return false;
        }
        m_folderByHost[folder] = wd;
    }
    Folder& entry = m_folders[wd];
    if (entry.host.empty()) {
        entry.host = folder;
    }
    bool known =
        std::any_of(entry.children.begin(), entry.children.end(), [&](const Child& c) { return c.host == child; });
    if (!known) {
        entry.children.push_back(Child{FoldedName(name), child});
    }
    return true;
}

// Caller holds m_tableLock.
bool HostWatch::WatchFile(const std::string& host, const FileId& id) {
    bool known = std::any_of(m_files.begin(), m_files.end(), [&](const auto& file) { return file.second == id; });
    if (known) {
        return true;
    }
    int wd = AddWatch(host, kFileEvents);
    if (wd < 0) {
        return false;
    }
    m_files[wd] = id;
    return true;
}

// Caller holds m_tableLock. True when the event may change what a remembered open finds.
bool HostWatch::Handle(const inotify_event& event) {
    if ((event.mask & IN_Q_OVERFLOW) != 0) {
        DropAllWatches();  // events were lost: nothing watched is known any more
        return true;
    }
    if (auto folder = m_folders.find(event.wd); folder != m_folders.end()) {
        return HandleFolderEvent(event.wd, folder->second, event);
    }
    if (m_files.count(event.wd) != 0) {
        if ((event.mask & IN_IGNORED) != 0) {
            m_files.erase(event.wd);
        }
        return true;
    }
    // A watch already forgotten; what it reports was counted when it was dropped.
    return (event.mask & IN_IGNORED) == 0;
}

// Caller holds m_tableLock.
bool HostWatch::HandleFolderEvent(int wd, Folder& folder, const inotify_event& event) {
    if ((event.mask & IN_IGNORED) != 0) {
        Forget(wd);
        return true;
    }
    if ((event.mask & kFolderGone) != 0) {
        if ((event.mask & IN_MOVE_SELF) != 0) {
            // The folder now lies elsewhere; its old path is watched anew when next asked.
            inotify_rm_watch(m_fd.load(std::memory_order_relaxed), wd);
        }
        Forget(wd);
        return true;
    }
    if (event.len == 0) {
        return false;
    }
    std::u16string folded = FoldedName(std::string_view(event.name));
    bool changed = false;
    for (const Child& child : folder.children) {
        if (child.folded == folded) {
            // The name may lead to another folder now: watch whatever is there when next asked.
            m_folderByHost.erase(child.host);
            changed = true;
        }
    }
    return changed;
}

// Caller holds m_tableLock.
void HostWatch::Forget(int wd) {
    m_folders.erase(wd);
    m_files.erase(wd);
    std::erase_if(m_folderByHost, [wd](const auto& entry) { return entry.second == wd; });
}

// Caller holds m_tableLock.
void HostWatch::DropAllWatches() {
    int fd = m_fd.load(std::memory_order_relaxed);
    for (const auto& folder : m_folders) {
        inotify_rm_watch(fd, folder.first);
    }
    for (const auto& file : m_files) {
        inotify_rm_watch(fd, file.first);
    }
    m_folders.clear();
    m_folderByHost.clear();
    m_files.clear();
}

namespace device {

void WaitForHostChanges() {
    HostWatch::Instance().Drain();
}

}  // namespace device
}  // namespace wce
