/*
 * Runs a message loop on a UI thread and lets the test thread drive it. Work for the UI thread is
 * posted as a message that Loop picks out and runs, while input and time go through the headless
 * back end. Each such step waits for the UI thread to go idle or for the clock's advance to
 * succeed, so a test can look at the result straight after.
 */
#include "tests/user/UserFixture.h"

#include <vector>

#include "platform/user/internal/UserState.h"

namespace user_test {

using namespace wce;

namespace {

constexpr UINT kRunMessage = WM_APP + 1;

// Lives on the stack of Run, which waits for done before it returns. Loop must not touch the task
// after set_value.
struct Task {
    std::function<void()> work;
    std::promise<void> done;
};

}  // namespace

const WCHAR* const UserTest::kClass = u"LogWindow";
UserTest* UserTest::s_current = nullptr;

// A window procedure has no object, so the running test is found through s_current. The name is
// stored at WM_NCCREATE, before the lookup, so that a handler can answer that message too. Logging
// comes first and covers the messages a handler answers.
LRESULT UserTest::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    UserTest* test = s_current;
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (create->lpCreateParams != nullptr)
            test->m_log.Name(window, static_cast<const char*>(create->lpCreateParams));
    }
    test->m_log.Record(window, message, wParam, lParam);
    auto handler = test->m_handlers.find(test->m_log.NameOf(window));
    if (handler != test->m_handlers.end())
        if (std::optional<LRESULT> answer = handler->second(window, message, wParam, lParam))
            return *answer;
    return DefWindowProc(window, message, wParam, lParam);
}

// The back end must be in place before the UI thread starts its loop. Ownership goes to the window
// layer, and m_backend is only borrowed until TearDown replaces the back end.
void UserTest::SetUp() {
    s_current = this;
    auto backend = std::make_unique<HeadlessBackend>(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    m_backend = backend.get();
    SetBackend(std::move(backend));
    static HBRUSH brush = CreateSolidBrush(kBackground);
    WNDCLASS info{};
    info.lpfnWndProc = &Procedure;
    info.hbrBackground = brush;
    info.lpszClassName = kClass;
    RegisterClass(&info);  // once per process; later calls fail and keep it
    m_ui = std::thread([this] { Loop(); });
    Idle();
}

void UserTest::TearDown() {
    Run([] {
        // Destroying a window changes the top-level list, so a copy is walked.
        std::vector<HWND> windows = User().topLevel;
        for (HWND window : windows)
            DestroyWindow(window);
    });
    // The quit message makes GetMessage return 0 and ends Loop, without which join would wait
    // forever. The back end goes after the thread that uses it.
    PostQuitMessage(0);
    m_ui.join();
    SetBackend(nullptr);
    s_current = nullptr;
}

void UserTest::Loop() {
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0)) {
        if (message.hwnd == nullptr && message.message == kRunMessage) {
            auto* task = reinterpret_cast<Task*>(message.lParam);
            task->work();
            task->done.set_value();
            continue;
        }
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

// Must not be called from the UI thread, which would then wait for itself. The closing Idle lets
// messages posted by work be handled as well.
void UserTest::Run(const std::function<void()>& work) {
    Task task{work, {}};
    auto done = task.done.get_future();
    PostMessage(nullptr, kRunMessage, 0, reinterpret_cast<LPARAM>(&task));
    done.wait();
    Idle();
}

HWND UserTest::Make(const std::string& name, DWORD style, int x, int y, int width, int height, HWND parent,
                    const WCHAR* className) {
    HWND made = nullptr;
    // The name lives as long as the test: the log keeps its own copy.
    auto* text = new std::string(name);
    Run([&] {
        made = CreateWindowEx(0, className != nullptr ? className : kClass, u"", style, x, y, width, height, parent,
                              nullptr, nullptr, text->data());
    });
    delete text;
    return made;
}

void UserTest::Handle(const std::string& name, Handler handler) {
    m_handlers[name] = std::move(handler);
}

void UserTest::Inject(const InputEvent& event) {
    m_backend->Inject(event);
    Idle();
}

void UserTest::Tap(int x, int y) {
    Inject(InputEvent{InputEvent::Kind::PenDown, x, y, 0});
    Inject(InputEvent{InputEvent::Kind::PenUp, x, y, 0});
}

// With a hold time, the virtual clock moves on between the press and the release, so timers due in
// that time run with the key down.
void UserTest::Key(UINT key, DWORD holdMilliseconds) {
    Inject(InputEvent{InputEvent::Kind::KeyDown, 0, 0, key});
    if (holdMilliseconds > 0)
        Advance(holdMilliseconds);
    Inject(InputEvent{InputEvent::Kind::KeyUp, 0, 0, key});
}

void UserTest::Idle() {
    ASSERT_TRUE(m_backend->WaitUntilIdle()) << "the UI thread did not become idle";
}

void UserTest::Advance(DWORD milliseconds) {
    ASSERT_TRUE(m_backend->AdvanceTime(milliseconds));
}

// The screen keeps red in the high byte and a COLORREF keeps it in the low one: 0x996633 becomes
// 0x00336699.
COLORREF UserTest::Pixel(int x, int y) const {
    const std::uint32_t pixel = m_backend->PresentedPixel(x, y);
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

}  // namespace user_test
