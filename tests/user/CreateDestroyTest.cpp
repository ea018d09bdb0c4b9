// Creation and destruction: message order, failure from WM_CREATE, stale handles, classes.
#include <string>
#include <vector>

#include "tests/user/UserFixture.h"

namespace user_test {
namespace {

using namespace wce;
using Lines = std::vector<std::string>;

// Records the messages of a window's life, from WM_NCCREATE to WM_NCDESTROY, so that each test can
// compare whole sequences. A watched message that is absent from an expected list is therefore
// checked too.
class CreateDestroyTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        m_log.Watch({WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS,
                     WM_WINDOWPOSCHANGED, WM_DESTROY, WM_NCDESTROY});
    }
};

// With every position and size left to the default, the window gets 240x268 at 0,26. The rectangle
// read afterwards must agree with the logged messages: its bottom is 26 + 268 = 294.
TEST_F(CreateDestroyTest, AVisibleTopLevelWindowIsCreatedShownAndActivatedInTheDeviceOrder) {
    HWND main = Make("main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(m_log.Lines(),
              (Lines{"main WM_NCCREATE", "main WM_NCCALCSIZE", "main WM_CREATE", "main WM_SIZE 240x268",
                     "main WM_MOVE 0,26", "main WM_SHOWWINDOW 1", "main WM_ACTIVATE WA_ACTIVE other=none",
                     "main WM_SETFOCUS other=none", "main WM_WINDOWPOSCHANGED"}));
    RECT rect{};
    Run([&] { GetWindowRect(main, &rect); });
    EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<LONG>{0, 26, 240, 294}));
}

TEST_F(CreateDestroyTest, AChildIsShownWithoutActivation) {
    HWND main = Make("main", WS_VISIBLE, 0, 0, 100, 100);
    // Drops the parent's own creation messages, so that the list below holds the child's alone.
    m_log.Clear();
    Make("child", WS_CHILD | WS_VISIBLE, 5, 6, 20, 10, main);
    // WM_ACTIVATE and WM_SETFOCUS are watched, so their absence is what shows that the child took
    // neither activation nor focus.
    EXPECT_EQ(m_log.Lines(),
              (Lines{"child WM_NCCREATE", "child WM_NCCALCSIZE", "child WM_CREATE", "child WM_SIZE 20x10",
                     "child WM_MOVE 5,6", "child WM_SHOWWINDOW 1", "child WM_WINDOWPOSCHANGED"}));
}

// WM_DESTROY goes down the tree, each window before its children, and WM_NCDESTROY comes back up,
// children before their parent. So a is told of its destruction before a1, but a1 is freed before
// a.
TEST_F(CreateDestroyTest, DestroyReachesTheParentBeforeItsChildrenAndFreesChildrenFirst) {
    HWND main = Make("main", WS_VISIBLE, 0, 0, 100, 100);
    HWND a = Make("a", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, main);
    Make("a1", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, a);
    Make("b", WS_CHILD | WS_VISIBLE, 50, 50, 50, 50, main);
    m_log.Watch({WM_DESTROY, WM_NCDESTROY});
    m_log.Clear();
    Run([&] { EXPECT_TRUE(DestroyWindow(main)); });
    // Children in z-order (the last made is on top).
    EXPECT_EQ(m_log.Lines(), (Lines{"main WM_DESTROY", "b WM_DESTROY", "a WM_DESTROY", "a1 WM_DESTROY",
                                    "b WM_NCDESTROY", "a1 WM_NCDESTROY", "a WM_NCDESTROY", "main WM_NCDESTROY"}));
    Run([&] {
        EXPECT_FALSE(IsWindow(main));
        EXPECT_FALSE(IsWindow(a));
        EXPECT_EQ(GetActiveWindow(), nullptr);
        EXPECT_EQ(GetFocus(), nullptr);
    });
}

// Creation stops at WM_CREATE: no size, move or show message follows, only the two destroy
// messages.
TEST_F(CreateDestroyTest, MinusOneFromCreateFailsAndDestroysTheWindow) {
    HWND seen = nullptr;
    Handle("bad", [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_CREATE)
            return std::nullopt;
        // Make returns null on failure, so the handler is the one place where the test can get
        // hold of the failed window's handle.
        seen = window;
        return -1;
    });
    EXPECT_EQ(Make("bad", WS_VISIBLE, 0, 0, 10, 10), nullptr);
    EXPECT_EQ(m_log.Lines(),
              (Lines{"bad WM_NCCREATE", "bad WM_NCCALCSIZE", "bad WM_CREATE", "bad WM_DESTROY", "bad WM_NCDESTROY"}));
    ASSERT_NE(seen, nullptr);
    Run([&] { EXPECT_FALSE(IsWindow(seen)); });
}

// Each window is destroyed before the next is made, which gives the system every chance to hand
// out the same handle again. The four handles are then compared pairwise, 0 + 1 + 2 + 3 = 6
// comparisons.
TEST_F(CreateDestroyTest, ADestroyedHandleStaysDeadAndIsNeverReused) {
    std::vector<HWND> made;
    for (int i = 0; i < 4; ++i) {
        HWND window = Make("w" + std::to_string(i), 0, 0, 0, 10, 10);
        made.push_back(window);
        Run([&] { DestroyWindow(window); });
    }
    m_log.Clear();
    Run([&] {
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_FALSE(IsWindow(made[i]));
            // A message to a dead handle returns 0 and sets the last error, which has to be read
            // before another call can change it.
            EXPECT_EQ(SendMessage(made[i], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"x")), 0);
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_NE(made[i], made[j]);
        }
    });
    EXPECT_TRUE(m_log.Lines().empty());
}

// Calls that reached each procedure; the test below zeroes both just before it creates its window.
int g_firstCalls = 0;
int g_secondCalls = 0;
LRESULT FirstProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ++g_firstCalls;
    return DefWindowProc(window, message, wParam, lParam);
}
LRESULT SecondProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ++g_secondCalls;
    return DefWindowProc(window, message, wParam, lParam);
}

// Class names are compared without regard to case: "TWICE" collides with "Twice", and the window
// asks for "twice". The first registration supplies both the procedure and the background.
TEST_F(CreateDestroyTest, ASecondRegistrationFailsAndWindowsKeepTheFirst) {
    // The brushes are static because the class stays registered after the test and still refers to
    // its brush.
    static UniqueBrush red(CreateSolidBrush(RGB(255, 0, 0)));
    static UniqueBrush green(CreateSolidBrush(RGB(0, 255, 0)));
    WNDCLASS first{};
    first.lpfnWndProc = &FirstProcedure;
    first.hbrBackground = red.get();
    first.lpszClassName = u"Twice";
    WNDCLASS second = first;
    second.lpfnWndProc = &SecondProcedure;
    second.hbrBackground = green.get();
    second.lpszClassName = u"TWICE";
    Run([&] {
        // Clears a registration left by an earlier run of this test in the same process; otherwise
        // the first RegisterClass would fail.
        UnregisterClass(u"Twice", nullptr);
        EXPECT_NE(RegisterClass(&first), 0);
        EXPECT_EQ(RegisterClass(&second), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
        g_firstCalls = g_secondCalls = 0;
        CreateWindowEx(0, u"twice", u"", WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr, nullptr, nullptr);
    });
    EXPECT_GT(g_firstCalls, 0);
    EXPECT_EQ(g_secondCalls, 0);
    // A point well inside the 40x40 window, painted with the first class's brush.
    EXPECT_EQ(Pixel(20, 20), RGB(255, 0, 0));
}

TEST_F(CreateDestroyTest, ASystemColourIndexPlusOneIsTheBackgroundOfThatColour) {
    WNDCLASS info{};
    info.lpfnWndProc = &DefWindowProc;
    // The brush field takes a system colour index plus one in place of a handle; the one added
    // keeps index 0 distinct from a null brush.
    info.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_HIGHLIGHT + 1));
    info.lpszClassName = u"Highlighted";
    Run([&] {
        RegisterClass(&info);
        CreateWindowEx(0, u"Highlighted", u"", WS_VISIBLE, 10, 10, 30, 30, nullptr, nullptr, nullptr, nullptr);
    });
    EXPECT_EQ(Pixel(20, 20), GetSysColor(COLOR_HIGHLIGHT));
}

// On the screen main starts at 10,20, a at 15,25 and b at 50,60; the expected numbers below follow
// from these origins.
TEST_F(CreateDestroyTest, TreeRelationsAndCoordinates) {
    HWND main = Make("main", WS_VISIBLE, 10, 20, 100, 100);
    HWND a = Make("a", WS_CHILD | WS_VISIBLE, 5, 5, 30, 30, main);
    HWND b = Make("b", WS_CHILD | WS_VISIBLE, 40, 40, 30, 30, main);
    Run([&] {
        EXPECT_EQ(GetParent(a), main);
        EXPECT_EQ(GetParent(main), nullptr);
        EXPECT_TRUE(IsChild(main, a));
        EXPECT_FALSE(IsChild(a, main));
        EXPECT_EQ(GetWindow(main, GW_CHILD), b);  // the last made is on top
        EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
        POINT point{0, 0};
        ClientToScreen(a, &point);
        EXPECT_EQ(point.x, 15);
        EXPECT_EQ(point.y, 25);
        POINT points[1] = {{1, 2}};
        MapWindowPoints(a, b, points, 1);
        // From a to b both axes shift by 15 - 50 = 25 - 60 = -35, so x = 1 becomes -34.
        EXPECT_EQ(points[0].x, 1 - 35);
        // The first point is inside a, the second in main but left of and above a, and the third
        // outside main, which ends at 110,120.
        EXPECT_EQ(WindowFromPoint(POINT{16, 26}), a);
        EXPECT_EQ(WindowFromPoint(POINT{12, 22}), main);
        EXPECT_EQ(WindowFromPoint(POINT{200, 200}), nullptr);
        SetWindowText(main, u"Title");
        EXPECT_EQ(FindWindow(u"logwindow", u"Title"), main);
        WCHAR text[3];
        // A buffer of 3 holds two characters and the terminator; the count returned leaves the
        // terminator out.
        EXPECT_EQ(GetWindowText(main, text, 3), 2);
        EXPECT_EQ(std::u16string(text), u"Ti");
        ShowWindow(a, SW_HIDE);
        EXPECT_FALSE(IsWindowVisible(a));
        // With a hidden, the same point as before falls through to its parent.
        EXPECT_EQ(WindowFromPoint(POINT{16, 26}), main);
    });
}

TEST_F(CreateDestroyTest, WindowLongsKeepStylesUserDataAndExtraValues) {
    WNDCLASS info{};
    info.lpfnWndProc = &DefWindowProc;
    info.cbWndExtra = 12;
    info.lpszClassName = u"Extra";
    Run([&] {
        RegisterClass(&info);
        HWND window = CreateWindowEx(0, u"Extra", u"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(window, nullptr);  // a child needs a parent
        window = CreateWindowEx(0, u"Extra", u"", WS_BORDER, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(GetWindowLong(window, GWL_STYLE), static_cast<LONG>(WS_BORDER));
        // The value needs more than 32 bits, so a slot that kept only a LONG would fail the
        // comparison.
        SetWindowLongPtr(window, GWL_USERDATA, 0x123456789);
        EXPECT_EQ(GetWindowLongPtr(window, GWL_USERDATA), 0x123456789);
        // The setter returns the previous value, 0 here because the extra bytes start zeroed.
        // DWL_MSGRESULT still reads 0 afterwards, so the two slots do not overlap.
        EXPECT_EQ(SetWindowLongPtr(window, DWL_USER, 77), 0);
        EXPECT_EQ(GetWindowLongPtr(window, DWL_USER), 77);
        EXPECT_EQ(GetWindowLongPtr(window, DWL_MSGRESULT), 0);
        // The class asked for 12 extra bytes, offsets 0 to 11, so offset 12 is the first one
        // refused.
        EXPECT_EQ(GetWindowLongPtr(window, 12), 0);  // past the extra bytes
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        RECT client{};
        GetClientRect(window, &client);
        // The width of 10 loses one pixel on each side: 10 - 1 - 1 = 8.
        EXPECT_EQ(client.right, 8);  // inside the one-pixel border
        DestroyWindow(window);
    });
}

}  // namespace
}  // namespace user_test
