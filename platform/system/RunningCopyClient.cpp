// The asking side of the running copy (internal/RunningCopy.h): one connection per question.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <string>

#include "platform/base/HandleTable.h"
#include "platform/system/RunningCopyListener.h"
#include "platform/system/internal/RunningCopy.h"

namespace wce {
namespace {

constexpr int kReplyTimeoutMs = RunningCopyListener::kAnswerTimeoutMs + 1000;

// A window of the running copy, as this process names it.
class RunningCopyWindow : public HandleObject {
public:
    static constexpr HandleKind kKind = HandleKind::RunningCopyWindow;
    explicit RunningCopyWindow(std::uintptr_t remote) : HandleObject(kKind), m_remote(remote) {}
    std::uintptr_t Remote() const { return m_remote; }

private:
    std::uintptr_t m_remote;
};

// One stand-in per remote window, so that asking twice gives the same handle.
HWND StandInFor(std::uintptr_t remote) {
    static std::mutex lock;
    static auto* standIns = new std::map<std::uintptr_t, HWND>();
    std::lock_guard guard(lock);
    HWND& standIn = (*standIns)[remote];
    if (standIn == nullptr) {
        standIn = AddHandle<HWND>(std::make_unique<RunningCopyWindow>(remote));
    }
    return standIn;
}

RunningCopyWindow* StandInOf(HWND window) {
    // The device lets SetForegroundWindow(hwnd | 1) raise owned windows too.
    if (auto* standIn = FindHandle<RunningCopyWindow>(window)) {
        return standIn;
    }
    return FindHandle<RunningCopyWindow>(HandleFromValue<HWND>(HandleValueOf(window) & ~std::uintptr_t{1}));
}

// Sends one request line to the copy listening on the device root and reads its answer line.
bool Ask(const std::string& request, std::string& answer) {
    ::sockaddr_un address;
    int dirFd = -1;
    if (!RunningCopySocketAddress(device::Root(), address, dirFd)) {
        return false;
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool connected = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (dirFd >= 0) {
        ::close(dirFd);
    }
    if (!connected) {
        if (fd >= 0) {
            ::close(fd);
        }
        return false;  // nobody listens: a socket file left by a killed copy refuses
    }
    timeval timeout{kReplyTimeoutMs / 1000, (kReplyTimeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    bool sent = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
    answer.clear();
    char buffer[128];
    while (sent && answer.find('\n') == std::string::npos && answer.size() < 256) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    std::size_t end = answer.find('\n');
    if (end == std::string::npos) {
        return false;
    }
    answer.resize(end);
    return true;
}

}  // namespace

HWND FindWindowOfRunningCopy(LPCWSTR className, LPCWSTR windowName) {
    // The listening copy would be asking itself, from the thread that has to answer.
    if (RunningCopyListener::Instance().Listening()) {
        return nullptr;
    }
    std::string answer;
    if (!Ask(RunningCopyListener::FindLine(className, windowName), answer) || !answer.starts_with("window ")) {
        return nullptr;
    }
    std::uintptr_t remote = 0;
    for (char c : answer.substr(7)) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) {
            return nullptr;
        }
        remote = remote << 4 | static_cast<std::uintptr_t>(digit);
    }
    return remote != 0 ? StandInFor(remote) : nullptr;
}

bool IsWindowOfRunningCopy(HWND window) {
    return StandInOf(window) != nullptr;
}

BOOL ActivateWindowOfRunningCopy(HWND window) {
    RunningCopyWindow* standIn = StandInOf(window);
    if (standIn == nullptr) {
        return FALSE;
    }
    std::string answer;
    return Ask(RunningCopyListener::ActivateLine(standIn->Remote()), answer) && answer == "ok" ? TRUE : FALSE;
}

}  // namespace wce
