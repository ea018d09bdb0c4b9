/*
 * Lets the test thread drive a shell that lives on a single UI thread of its own. Work goes over
 * as queued functions and a posted message, and the caller blocks until it has run; pen, key and
 * rotate events go in through the headless backend instead. Both ways then wait for the backend to
 * be idle, so a test can look at windows, pixels and messages right after. The test windows record
 * what reaches them in one shared inbox, which set-up and tear-down empty because it outlasts the
 * single test.
 */
#include "tests/shell/ShellFixture.h"

#include <deque>
#include <future>
#include <thread>

#include "platform/gdi/Gdi.h"
#include "platform/shell/internal/ShellSetup.h"
#include "tests/shell/ShellResources.h"

namespace wce::shelltest {

namespace {

constexpr UINT kRunTasks = WM_APP + 0x100;
constexpr WCHAR kTaskClass[] = u"shell_test_tasks";
constexpr WCHAR kWindowClass[] = u"shell_test_window";
constexpr WCHAR kChildClass[] = u"shell_test_child";

// The UI thread of the test binary: made once, it pumps messages for every test and runs the
// work the test thread hands it.
class UiThread {
public:
    static UiThread& Instance() {
        static UiThread* thread = new UiThread();  // lives to the end of the process
        return *thread;
    }

    HeadlessBackend& Backend() { return *m_backend; }

    // The task may hold work and done by reference because Run does not return before done is set.
    // Run must not be called on the UI thread: the wait would block the very loop that has to run
    // the task.
    void Run(const std::function<void()>& work) {
        std::promise<void> done;
        {
            std::lock_guard guard(m_lock);
            m_tasks.push_back([&] {
                work();
                done.set_value();
            });
        }
        PostMessage(m_taskWindow, kRunTasks, 0, 0);
        done.get_future().wait();
    }

private:
    // The backend is installed before the thread starts creating windows. Waiting for ready makes
    // sure m_taskWindow is set before the first Run posts to it, and keeps the local promise alive
    // while Loop uses it.
    UiThread() {
        auto backend = std::make_unique<HeadlessBackend>(ShellTest::kWidth, ShellTest::kHeight);
        m_backend = backend.get();
        SetBackend(std::move(backend));
        std::promise<void> ready;
        m_thread = std::thread([this, &ready] { Loop(ready); });
        m_thread.detach();
        ready.get_future().wait();
    }

    void Loop(std::promise<void>& ready) {
        WNDCLASS taskClass{};
        taskClass.lpfnWndProc = &UiThread::TaskProc;
        taskClass.lpszClassName = kTaskClass;
        RegisterClass(&taskClass);
        m_taskWindow = CreateWindowEx(0, kTaskClass, u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        ready.set_value();
        MSG message{};
        while (GetMessage(&message, nullptr, 0, 0)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }

    static LRESULT TaskProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // This check has to come before Instance(). A message can arrive while the constructor
        // still waits for ready, and asking for the unfinished static here would leave both
        // threads waiting for each other.
        if (message != kRunTasks)
            return DefWindowProc(window, message, wParam, lParam);
        UiThread& self = Instance();
        // One message drains the whole queue, so a later one may find nothing left and just
        // return.
        for (;;) {
            std::function<void()> task;
            {
                std::lock_guard guard(self.m_lock);
                if (self.m_tasks.empty())
                    break;
                task = std::move(self.m_tasks.front());
                self.m_tasks.pop_front();
            }
            task();
        }
        return 0;
    }

    HeadlessBackend* m_backend = nullptr;
    std::thread m_thread;
    HWND m_taskWindow = nullptr;
    std::mutex m_lock;
    std::deque<std::function<void()>> m_tasks;
};

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ShellTest::Messages().Add(Received{window, message, wParam, lParam});
    // The high word of a WM_HOTKEY's lParam is the virtual key. Back goes on to the focus window
    // only when BackToFocus is on; the message is recorded either way.
    if (message == WM_HOTKEY && HIWORD(static_cast<std::uintptr_t>(lParam)) == VK_TBACK && ShellTest::BackToFocus())
        SHSendBackToFocusWindow(message, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

void RegisterTestClasses() {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &RecordingProc;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    windowClass.lpszClassName = kWindowClass;
    RegisterClass(&windowClass);
    windowClass.lpszClassName = kChildClass;
    RegisterClass(&windowClass);
}

}  // namespace

void Inbox::Add(const Received& message) {
    std::lock_guard guard(m_lock);
    m_messages.push_back(message);
}

// Splits in arrival order: matches leave the inbox, the rest stay for later calls. A second Take
// of the same message therefore sees only what came since.
std::vector<Received> Inbox::Take(UINT message) {
    std::lock_guard guard(m_lock);
    std::vector<Received> taken, kept;
    for (const Received& entry : m_messages)
        (entry.message == message ? taken : kept).push_back(entry);
    m_messages = std::move(kept);
    return taken;
}

std::vector<Received> Inbox::All() const {
    std::lock_guard guard(m_lock);
    return m_messages;
}

void Inbox::Clear() {
    std::lock_guard guard(m_lock);
    m_messages.clear();
}

bool& ShellTest::BackToFocus() {
    static bool backToFocus = false;
    return backToFocus;
}

HeadlessBackend& ShellTest::Backend() {
    return UiThread::Instance().Backend();
}

Inbox& ShellTest::Messages() {
    static Inbox inbox;
    return inbox;
}

HINSTANCE ShellTest::Module() {
    return TestModule();
}

void ShellTest::SetUp() {
    BackToFocus() = false;
    Ui([] {
        RegisterTestClasses();
        InitializeShell();
    });
    // Comes last, so that messages caused by set-up do not count in the test.
    Messages().Clear();
}

void ShellTest::TearDown() {
    Ui([this] {
        // The list holds what MakeWindow made. A test may have destroyed some of it already, hence
        // the IsWindow check.
        for (HWND window : m_windows) {
            if (IsWindow(window))
                DestroyWindow(window);
        }
    });
    m_windows.clear();
    Messages().Clear();
}

void ShellTest::Ui(const std::function<void()>& work) {
    UiThread::Instance().Run(work);
    // Messages posted by the work may still be queued when Run returns; waiting for idle lets them
    // be handled before the test looks.
    ASSERT_TRUE(Backend().WaitUntilIdle());
}

HWND ShellTest::MakeWindow(const std::u16string& title) {
    HWND window = UiGet<HWND>([&] {
        return CreateWindowEx(0, kWindowClass, title.c_str(), WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    });
    m_windows.push_back(window);
    return window;
}

HWND ShellTest::MakeFocusChild(HWND parent) {
    return UiGet<HWND>([&] {
        HWND child = CreateWindowEx(0, kChildClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent, nullptr, nullptr,
                                    nullptr);
        SetFocus(child);
        return child;
    });
}

HWND ShellTest::MakeMenuBar(HWND owner, UINT resource, DWORD flags) {
    return UiGet<HWND>([&] {
        SHMENUBARINFO info{};
        info.cbSize = sizeof(info);
        info.hwndParent = owner;
        info.dwFlags = flags;
        info.nToolBarId = resource;
        info.hInstRes = Module();
        return SHCreateMenuBar(&info) ? info.hwndMB : nullptr;
    });
}

void ShellTest::Inject(InputEvent::Kind kind, int x, int y, UINT key) {
    InputEvent event{kind, x, y, key};
    Backend().Inject(event);
    ASSERT_TRUE(Backend().WaitUntilIdle());
}

void ShellTest::PenDown(int x, int y) {
    Inject(InputEvent::Kind::PenDown, x, y);
}
void ShellTest::PenUp(int x, int y) {
    Inject(InputEvent::Kind::PenUp, x, y);
}

void ShellTest::Tap(int x, int y) {
    PenDown(x, y);
    PenUp(x, y);
}

void ShellTest::Press(UINT key) {
    Inject(InputEvent::Kind::KeyDown, 0, 0, key);
}
void ShellTest::Release(UINT key) {
    Inject(InputEvent::Kind::KeyUp, 0, 0, key);
}

// The low word of wParam is the command id. Reading takes the messages out, so the next call
// reports only newer commands.
std::vector<UINT> ShellTest::Commands() {
    std::vector<UINT> commands;
    for (const Received& entry : Messages().Take(WM_COMMAND))
        commands.push_back(LOWORD(entry.wParam));
    return commands;
}

std::uint32_t ShellTest::Pixel(int x, int y) {
    return Backend().PresentedPixel(x, y);
}

// The rectangle is clipped to the image and its right and bottom edges are left out: a bottom of
// 330 on an image 320 high stops at row 319. The image is fetched once, so the whole count comes
// from one picture.
int ShellTest::CountPixels(const RECT& rect, COLORREF color) {
    const Surface image = Backend().PresentedImage();
    const std::uint32_t wanted = PixelFromColor(color);
    int count = 0;
    for (int y = std::max(0, static_cast<int>(rect.top)); y < std::min(image.Height(), static_cast<int>(rect.bottom));
         ++y) {
        for (int x = std::max(0, static_cast<int>(rect.left));
             x < std::min(image.Width(), static_cast<int>(rect.right)); ++x) {
            if (image.Pixel(x, y) == wanted)
                ++count;
        }
    }
    return count;
}

}  // namespace wce::shelltest
