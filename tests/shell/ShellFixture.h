#pragma once
// The shell's tests: the window layer on the headless back end, run by a UI thread of the test
// binary's own, with the shell started afresh for each test. The test thread hands work to the
// UI thread (Ui), injects the pen and keys as a user would, and waits until the UI thread is
// idle before it looks at windows, messages and pixels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Headless.h"
#include "platform/shell/Shell.h"
#include "platform/shell/internal/ShellInspect.h"

namespace wce::shelltest {

// A message a test window received.
struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// What the test windows receive, for the test thread to read once the UI thread is idle.
class Inbox {
public:
    void Add(const Received& message);
    std::vector<Received> Take(UINT message);  // removes that message's entries and returns them in order
    std::vector<Received> All() const;
    void Clear();

private:
    mutable std::mutex m_lock;
    std::vector<Received> m_messages;
};

inline bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class ShellTest : public testing::Test {
public:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 320;

    static HeadlessBackend& Backend();
    // While set, the test windows hand a Back key WM_HOTKEY to their focus, as an edit screen does.
    static bool& BackToFocus();
    static Inbox& Messages();
    static HINSTANCE Module();

protected:
    void SetUp() override;
    void TearDown() override;

    // Runs work on the UI thread, then waits until it is idle.
    void Ui(const std::function<void()>& work);
    template <class Result>
    Result UiGet(const std::function<Result()>& work) {
        Result result{};
        Ui([&] { result = work(); });
        return result;
    }

    // A shown top-level window of the test class (it records what it receives), created with
    // CW_USEDEFAULT as a program's main window is; the window is destroyed after the test.
    HWND MakeWindow(const std::u16string& title);
    // A child of parent that takes the focus and records its keys.
    HWND MakeFocusChild(HWND parent);
    HWND MakeMenuBar(HWND owner, UINT resource, DWORD flags = 0);

    void Tap(int x, int y);
    void Tap(const RECT& rect) { Tap((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); }
    void PenDown(int x, int y);
    void PenUp(int x, int y);
    void Press(UINT key);
    void Release(UINT key);
    void Key(UINT key) {
        Press(key);
        Release(key);
    }
    void Inject(InputEvent::Kind kind, int x = 0, int y = 0, UINT key = 0);

    // The commands the test windows received (WM_COMMAND's low word), taken from the inbox.
    std::vector<UINT> Commands();
    std::optional<OpenPopupView> OpenPopup() { return UiGet<std::optional<OpenPopupView>>(&InspectOpenPopup); }
    std::optional<MenuBarView> Bar(HWND bar) {
        return UiGet<std::optional<MenuBarView>>([&] { return InspectMenuBar(bar); });
    }
    NavigationBarView Navigation() { return UiGet<NavigationBarView>(&InspectNavigationBar); }
    HWND Active() { return UiGet<HWND>(&GetActiveWindow); }

    // What the user sees: the presented pixel (0x00RRGGBB) and how many pixels of rect have
    // that colour.
    std::uint32_t Pixel(int x, int y);
    int CountPixels(const RECT& rect, COLORREF color);

private:
    std::vector<HWND> m_windows;
};

}  // namespace wce::shelltest
