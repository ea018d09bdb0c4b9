/*
 * Answers other processes on the same device root that look for a window here or want one
 * activated. Start takes a lock file, binds a Unix socket and runs a thread that reads one request
 * line per connection. The thread queues the request and waits, while the UI thread, woken through
 * the SetWake callback, works off the queue in Serve. m_lock guards the queue, the answers and the
 * holder count. Each Start needs its own Stop, and the last one ends the thread.
 */
#include "platform/system/RunningCopyListener.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/base/Debug.h"

namespace wce {
namespace {

constexpr int kReadTimeoutMs = 1000;
constexpr std::size_t kMaxLine = 4096;

// Reads one line ("\n" dropped) within the time allowed.
bool ReadLine(int fd, std::string& line) {
    line.clear();
    // One deadline covers the whole line, so a slow sender gets a second in all, however many
    // pieces the line comes in.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadTimeoutMs);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char buffer[256];
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        line.append(buffer, static_cast<std::size_t>(got));
        // Bytes after the newline are dropped, as a connection carries a single request.
        std::size_t end = line.find('\n');
        if (end != std::string::npos) {
            line.resize(end);
            return true;
        }
        // Tested after each read without a newline, so the line holds at most 4096 + 256 bytes.
        if (line.size() > kMaxLine) {
            return false;
        }
    }
}

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a peer that has
        // closed into an error here instead of a SIGPIPE that could end the process.
        ssize_t wrote = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (wrote <= 0) {
            return;
        }
        done += static_cast<std::size_t>(wrote);
    }
}

bool ParseHandle(const std::string& word, std::uintptr_t& value) {
    // Sixteen hex digits fill 64 bits. Only lower case is accepted, as HandleText writes it: "1f"
    // gives 1, then 1 * 16 + 15 = 31.
    if (word.empty() || word.size() > 16) {
        return false;
    }
    value = 0;
    for (char c : word) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) {
            return false;
        }
        value = value << 4 | static_cast<std::uintptr_t>(digit);
    }
    return true;
}

std::string HandleText(std::uintptr_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return text;
}

// Ends the listener thread at process exit if the mutex was never closed.
struct ListenerOwner {
    ~ListenerOwner() { RunningCopyListener::Instance().StopAll(); }
};

}  // namespace

// On success the caller closes dirFd when it is not -1, but only after bind or connect, since the
// address may lead through it.
bool RunningCopySocketAddress(const std::filesystem::path& root, ::sockaddr_un& address, int& dirFd) {
    dirFd = -1;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::string path = (root / RunningCopyListener::kSocketName).string();
    // The terminator must fit too: with Linux's 108 bytes, a path of 107 characters is used
    // directly and one of 108 goes through the descriptor.
    if (path.size() >= sizeof address.sun_path) {
        // The kernel resolves the folder through the descriptor, so a deep root still fits.
        dirFd = ::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (dirFd < 0) {
            return false;
        }
        path = "/proc/self/fd/" + std::to_string(dirFd) + "/" + RunningCopyListener::kSocketName;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

RunningCopyListener& RunningCopyListener::Instance() {
    // Never destroyed while threads may use it; ListenerOwner stops the thread at exit.
    static RunningCopyListener* listener = new RunningCopyListener();
    static ListenerOwner owner;
    return *listener;
}

void RunningCopyListener::StopAll() {
    std::unique_lock guard(m_lock);
    if (m_holders == 0) {
        return;
    }
    // Drops all holders but one, so that the single Stop below reaches zero. Stop takes m_lock
    // itself, so it is released first.
    m_holders = 1;
    guard.unlock();
    Stop();
}

bool RunningCopyListener::Listening() const {
    std::lock_guard guard(m_lock);
    // True only if this process runs the thread; holders alone do not say so, because another
    // process may have the listen lock.
    return m_thread.joinable();
}

void RunningCopyListener::Start(const std::filesystem::path& root) {
    std::lock_guard guard(m_lock);
    // Counted even when listening fails below, so that every Start can be matched by a Stop.
    if (m_holders++ > 0) {
        return;
    }
    // Another process of the root may listen already (for another mutex name).
    if (!m_listenLock.TryLock(root / kLockName)) {
        return;
    }
    ::sockaddr_un address;
    int dirFd = -1;
    if (!RunningCopySocketAddress(root, address, dirFd)) {
        m_listenLock.Unlock();
        return;
    }
    int listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A socket file left by a killed holder is stale: the lock says nobody listens on it.
    ::unlink(address.sun_path);
    // Requests are answered one at a time; up to about eight further connections wait in the
    // backlog.
    bool ok = listenFd >= 0 && ::bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              ::listen(listenFd, 8) == 0;
    if (dirFd >= 0) {
        ::close(dirFd);
    }
    int stopFd = ok ? ::eventfd(0, EFD_CLOEXEC) : -1;
    if (!ok || stopFd < 0) {
        OutputDebugString("RunningCopy: cannot listen on the device root\n");
        if (listenFd >= 0) {
            ::close(listenFd);
        }
        m_listenLock.Unlock();
        return;
    }
    // The full path is kept for Stop, because the address may name a descriptor that is closed by
    // now.
    m_socketPath = root / kSocketName;
    m_stopFd = stopFd;
    // The thread owns listenFd and closes it when Run ends; stopFd stays with Stop, which closes
    // it after the join.
    m_thread = std::thread([this, listenFd, stopFd] { Run(listenFd, stopFd); });
}

void RunningCopyListener::Stop() {
    std::unique_lock guard(m_lock);
    // A Stop without a holder does nothing, so the count cannot go below zero.
    if (m_holders == 0 || --m_holders > 0) {
        return;
    }
    if (!m_thread.joinable()) {
        return;
    }
    std::uint64_t one = 1;
    // Wakes the poll in Run, while the notify below wakes a request waiting in Ask, which then
    // sees that no holder is left.
    [[maybe_unused]] ssize_t wrote = ::write(m_stopFd, &one, sizeof one);
    std::thread thread = std::move(m_thread);
    m_answered.notify_all();
    // Ask needs m_lock to finish its wait, so joining with it held would deadlock.
    guard.unlock();
    thread.join();
    guard.lock();
    ::close(m_stopFd);
    m_stopFd = -1;
    std::error_code ignored;
    std::filesystem::remove(m_socketPath, ignored);
    // Released last: once the lock is free another process may bind its own socket file, which the
    // remove above would then delete.
    m_listenLock.Unlock();
}

void RunningCopyListener::SetWake(void (*wake)(void*), void* context) {
    std::lock_guard guard(m_lock);
    m_wake = wake;
    m_wakeContext = context;
}

void RunningCopyListener::Run(int listenFd, int stopFd) {
    for (;;) {
        pollfd waits[2] = {{listenFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        // Looked at before the listening socket, so no new connection is taken once a stop was
        // asked for.
        if (waits[1].revents != 0) {
            break;
        }
        if ((waits[0].revents & POLLIN) != 0) {
            int connection = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) {
                Answer(connection);
                ::close(connection);
            }
        }
    }
    ::close(listenFd);
}

void RunningCopyListener::Answer(int connection) {
    std::string line;
    RunningCopyRequest request;
    // A line that is late, too long or malformed is refused here and does not reach the UI thread.
    if (!ReadLine(connection, line) || !ParseRequest(line, request)) {
        WriteAll(connection, "error\n");
        return;
    }
    WriteAll(connection, Ask(request) + "\n");
}

std::string RunningCopyListener::Ask(const RunningCopyRequest& request) {
    // Shared, because Serve may still hold the request after the wait below has run out.
    auto pending = std::make_shared<Pending>();
    pending->request = request;
    std::unique_lock guard(m_lock);
    m_queue.push_back(pending);
    if (m_wake != nullptr) {
        // The callback runs on the listener thread with m_lock held, so it should only signal the
        // UI thread and leave the work to Serve.
        m_wake(m_wakeContext);
    }
    m_answered.wait_for(guard, std::chrono::milliseconds(kAnswerTimeoutMs),
                        [&] { return pending->answered || m_stopFd < 0 || m_holders == 0; });
    if (!pending->answered) {
        // The UI thread did not answer: nothing of ours can be brought forward in time.
        std::erase(m_queue, pending);
        // The same words Serve uses for a window that does not exist, so the asker needs no case
        // for a timeout. If Serve had already taken the request, its late answer is dropped.
        return request.kind == RunningCopyRequest::Kind::Find ? "none" : "gone";
    }
    return pending->answer;
}

bool RunningCopyListener::Serve(const RunningCopyServer& server) {
    std::unique_lock guard(m_lock);
    if (m_queue.empty()) {
        return false;
    }
    // Requests that arrive while these are handled go into the emptied queue and wait for the next
    // Serve.
    auto queue = std::move(m_queue);
    m_queue.clear();
    guard.unlock();
    // The window layer's calls run without the lock: the listener thread waits on it.
    for (const std::shared_ptr<Pending>& pending : queue) {
        if (pending->request.kind == RunningCopyRequest::Kind::Find) {
            std::uintptr_t window = server.find != nullptr ? server.find(pending->request, server.context) : 0;
            // Window 0x2a is answered as "window 2a".
            pending->answer = window != 0 ? "window " + HandleText(window) : "none";
        } else {
            bool done = server.activate != nullptr && server.activate(pending->request.window, server.context);
            pending->answer = done ? "ok" : "gone";
        }
    }
    guard.lock();
    for (const std::shared_ptr<Pending>& pending : queue) {
        // Set under the lock and after the answers are written, so Ask does not read an unfinished
        // one.
        pending->answered = true;
    }
    m_answered.notify_all();
    return true;
}

std::string RunningCopyListener::EncodeText(LPCWSTR text) {
    if (text == nullptr) {
        return "-";
    }
    std::string word;
    for (; *text != 0; ++text) {
        char digits[8];
        // Four digits per unit keep spaces out of the word, so ParseRequest can split on them:
        // "Ab" becomes "00410062".
        std::snprintf(digits, sizeof digits, "%04x", static_cast<unsigned>(*text));
        word += digits;
    }
    return word.empty() ? "=" : word;  // "=" is the empty text
}

bool RunningCopyListener::DecodeText(const std::string& word, std::optional<std::u16string>& text) {
    if (word == "-") {
        // No value stands for a null text, which stays distinct from the empty text sent as "=".
        text.reset();
        return true;
    }
    text.emplace();
    if (word == "=") {
        return true;
    }
    if (word.empty() || word.size() % 4 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); i += 4) {
        std::uintptr_t unit = 0;
        if (!ParseHandle(word.substr(i, 4), unit)) {
            return false;
        }
        text->push_back(static_cast<char16_t>(unit));
    }
    return true;
}

std::string RunningCopyListener::FindLine(LPCWSTR className, LPCWSTR windowName) {
    return "find " + EncodeText(className) + " " + EncodeText(windowName) + "\n";
}

std::string RunningCopyListener::ActivateLine(std::uintptr_t window) {
    return "activate " + HandleText(window) + "\n";
}

bool RunningCopyListener::ParseRequest(const std::string& line, RunningCopyRequest& request) {
    std::vector<std::string> words;
    std::size_t start = 0;
    // With <= a trailing space yields an empty last word, which the word count or the decoding
    // then rejects.
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        words.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    if (words.size() == 3 && words[0] == "find") {
        request.kind = RunningCopyRequest::Kind::Find;
        // On false the request may be partly filled, so it is to be used only after true.
        return DecodeText(words[1], request.className) && DecodeText(words[2], request.windowName);
    }
    if (words.size() == 2 && words[0] == "activate") {
        request.kind = RunningCopyRequest::Kind::Activate;
        return ParseHandle(words[1], request.window);
    }
    return false;
}

}  // namespace wce
