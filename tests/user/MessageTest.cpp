// The queue: nested sends, posted against sent order, filters, quit, timers on the virtual clock.
#include <atomic>
#include <thread>
#include <vector>

#include "platform/base/Time.h"
#include "tests/user/UserFixture.h"

namespace user_test {
namespace {

using namespace wce;
using Lines = std::vector<std::string>;

// WM_USER is 0x400, so these three show up in the log as 0x401, 0x402 and 0x403.
constexpr UINT kOuter = WM_USER + 1;
constexpr UINT kMiddle = WM_USER + 2;
constexpr UINT kInner = WM_USER + 3;

class MessageTest : public UserTest {};

// The outer send to a makes b send back to a, whose handler is entered again while its first call
// is still waiting. The results build up on the way out: 40 from the inner message, 41 from b, 42
// from a. The log shows the order of entry.
TEST_F(MessageTest, NestedSendsRunInsideEachOtherAndReturnTheirResults) {
    HWND a = Make("a", 0, 0, 0, 10, 10);
    HWND b = Make("b", 0, 0, 0, 10, 10);
    Handle("a", [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == kOuter)
            return SendMessage(b, kMiddle, 0, 0) + 1;
        if (message == kInner)
            return 40;
        return std::nullopt;
    });
    Handle("b", [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == kMiddle)
            return SendMessage(a, kInner, 0, 0) + 1;
        return std::nullopt;
    });
    m_log.Watch({kOuter, kMiddle, kInner});
    m_log.Clear();
    LRESULT result = 0;
    Run([&] { result = SendMessage(a, kOuter, 0, 0); });
    EXPECT_EQ(result, 42);
    EXPECT_EQ(m_log.Lines(), (Lines{"a 0x401", "b 0x402", "a 0x403"}));
}

// All three calls are made in one Run, so the queue is not served between them. The sent message
// bypasses the queue and is logged first, although another was posted before it. The two posted
// ones follow in posting order.
TEST_F(MessageTest, SentMessagesRunAtOncePostedOnesInOrderLater) {
    HWND a = Make("a", 0, 0, 0, 10, 10);
    m_log.Watch({kOuter, kMiddle, kInner});
    m_log.Clear();
    Run([&] {
        PostMessage(a, kOuter, 0, 0);
        SendMessage(a, kMiddle, 0, 0);
        PostMessage(a, kInner, 0, 0);
    });
    EXPECT_EQ(m_log.Lines(), (Lines{"a 0x402", "a 0x401", "a 0x403"}));
}

// Peeking happens in the same Run as the posting, so nothing has dispatched the messages yet.
TEST_F(MessageTest, PeekMessageFiltersAndLeavesOrRemoves) {
    HWND a = Make("a", 0, 0, 0, 10, 10);
    HWND b = Make("b", 0, 0, 0, 10, 10);
    Run([&] {
        PostMessage(a, kOuter, 1, 0);
        PostMessage(b, kMiddle, 2, 0);
        MSG message{};
        // A range of 0 to 0 means no filter on the message number, so only the window counts here.
        // PM_NOREMOVE leaves the message in place for the next call.
        EXPECT_TRUE(PeekMessage(&message, b, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(message.message, kMiddle);
        EXPECT_TRUE(PeekMessage(&message, nullptr, kMiddle, kMiddle, PM_REMOVE));
        EXPECT_EQ(message.wParam, 2u);
        // The message for b was removed by the previous filtered peek. The one for a is still
        // queued, but the window filter keeps it from being returned.
        EXPECT_FALSE(PeekMessage(&message, b, 0, 0, PM_REMOVE));
        EXPECT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(message.hwnd, a);
        EXPECT_FALSE(PeekMessage(&message, nullptr, kOuter, kInner, PM_REMOVE));
    });
}

// Posting and destroying share one Run, so the message is still queued when its window goes away.
TEST_F(MessageTest, MessagesPostedToADestroyedWindowAreDropped) {
    HWND a = Make("a", 0, 0, 0, 10, 10);
    m_log.Watch({kOuter});
    m_log.Clear();
    Run([&] {
        PostMessage(a, kOuter, 0, 0);
        DestroyWindow(a);
    });
    EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(MessageTest, TimersFireOnTheVirtualClockUntilKilled) {
    HWND a = Make("a", 0, 0, 0, 10, 10);
    m_log.Watch({WM_TIMER});
    m_log.Clear();
    Run([&] { SetTimer(a, 5, 100, nullptr); });
    Advance(99);
    EXPECT_TRUE(m_log.Lines().empty());
    // The clock now stands at 350 ms after the timer was set, past the ticks at 100, 200 and 300.
    // Each tick is delivered on its own, not merged into one.
    Advance(251);
    EXPECT_EQ(m_log.Lines(), (Lines{"a WM_TIMER id=5", "a WM_TIMER id=5", "a WM_TIMER id=5"}));
    m_log.Clear();
    Run([&] { EXPECT_TRUE(KillTimer(a, 5)); });
    Advance(500);
    EXPECT_TRUE(m_log.Lines().empty());
}

// A timer procedure is a plain function with no argument for the test's own data, so its times go
// into a global. The global outlives a test, which is why the test clears it first.
std::vector<DWORD> g_timerTimes;
void RecordTimer(HWND, UINT, UINT_PTR, DWORD time) {
    g_timerTimes.push_back(time);
}

// Without a window, SetTimer picks the id itself, and the returned value is the one KillTimer
// needs. In 95 ms a 30 ms timer fires at 30, 60 and 90, and the procedure gets the clock's time at
// each tick.
TEST_F(MessageTest, ATimerProcedureIsCalledWithTheClocksTime) {
    g_timerTimes.clear();
    const DWORD start = m_backend->Now();
    UINT_PTR id = 0;
    Run([&] { id = SetTimer(nullptr, 0, 30, &RecordTimer); });
    EXPECT_NE(id, 0u);
    Advance(95);
    EXPECT_EQ(g_timerTimes, (std::vector<DWORD>{start + 30, start + 60, start + 90}));
    Run([&] { KillTimer(nullptr, id); });
}

TEST_F(MessageTest, GetTickCountAndSleepFollowTheVirtualClock) {
    const DWORD start = GetTickCount();
    EXPECT_EQ(start, m_backend->Now());
    // Atomic because the sleeping thread writes it while the test thread reads it.
    std::atomic<bool> done{false};
    std::thread sleeper([&] {
        Sleep(250);
        done = true;
    });
    // The clock may move only once the thread is really asleep. If it advanced earlier, the sleep
    // would begin at a later time, its end would lie beyond the 250 ms given here, and the join
    // would wait forever.
    ASSERT_TRUE(m_backend->WaitUntilSleeping(1));
    Advance(249);
    EXPECT_FALSE(done);
    Advance(1);
    sleeper.join();  // returns only because the clock reached the sleep's end
    EXPECT_TRUE(done);
    EXPECT_EQ(GetTickCount(), start + 250);
}

// GetMessage returns zero for WM_QUIT alone, so got starts as TRUE to show the change. Both calls
// share one Run so that this GetMessage is the one to receive the quit. The exit code arrives in
// wParam.
TEST_F(MessageTest, QuitEndsGetMessageWithTheExitCode) {
    MSG message{};
    BOOL got = TRUE;
    Run([&] {
        PostQuitMessage(3);
        got = GetMessage(&message, nullptr, 0, 0);
    });
    EXPECT_FALSE(got);
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
}

}  // namespace
}  // namespace user_test
