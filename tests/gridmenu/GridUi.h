#pragma once
// The grid tests' user: the window layer runs on a UI thread of its own over the headless back
// end for the whole test program; the test thread does what a user does (taps, keys, waiting)
// and reads what the screen shows.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/backend/Headless.h"
#include "platform/user/User.h"

// A GridMenuSelected notification as the parent received it.
struct Selection {
    wce::WPARAM index;
    void* item;
};

class GridUi {
public:
    static GridUi& Get();

    // Runs work on the UI thread and returns once it is done and the UI thread is idle.
    void Run(const std::function<void()>& work);
    void Idle();
    // Ends the UI thread (after the last test).
    void Stop();

    void PenDown(int x, int y);
    void PenUp(int x, int y);
    void Tap(int x, int y);
    void KeyDown(wce::UINT key);
    void KeyUp(wce::UINT key);
    void Press(wce::UINT key);
    // Moves the virtual clock, running everything due on the way.
    void Wait(wce::DWORD milliseconds);

    // What the user sees, as a colour (red in the low byte).
    wce::COLORREF Pixel(int x, int y) const;
    bool Screenshot(const std::filesystem::path& path) const;
    wce::HeadlessBackend& Backend() { return *m_backend; }
    // Queues any input event and waits until it has been handled.
    void Inject(const wce::InputEvent& event);

    // A full-screen top-level window that records the grid notifications it receives; made and
    // destroyed on the UI thread.
    wce::HWND MakeParent();
    void DestroyParent(wce::HWND parent);
    std::vector<Selection> TakeSelections();

private:
    GridUi();

    wce::HeadlessBackend* m_backend = nullptr;
    wce::HWND m_runner = nullptr;
};
