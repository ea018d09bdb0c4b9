#pragma once
// The system run on the headless back end: its entry point on a UI thread of its own, driven
// from the calling thread by injected input and the virtual clock. The --script runner and the
// tests' UI driver both work through it, so a script does what a test does.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/backend/Backend.h"
#include "platform/base/Types.h"
#include "platform/gdi/internal/Surface.h"

namespace wce {
class HeadlessBackend;
}

class HeadlessSession {
public:
    using EntryPoint = std::function<int()>;

    // The screen the back end starts with; the window layer's screen must be set to it too.
    HeadlessSession(int width, int height);
    ~HeadlessSession();  // stops the system if it still runs
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Installs the back end, runs entry on the UI thread and waits until it is idle (its first
    // frame presented). False when it did not get there in time.
    bool Start(EntryPoint entry);
    // The UI thread has not returned from its entry point.
    bool Running() const { return m_running.load(); }
    // The entry point's return value once it has returned.
    int ExitCode() const { return m_exitCode.load(); }

    // Waits until no message is pending, no paint is due and no timer is due now; false when
    // the UI thread does not get there within the back end's limit (or ended).
    bool WaitUntilIdle();
    // Moves the virtual clock on, running what falls due on the way, and waits until idle.
    bool Advance(wce::DWORD milliseconds);

    // Input, each followed by a wait until idle. Positions are screen pixels.
    bool PenDown(int x, int y);
    bool PenMove(int x, int y);
    bool PenUp(int x, int y);
    bool Tap(int x, int y);
    bool KeyDown(wce::UINT key);
    bool KeyUp(wce::UINT key);
    // Pressed, held for milliseconds of the virtual clock (repeats happen) and released.
    bool Key(wce::UINT key, wce::DWORD holdMilliseconds = 0);
    // Letters (Shift for capitals), digits and spaces, as key presses; false for other characters.
    bool Type(const std::string& text);
    bool Rotate();
    bool SwitchApp();
    bool ReturnApp();
    // The platform cancels the dialog in front (WM_COMMAND IDCANCEL).
    bool PlatformCancel();

    // The screen as presented, what the user sees.
    wce::Surface Screen() const;
    std::uint32_t Pixel(int x, int y) const;
    int Width() const;
    int Height() const;
    bool SaveScreenshot(const std::filesystem::path& path) const;
    int PresentCount() const;
    wce::HeadlessBackend& Backend() { return *m_headless; }

    // Closes the main window as the host window's close does, waits for the entry point to
    // return and joins the UI thread. False when it did not end in time (the thread is then
    // left behind, detached, and the process should end).
    bool Stop();

private:
    bool Inject(const wce::InputEvent& event);

    int m_width;
    int m_height;
    wce::HeadlessBackend* m_headless = nullptr;  // owned by the installed back end
    std::thread m_uiThread;
    std::atomic<bool> m_running{false};
    std::atomic<int> m_exitCode{0};
};
