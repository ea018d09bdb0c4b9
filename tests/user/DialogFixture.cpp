/*
 * Lets a test start modal dialogs and keep working while they block their caller on the UI thread.
 * Begin posts a task to the hidden runner window; whichever loop is running dispatches it, and its
 * future becomes ready when the work returns. Open uses this to run RunDialog, which leaves a name
 * in m_nextName for Procedure to give to the new dialog. Procedure then logs each message under
 * that name and offers it to the test's handler.
 */
#include "tests/user/DialogFixture.h"

#include <vector>

#include "platform/user/internal/UserState.h"

namespace user_test {

using namespace wce;

namespace {

constexpr UINT kTaskMessage = WM_APP + 7;
const WCHAR* const kRunnerClass = u"DialogTestRunner";

// Travels as a raw pointer in the message's lParam; RunnerProcedure owns it on arrival and deletes
// it once the work is done.
struct Task {
    std::function<void()> work;
    std::promise<void> done;
};

}  // namespace

// The test now running; the static procedure has no object of its own and finds its state through
// this.
DialogTest* DialogTest::s_dialogTest = nullptr;

LRESULT DialogTest::RunnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kTaskMessage) {
        auto* task = reinterpret_cast<Task*>(lParam);
        // The work may run a modal dialog, whose loop can dispatch further tasks to this procedure
        // before this call returns.
        task->work();
        task->done.set_value();
        delete task;
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

INT_PTR DialogTest::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogTest* test = s_dialogTest;
    // The first message of an unknown dialog claims the pending name, before Record so that even
    // this message is logged under it. Clearing the name keeps the next dialog from taking it too.
    if (test->m_log.NameOf(dialog) == "?" && !test->m_nextName.empty()) {
        test->m_log.Name(dialog, test->m_nextName);
        test->m_dialogs[test->m_nextName] = dialog;
        test->m_nextName.clear();
    }
    test->m_log.Record(dialog, message, wParam, lParam);
    auto handler = test->m_dialogHandlers.find(test->m_log.NameOf(dialog));
    if (handler != test->m_dialogHandlers.end())
        if (std::optional<INT_PTR> answer = handler->second(dialog, message, wParam, lParam))
            return *answer;
    return FALSE;
}

void DialogTest::SetUp() {
    UserTest::SetUp();
    s_dialogTest = this;
    WNDCLASS info{};
    info.lpfnWndProc = &RunnerProcedure;
    info.lpszClassName = kRunnerClass;
    RegisterClass(&info);  // once per process
    // Hidden and topmost: never activated, never the main window.
    Run([this] {
        m_runner =
            CreateWindowEx(WS_EX_TOPMOST, kRunnerClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    });
    ASSERT_NE(m_runner, nullptr);
}

void DialogTest::TearDown() {
    m_dialogHandlers.clear();  // they may refer to the test's own variables
    // Destroying the owners ends the dialogs still running, so the plain loop gets control back.
    During([this] {
        // A copy, because destroying windows changes the list while it is walked. IsWindow is
        // asked again each time, since a window in the copy may have gone with its owner.
        std::vector<HWND> windows = User().topLevel;
        for (HWND window : windows)
            if (window != m_runner && IsWindow(window))
                DestroyWindow(window);
    });
    UserTest::TearDown();
    // Comes last because Procedure uses the pointer without a null check, and dialogs can still
    // receive messages until then.
    s_dialogTest = nullptr;
}

void DialogTest::During(const std::function<void()>& work) {
    // Waits until the work has returned, so work that opens a modal dialog belongs in Begin or
    // Open: here the test could never go on to close it.
    Begin(work).wait();
    Idle();
}

std::shared_future<void> DialogTest::Begin(std::function<void()> work) {
    auto* task = new Task{std::move(work), {}};
    // The future is taken before the post, since the UI thread may run and delete the task right
    // after it.
    std::shared_future<void> done = task->done.get_future().share();
    PostMessage(m_runner, kTaskMessage, 0, reinterpret_cast<LPARAM>(task));
    Idle();
    return done;
}

INT_PTR DialogTest::RunDialog(const std::string& name, const DialogResource& dialogTemplate, HWND owner,
                              LPARAM parameter) {
    m_nextName = name;
    const INT_PTR result = DialogBoxIndirectParam(nullptr, &dialogTemplate, owner, &Procedure, parameter);
    // If no dialog claimed the name, it must not stick to a later one.
    m_nextName.clear();
    return result;
}

std::shared_ptr<DialogRun> DialogTest::Open(const std::string& name, const DialogResource& dialogTemplate, HWND owner,
                                            LPARAM parameter) {
    auto run = std::make_shared<DialogRun>();
    // Only the address is captured, so the template must outlive the dialog. The run itself is
    // shared, so the result has a place to go even if the test drops its copy. It is written
    // before done becomes ready.
    const DialogResource* shown = &dialogTemplate;
    run->done = Begin([=, this] { run->result = RunDialog(name, *shown, owner, parameter); });
    return run;
}

bool DialogRun::Ended() const {
    return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void DialogTest::OnDialog(const std::string& name, DialogHandler handler) {
    m_dialogHandlers[name] = std::move(handler);
}

HWND DialogTest::DialogNamed(const std::string& name) const {
    auto found = m_dialogs.find(name);
    // The map keeps entries of closed dialogs, so the handle is checked before it is returned.
    return found != m_dialogs.end() && IsWindow(found->second) ? found->second : nullptr;
}

bool DialogTest::Ready(const std::shared_future<void>& done) {
    return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace user_test
