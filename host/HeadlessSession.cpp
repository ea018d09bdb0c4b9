/*
 * Runs a program's entry point on its own thread against a screen without a window, while the
 * caller feeds it input and time. Start installs the back end and launches the thread; the input
 * methods go through Inject, which returns once the program has settled. The two threads share the
 * atomic running flag and exit code, and the back end. Stop must succeed before the back end can
 * be removed, since the UI thread uses it until it returns.
 */
#include "host/HeadlessSession.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "host/Script.h"
#include "platform/backend/Headless.h"
#include "platform/system/service/RunningCopyBackend.h"
#include "platform/user/Messages.h"

namespace {

using std::chrono::milliseconds;

// How long the UI thread may take to settle or to end before the session gives up on it.
constexpr auto kLimit = wce::HeadlessBackend::kIdleLimit;
// The longest single wait before m_running and the deadline are looked at again.
constexpr milliseconds kSlice{50};

}  // namespace

HeadlessSession::HeadlessSession(int width, int height) : m_width(width), m_height(height) {}

HeadlessSession::~HeadlessSession() {
    if (m_uiThread.joinable() && !Stop()) {
        return;  // the UI thread still uses the back end
    }
    // Null until Start, so a session that was not started leaves the installed back end alone.
    if (m_headless != nullptr) {
        wce::SetBackend(nullptr);
    }
}

bool HeadlessSession::Start(EntryPoint entry) {
    auto headless = std::make_unique<wce::HeadlessBackend>(m_width, m_height);
    // The plain pointer is taken before ownership moves into the wrapper below.
    m_headless = headless.get();
    wce::SetBackend(std::make_unique<wce::RunningCopyBackend>(std::move(headless)));
    // Set before the thread exists; otherwise WaitUntilIdle could see false and report a program
    // that had not begun as ended.
    m_running.store(true);
    m_uiThread = std::thread([this, entry = std::move(entry)] {
        // The code is stored before the flag is cleared, so whoever sees Running() false reads the
        // final exit code.
        m_exitCode.store(entry());
        m_running.store(false);
        m_headless->MarkEnded();  // a waiting driver looks again at once
    });
    return WaitUntilIdle();
}

bool HeadlessSession::WaitUntilIdle() {
    // In slices, so that a UI thread that ends instead of idling is seen at once.
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (m_running.load()) {
        if (m_headless->WaitUntilIdle(kSlice)) {
            // The wait can also be released by MarkEnded, so the flag is read again: ended is not
            // idle.
            return m_running.load();
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
    }
    return false;
}

bool HeadlessSession::Advance(wce::DWORD milliseconds) {
    // Messages already pending are handled at the old time before the clock moves.
    if (!WaitUntilIdle()) {
        return false;
    }
    return m_headless->AdvanceTime(milliseconds) && WaitUntilIdle();
}

bool HeadlessSession::Inject(const wce::InputEvent& event) {
    if (!m_running.load()) {
        return false;
    }
    m_headless->Inject(event);
    return WaitUntilIdle();
}

bool HeadlessSession::PenDown(int x, int y) {
    return Inject({wce::InputEvent::Kind::PenDown, x, y});
}
bool HeadlessSession::PenMove(int x, int y) {
    return Inject({wce::InputEvent::Kind::PenMove, x, y});
}
bool HeadlessSession::PenUp(int x, int y) {
    return Inject({wce::InputEvent::Kind::PenUp, x, y});
}
bool HeadlessSession::Tap(int x, int y) {
    // A pen-down that fails or ends the program sends no pen-up.
    return PenDown(x, y) && PenUp(x, y);
}

bool HeadlessSession::KeyDown(wce::UINT key) {
    wce::InputEvent event{wce::InputEvent::Kind::KeyDown};
    event.key = key;
    return Inject(event);
}

bool HeadlessSession::KeyUp(wce::UINT key) {
    wce::InputEvent event{wce::InputEvent::Kind::KeyUp};
    event.key = key;
    return Inject(event);
}

bool HeadlessSession::Key(wce::UINT key, wce::DWORD holdMilliseconds) {
    if (!KeyDown(key)) {
        return false;
    }
    // The virtual clock advances between press and release, so key repeats falling due in that
    // time happen while the key is down.
    if (holdMilliseconds > 0 && !Advance(holdMilliseconds)) {
        return false;
    }
    return KeyUp(key);
}

// For a capital A the sequence is Shift down, A down, A up, Shift up. An unsupported character
// stops the typing there, after the earlier ones have been sent.
bool HeadlessSession::Type(const std::string& text) {
    for (char character : text) {
        wce::UINT key = 0;
        bool shift = false;
        if (!Script::KeysOfCharacter(character, key, shift)) {
            return false;
        }
        if (shift && !KeyDown(wce::VK_SHIFT)) {
            return false;
        }
        if (!Key(key)) {
            return false;
        }
        if (shift && !KeyUp(wce::VK_SHIFT)) {
            return false;
        }
    }
    return true;
}

bool HeadlessSession::Rotate() {
    return Inject({wce::InputEvent::Kind::Rotate});
}
bool HeadlessSession::SwitchApp() {
    return Inject({wce::InputEvent::Kind::SwitchApp});
}
bool HeadlessSession::ReturnApp() {
    return Inject({wce::InputEvent::Kind::ReturnApp});
}
bool HeadlessSession::PlatformCancel() {
    return Inject({wce::InputEvent::Kind::PlatformCancel});
}

wce::Surface HeadlessSession::Screen() const {
    return m_headless->PresentedImage();
}
std::uint32_t HeadlessSession::Pixel(int x, int y) const {
    return m_headless->PresentedPixel(x, y);
}
int HeadlessSession::Width() const {
    // Read from the presented image, since m_width holds just the starting size and Rotate may
    // change the screen.
    return m_headless->PresentedImage().Width();
}
int HeadlessSession::Height() const {
    return m_headless->PresentedImage().Height();
}
int HeadlessSession::PresentCount() const {
    return m_headless->PresentCount();
}

bool HeadlessSession::SaveScreenshot(const std::filesystem::path& path) const {
    // A folder that cannot be made raises no exception; the result of the save itself is returned.
    std::error_code ignored;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    return m_headless->SaveScreenshot(path);
}

// Asks a running program to close, then waits up to kLimit for it to return. A thread not started
// or already joined counts as stopped.
bool HeadlessSession::Stop() {
    if (!m_uiThread.joinable()) {
        return true;
    }
    if (m_running.load()) {
        m_headless->Inject({wce::InputEvent::Kind::Close});
    }
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (m_running.load() && std::chrono::steady_clock::now() < deadline) {
        // Modal loops and timers that closing sets off run on the clock as it stands.
        m_headless->WaitUntilIdle(kSlice);
    }
    if (m_running.load()) {
        // Destroying a std::thread that is still joinable terminates the process, so a stuck one
        // is detached.
        m_uiThread.detach();
        return false;
    }
    // Reached once m_running is false, when the thread has just MarkEnded left to do.
    m_uiThread.join();
    return true;
}
