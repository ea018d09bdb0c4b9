/*
 * Runs the window layer on its own thread over a headless back end and keeps the test thread in
 * step with it. Work crosses over as a pointer in a message posted to a runner window, while input
 * enters through the back end; both paths finish in Idle, so results can be read once the call
 * returns. Parent windows add grid notifications to a shared list that TakeSelections empties. The
 * instance and its thread start on the first Get, and a global test environment stops the thread
 * after the last test.
 */
#include "tests/gridmenu/GridUi.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "gridmenu/GridMenuSelected.h"

using namespace wce;

namespace {

constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
// Below the application range, where GridMenuSelected lives.
constexpr UINT kRunMessage = WM_USER + 1;
constexpr UINT kQuitMessage = WM_USER + 2;

// Guards g_selections, which the UI thread fills and the test thread empties.
std::mutex g_selectionsLock;
std::vector<Selection> g_selections;
GridUi* g_ui = nullptr;
// Must be joined before static destruction, because destroying a joinable std::thread terminates
// the program.
std::thread g_uiThread;

// For kRunMessage, lParam is the address of a function object on the stack of Run, which stays
// blocked until that function has signalled completion.
LRESULT RunnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunMessage) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 0;
    }
    if (message == kQuitMessage) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == GridMenuSelected) {
        std::lock_guard<std::mutex> guard(g_selectionsLock);
        // Just the item's address is kept, so it can be used only as long as the test's cells
        // live.
        g_selections.push_back({wParam, reinterpret_cast<void*>(lParam)});
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void RegisterTestClass(const WCHAR* name, WNDPROC procedure) {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    windowClass.lpszClassName = name;
    RegisterClass(&windowClass);
}

// Ends the UI thread after the last test, before the program's objects go away.
class UiThreadEnd : public ::testing::Environment {
public:
    void TearDown() override {
        // No test asked for the UI, so there is no thread to end.
        if (g_ui == nullptr)
            return;
        g_ui->Stop();
    }
};

// The initialiser registers the environment before main runs, and the test framework takes
// ownership of the object.
[[maybe_unused]] ::testing::Environment* const g_end = ::testing::AddGlobalTestEnvironment(new UiThreadEnd);

}  // namespace

GridUi& GridUi::Get() {
    if (g_ui == nullptr)
        g_ui = new GridUi();
    return *g_ui;
}

GridUi::GridUi() {
    auto backend = std::make_unique<HeadlessBackend>(kScreenWidth, kScreenHeight);
    // The raw pointer is taken before ownership moves to the window layer, which needs its back
    // end before the thread creates windows.
    m_backend = backend.get();
    SetBackend(std::move(backend));
    std::promise<HWND> ready;
    g_uiThread = std::thread([&ready] {
        RegisterTestClass(u"GridTestRunner", RunnerProc);
        RegisterTestClass(u"GridTestParent", ParentProc);
        HWND runner =
            CreateWindowEx(0, u"GridTestRunner", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        ready.set_value(runner);
        MSG message;
        while (GetMessage(&message, nullptr, 0, 0)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    });
    // Waiting for the handle ensures that m_runner is set before anything is posted to it.
    m_runner = ready.get_future().get();
    Idle();
}

void GridUi::Stop() {
    PostMessage(m_runner, kQuitMessage, 0, 0);
    g_uiThread.join();
}

// Call this from the test thread only: on the UI thread it would wait for a message that the same
// thread could no longer dispatch. The first wait covers the work itself, and Idle covers the
// messages and painting it caused.
void GridUi::Run(const std::function<void()>& work) {
    std::promise<void> done;
    const std::function<void()> task = [&] {
        work();
        done.set_value();
    };
    PostMessage(m_runner, kRunMessage, 0, reinterpret_cast<LPARAM>(&task));
    done.get_future().wait();
    Idle();
}

void GridUi::Idle() {
    // A fatal assertion needs a function returning void, and it leaves only this function, not the
    // calling test.
    ASSERT_TRUE(m_backend->WaitUntilIdle()) << "the UI thread did not become idle";
}

void GridUi::Inject(const InputEvent& event) {
    m_backend->Inject(event);
    Idle();
}

void GridUi::PenDown(int x, int y) {
    Inject({InputEvent::Kind::PenDown, x, y, 0});
}

void GridUi::PenUp(int x, int y) {
    Inject({InputEvent::Kind::PenUp, x, y, 0});
}

void GridUi::Tap(int x, int y) {
    PenDown(x, y);
    PenUp(x, y);
}

void GridUi::KeyDown(UINT key) {
    Inject({InputEvent::Kind::KeyDown, 0, 0, key});
}

void GridUi::KeyUp(UINT key) {
    Inject({InputEvent::Kind::KeyUp, 0, 0, key});
}

void GridUi::Press(UINT key) {
    KeyDown(key);
    KeyUp(key);
}

void GridUi::Wait(DWORD milliseconds) {
    ASSERT_TRUE(m_backend->AdvanceTime(milliseconds)) << "the UI thread did not become idle";
}

COLORREF GridUi::Pixel(int x, int y) const {
    return ColorFromPixel(m_backend->PresentedPixel(x, y));
}

bool GridUi::Screenshot(const std::filesystem::path& path) const {
    std::filesystem::create_directories(path.parent_path());
    return m_backend->SaveScreenshot(path);
}

HWND GridUi::MakeParent() {
    HWND parent = nullptr;
    Run([&] {
        parent = CreateWindowEx(0, u"GridTestParent", u"Grid", WS_POPUP | WS_VISIBLE, 0, 0, kScreenWidth, kScreenHeight,
                                nullptr, nullptr, nullptr, nullptr);
    });
    // Discards notifications left from an earlier test, since the list is shared by all parents.
    TakeSelections();
    return parent;
}

void GridUi::DestroyParent(HWND parent) {
    // A window can be destroyed only by the thread that created it.
    Run([&] { DestroyWindow(parent); });
}

std::vector<Selection> GridUi::TakeSelections() {
    std::lock_guard<std::mutex> guard(g_selectionsLock);
    std::vector<Selection> taken;
    taken.swap(g_selections);
    return taken;
}
