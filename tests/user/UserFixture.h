#pragma once
// The window layer's tests run the windows on a UI thread of their own, over the headless back
// end: the test thread runs code on the UI thread (Run), injects input, waits until the UI
// thread is idle and moves the virtual clock. Test windows log what they receive and may answer
// a message themselves through a handler set by name before they are made.
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/backend/Headless.h"
#include "platform/user/User.h"
#include "tests/support/MessageLog.h"

namespace user_test {

using Handler = std::function<std::optional<wce::LRESULT>(wce::HWND, wce::UINT, wce::WPARAM, wce::LPARAM)>;

class UserTest : public ::testing::Test {
protected:
    static constexpr wce::COLORREF kBackground = 0x00336699;  // the test class's brush
    static const wce::WCHAR* const kClass;

    void SetUp() override;
    void TearDown() override;

    // Runs work on the UI thread and waits for it to finish.
    void Run(const std::function<void()>& work);
    // Makes a window of the test class named name (the log's name for it).
    wce::HWND Make(const std::string& name, wce::DWORD style, int x, int y, int width, int height,
                   wce::HWND parent = nullptr, const wce::WCHAR* className = nullptr);
    void Handle(const std::string& name, Handler handler);
    void Inject(const wce::InputEvent& event);
    void Tap(int x, int y);
    void Key(wce::UINT key, wce::DWORD holdMilliseconds = 0);
    void Idle();
    void Advance(wce::DWORD milliseconds);
    wce::COLORREF Pixel(int x, int y) const;  // of the presented screen, as a COLORREF

    test_support::MessageLog m_log;
    wce::HeadlessBackend* m_backend = nullptr;

private:
    static wce::LRESULT Procedure(wce::HWND window, wce::UINT message, wce::WPARAM wParam, wce::LPARAM lParam);
    void Loop();

    static UserTest* s_current;
    std::map<std::string, Handler> m_handlers;
    std::thread m_ui;
};

}  // namespace user_test
