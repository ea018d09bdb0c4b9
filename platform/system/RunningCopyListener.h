#pragma once
// Internal to the device layer. The listening side of the running copy: while this process holds
// a named mutex of the device root, a thread answers on the socket "<root>/.running-copy"
// (only one process of a root listens: it holds "<root>/.running-copy.lock").
//
// One request a connection, one line each way; texts are UTF-16 code units as 4 hex digits
// each, "-" for a null text, window handles as hex:
//   find CLASS TITLE       ->  window HANDLE | none
//   activate HANDLE        ->  ok | gone
// The windows belong to the UI thread, so the thread queues each request, wakes the UI thread
// and waits for its answer (up to kAnswerTimeoutMs, then "none"/"gone").
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/base/Types.h"
#include "platform/system/LockFile.h"
#include "platform/system/System.h"

struct sockaddr_un;

namespace wce {

struct RunningCopyRequest {
    enum class Kind { Find, Activate };
    Kind kind = Kind::Find;
    std::optional<std::u16string> className;
    std::optional<std::u16string> windowName;
    std::uintptr_t window = 0;  // activate
};

// What the UI thread does for the requests (RunningCopyBackend gives them).
struct RunningCopyServer {
    // A top-level window of this process, or 0.
    std::uintptr_t (*find)(const RunningCopyRequest& request, void* context) = nullptr;
    // Brings the window to the front; false when it is gone.
    bool (*activate)(std::uintptr_t window, void* context) = nullptr;
    void* context = nullptr;
};

class RunningCopyListener {
public:
    static constexpr int kAnswerTimeoutMs = 1500;
    static constexpr const char* kSocketName = ".running-copy";
    static constexpr const char* kLockName = ".running-copy.lock";

    static RunningCopyListener& Instance();

    // Each holder of a named mutex of root calls Start, and Stop when it lets go; the thread runs
    // from the first Start to the last Stop (or process exit).
    void Start(const std::filesystem::path& root);
    void Stop();
    // Stops whatever the holders (at process exit).
    void StopAll();
    bool Listening() const;

    // How requests reach the UI thread: wake is called (from the listener thread) when one waits.
    void SetWake(void (*wake)(void*), void* context);
    // On the UI thread: answers the waiting requests. True when there were any.
    bool Serve(const RunningCopyServer& server);

    // The request and answer lines (also used by the asking side).
    static std::string EncodeText(LPCWSTR text);
    static bool DecodeText(const std::string& word, std::optional<std::u16string>& text);
    static std::string FindLine(LPCWSTR className, LPCWSTR windowName);
    static std::string ActivateLine(std::uintptr_t window);
    static bool ParseRequest(const std::string& line, RunningCopyRequest& request);

private:
    struct Pending {
        RunningCopyRequest request;
        std::string answer;
        bool answered = false;
    };

    RunningCopyListener() = default;
    void Run(int listenFd, int stopFd);
    void Answer(int connection);
    std::string Ask(const RunningCopyRequest& request);

    mutable std::mutex m_lock;
    std::condition_variable m_answered;
    std::deque<std::shared_ptr<Pending>> m_queue;
    void (*m_wake)(void*) = nullptr;
    void* m_wakeContext = nullptr;
    int m_holders = 0;
    LockFile m_listenLock;
    std::filesystem::path m_socketPath;
    int m_stopFd = -1;
    std::thread m_thread;
};

// The socket's address for root; long roots go through /proc/self/fd so that the address fits.
// dirFd receives a descriptor to close after bind/connect (or -1).
bool RunningCopySocketAddress(const std::filesystem::path& root, ::sockaddr_un& address, int& dirFd);

}  // namespace wce
