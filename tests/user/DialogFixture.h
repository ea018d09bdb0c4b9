#pragma once
// Dialog tests: modal dialogs block the UI thread's caller, so work reaches the UI thread through
// a hidden runner window that every loop (the dialogs' too) dispatches to. Dialogs run with a
// logging dialog procedure: each message is recorded under the dialog's name, then handed to
// the handler set for that name; what the handler leaves goes to the default handling.
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>

#include "platform/user/controls/ButtonControl.h"
#include "platform/user/controls/StaticControl.h"
#include "tests/user/UserFixture.h"

namespace user_test {

using DialogHandler = std::function<std::optional<wce::INT_PTR>(wce::HWND, wce::UINT, wce::WPARAM, wce::LPARAM)>;

// A modal dialog started from the test: done once DialogBoxParam has returned its result.
struct DialogRun {
    std::shared_future<void> done;
    wce::INT_PTR result = 0;
    bool Ended() const;
};

class DialogTest : public UserTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs work on the UI thread inside whatever loop runs now and waits for it.
    void During(const std::function<void()>& work);
    // Starts work on the UI thread without waiting for it (it may run a modal dialog), then waits
    // until the UI thread is idle. The future is ready once work has returned.
    std::shared_future<void> Begin(std::function<void()> work);
    // On the UI thread: a modal dialog named name from dialogTemplate.
    wce::INT_PTR RunDialog(const std::string& name, const wce::DialogResource& dialogTemplate, wce::HWND owner,
                           wce::LPARAM parameter = 0);
    // From the test: Begin(RunDialog(...)). Dialogs still running when the test ends are ended by
    // destroying their owners (their handlers are dropped first).
    std::shared_ptr<DialogRun> Open(const std::string& name, const wce::DialogResource& dialogTemplate, wce::HWND owner,
                                    wce::LPARAM parameter = 0);
    void OnDialog(const std::string& name, DialogHandler handler);
    // The dialog of that name while it exists (null otherwise).
    wce::HWND DialogNamed(const std::string& name) const;

    static bool Ready(const std::shared_future<void>& done);

private:
    static wce::INT_PTR Procedure(wce::HWND dialog, wce::UINT message, wce::WPARAM wParam, wce::LPARAM lParam);
    static wce::LRESULT RunnerProcedure(wce::HWND window, wce::UINT message, wce::WPARAM wParam, wce::LPARAM lParam);

    static DialogTest* s_dialogTest;
    wce::HWND m_runner = nullptr;
    std::string m_nextName;
    std::map<std::string, DialogHandler> m_dialogHandlers;
    std::map<std::string, wce::HWND> m_dialogs;
};

}  // namespace user_test
