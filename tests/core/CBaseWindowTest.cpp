// CBaseWindow's message routing: every message reaches the handler of its own window's object
// with the parameters decoded, messages of a destroyed window reach nothing, and creation
// registers the class and the map entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/BaseWindowProc.h"
#include "core/CBaseWindow.h"
#include "core/WindowMap.h"
#include "tests/support/RenderTestSupport.h"
#include "tests/support/WindowTestSupport.h"

namespace {

using namespace wce;

// Writes every handler call into its log, with the parameters it was given.
class CProbeWindow : public CBaseWindow {
public:
    using CBaseWindow::Create;

    // One entry for each handler call, in order of arrival. Tests compare whole entries, so the
    // texts built below are part of what is checked.
    std::vector<std::string> log;
    HWND createdWindow = nullptr;
    std::u16string createdClass;
    int createdWidth = 0;
    // Nonzero means the message was dealt with and zero sends it on to default processing.
    // Starting at 1 keeps default processing out of the tests that don't ask for it.
    LRESULT handled = 1;  // what the handlers that may decline answer
    HBRUSH ctlColorBrush = nullptr;

    // Copies the class name and width out of the structure, because the test looks at them after
    // creation has finished.
    void OnCreate(HWND window, CREATESTRUCT* createInfo) override {
        log.push_back("OnCreate");
        createdWindow = window;
        createdClass = createInfo->lpszClass;
        createdWidth = createInfo->cx;
    }
    void OnShow() override { log.push_back("OnShow"); }
    void OnHide() override { log.push_back("OnHide"); }
    void OnPositionChanged(int left, int top, int right, int bottom) override {
        log.push_back(Format("OnPositionChanged(%d,%d,%d,%d)", left, top, right, bottom));
        // The base class still has to see the new edges, as the tests read them back through
        // GetRect.
        CBaseWindow::OnPositionChanged(left, top, right, bottom);
    }
    LRESULT OnKeyDown(WPARAM key, LPARAM flags) override {
        log.push_back(Format("OnKeyDown(%d,%d)", static_cast<int>(key), static_cast<int>(flags)));
        return handled;
    }
    LRESULT OnKeyUp(WPARAM key, LPARAM flags) override {
        log.push_back(Format("OnKeyUp(%d,%d)", static_cast<int>(key), static_cast<int>(flags)));
        return handled;
    }
    void OnPenDown(WPARAM keys, int x, int y) override {
        log.push_back(Format("OnPenDown(%d,%d,%d)", static_cast<int>(keys), x, y));
    }
    void OnPenUp(WPARAM keys, int x, int y) override {
        log.push_back(Format("OnPenUp(%d,%d,%d)", static_cast<int>(keys), x, y));
    }
    void OnPenMove(WPARAM keys, int x, int y) override {
        log.push_back(Format("OnPenMove(%d,%d,%d)", static_cast<int>(keys), x, y));
    }
    void OnCommand(WPARAM wParam, LPARAM lParam) override {
        log.push_back(Format("OnCommand(%d,%d)", static_cast<int>(wParam), static_cast<int>(lParam)));
    }
    void OnHelp() override { log.push_back("OnHelp"); }
    LRESULT OnVScroll(int code, int position) override {
        log.push_back(Format("OnVScroll(%d,%d)", code, position));
        return handled;
    }
    // Logs a word instead of the handle. The value 0x40 is the made-up control handle from the
    // parameter table; it is only compared and never used as a window.
    HBRUSH OnCtlColor(HDC, HWND control) override {
        log.push_back(Format("OnCtlColor(%s)", control == reinterpret_cast<HWND>(0x40) ? "control" : "other"));
        return ctlColorBrush;
    }
    LRESULT OnSetFocus() override {
        log.push_back("OnSetFocus");
        return handled;
    }
    // The message number is written in hexadecimal, so WM_APP + 5 appears as 8005, while both
    // parameters are decimal.
    LRESULT OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        log.push_back(Format("OnUserMessage(%x,%d,%d)", message, static_cast<int>(wParam), static_cast<int>(lParam)));
        return handled;
    }
    // Answers with its own flags instead of the handled field, so that a test can see this result
    // come back to the sender unchanged.
    LRESULT OnGetDlgCode() override {
        log.push_back("OnGetDlgCode");
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    }
    void OnDestroy() override {
        log.push_back("OnDestroy");
        // The base handler writes the trace line that the destroy test looks for, so it must still
        // run after the entry is logged.
        CBaseWindow::OnDestroy();
    }

    // The log from the first entry that is not a creation message.
    void Forget() { log.clear(); }

private:
    // Callers cast WPARAM and LPARAM to int because the arguments go to a C format function
    // unchecked, and %d must meet an int. Text beyond 95 characters is cut, which the entries here
    // stay well below.
    template <class... Args>
    static std::string Format(const char* format, Args... args) {
        char text[96];
        std::snprintf(text, sizeof text, format, args...);
        return text;
    }
};

constexpr const WCHAR* kProbeClass = u"ProbeWindow";

class CBaseWindowTest : public WindowTest {
protected:
    // Uses EXPECT because an ASSERT cannot return from a function that gives back a value.
    // Messages queued by the creation are handled before the probe is returned, so they don't turn
    // up in a later part of the test. They remain in the log, and tests that compare the whole log
    // call Forget first.
    std::unique_ptr<CProbeWindow> MakeProbe(int x, int y, int width, int height) {
        auto probe = std::make_unique<CProbeWindow>();
        EXPECT_TRUE(probe->Create(x, y, width, height, Parent(), Instance(), kProbeClass));
        RunUntilIdle();
        return probe;
    }
};

TEST_F(CBaseWindowTest, CreationRegistersTheObjectAndHandsOnCreateItsWindow) {
    // Counts are compared with this starting value, so the test does not depend on windows that
    // are already in the map.
    const int before = WindowMap::GetCount();
    auto probe = MakeProbe(10, 20, 50, 40);
    ASSERT_NE(probe->GetHandle(), nullptr);
    EXPECT_TRUE(IsWindow(probe->GetHandle()));
    EXPECT_EQ(WindowMap::GetCount(), before + 1);
    EXPECT_EQ(WindowMap::Find(probe->GetHandle()), probe.get());
    // The object waiting for its window is held only while creation runs. If it stayed set,
    // messages of another window could be taken for this object's.
    EXPECT_EQ(WindowMap::GetCreating(), nullptr);
    // The create message came before the window was in the map.
    ASSERT_FALSE(probe->log.empty());
    EXPECT_EQ(probe->log.front(), "OnCreate");
    EXPECT_EQ(probe->createdWindow, probe->GetHandle());
    EXPECT_EQ(probe->createdClass, kProbeClass);
    EXPECT_EQ(probe->createdWidth, 50);
    const RECT rect = probe->GetRect();
    EXPECT_EQ(rect.right - rect.left, 50);
    EXPECT_EQ(rect.bottom - rect.top, 40);
    EXPECT_TRUE(probe->IsVisible());
    EXPECT_TRUE(IsWindowVisible(probe->GetHandle()));
    // No title is passed to Create, so the class name has to serve as the window text too.
    WCHAR title[32] = {};
    GetWindowText(probe->GetHandle(), title, 32);
    EXPECT_EQ(std::u16string(title), kProbeClass);
    EXPECT_EQ(GetParent(probe->GetHandle()), Parent());
}

TEST_F(CBaseWindowTest, ASecondWindowOfTheClassTracesTheFailedRegistrationAndIsStillMade) {
    auto first = MakeProbe(0, 0, 20, 20);
    // Capturing starts after the first window, so the trace can only hold the second registration.
    // That one fails because the class name is already taken, yet the class exists and the window
    // can be made from it.
    DebugOutput trace;
    auto second = MakeProbe(30, 0, 20, 20);
    EXPECT_NE(second->GetHandle(), nullptr);
    EXPECT_NE(trace.Get().find("Unable to register window class ProbeWindow\n"), std::string::npos) << trace.Get();
}

TEST_F(CBaseWindowTest, ShowAndHideLongAfterCreationReachTheirOwnWindow) {
    auto target = MakeProbe(0, 0, 30, 30);
    std::vector<std::unique_ptr<CProbeWindow>> later;
    for (int i = 0; i < 70; ++i)  // past the map's first growth
        later.push_back(MakeProbe(40, 0, 10, 10));
    // Creation has already logged entries in all 71 probes. Clearing them lets the checks below
    // demand exact logs and, for the untouched windows, empty ones.
    target->Forget();
    for (auto& other : later)
        other->Forget();

    target->Show(false);
    RunUntilIdle();
    EXPECT_FALSE(target->IsVisible());
    EXPECT_FALSE(IsWindowVisible(target->GetHandle()));
    target->Show(true);
    RunUntilIdle();
    EXPECT_EQ(target->log, (std::vector<std::string>{"OnHide", "OnShow"}));
    // A window from the middle of the map, added before the last ones, shows that lookup does not
    // simply favour the first or the newest entry.
    later[35]->Show(false);
    RunUntilIdle();
    EXPECT_EQ(later[35]->log, (std::vector<std::string>{"OnHide"}));
    for (std::size_t i = 0; i < later.size(); ++i) {
        if (i != 35) {
            EXPECT_TRUE(later[i]->log.empty()) << "window " << i;
        }
    }
    EXPECT_EQ(target->log.size(), 2u);
}

TEST_F(CBaseWindowTest, DestroyRemovesExactlyItsOwnEntry) {
    auto first = MakeProbe(0, 0, 10, 10);
    auto middle = MakeProbe(20, 0, 10, 10);
    auto last = MakeProbe(40, 0, 10, 10);
    // The handle is saved now because destruction sets the object's own handle to null.
    const HWND stale = middle->GetHandle();
    const int before = WindowMap::GetCount();
    DebugOutput trace;

    // Destroying the middle one of three would expose a removal that takes the wrong neighbour.
    // DestroyWindow sends its messages before it returns, so the map can be checked at once.
    ASSERT_TRUE(DestroyWindow(stale));
    EXPECT_EQ(WindowMap::GetCount(), before - 1);
    EXPECT_EQ(WindowMap::Find(stale), nullptr);
    EXPECT_EQ(WindowMap::Find(first->GetHandle()), first.get());
    EXPECT_EQ(WindowMap::Find(last->GetHandle()), last.get());
    EXPECT_EQ(middle->GetHandle(), nullptr);
    EXPECT_FALSE(IsWindow(stale));
    // OnDestroy has to be the last entry: messages that the platform sends after it no longer find
    // an object.
    EXPECT_EQ(middle->log.back(), "OnDestroy");
    EXPECT_NE(trace.Get().find("CBaseWindow::OnDestroy()\n"), std::string::npos);
}

TEST_F(CBaseWindowTest, MessagesForAStaleHandleGoToDefaultProcessing) {
    auto other = MakeProbe(0, 0, 10, 10);
    auto doomed = MakeProbe(20, 0, 10, 10);
    const HWND stale = doomed->GetHandle();
    ASSERT_TRUE(DestroyWindow(stale));
    doomed->Forget();
    other->Forget();

    // Through the platform and straight into the window procedure, creation-time messages too.
    SendMessage(stale, WM_KEYDOWN, VK_DOWN, 1);
    // A posted message would be delivered only by the message loop, so the loop runs before the
    // logs are checked.
    PostMessage(stale, WM_APP + 1, 2, 3);
    RunUntilIdle();
    // Calling the procedure directly skips the platform's own check of the handle, so here the map
    // lookup alone decides. The result must equal that of DefWindowProc for the same parameters.
    const UINT messages[] = {WM_SHOWWINDOW, WM_ACTIVATE, WM_KEYDOWN, WM_APP + 1, WM_VSCROLL};
    for (UINT message : messages)
        EXPECT_EQ(BaseWindowProc(stale, message, 1, 0), DefWindowProc(stale, message, 1, 0)) << message;
    EXPECT_TRUE(doomed->log.empty());
    EXPECT_TRUE(other->log.empty());
}

TEST_F(CBaseWindowTest, HandlersGetTheDecodedParameters) {
    auto probe = MakeProbe(0, 0, 60, 60);
    UniqueBrush brush(CreateSolidBrush(RGB(1, 2, 3)));
    probe->ctlColorBrush = brush.get();
    // The call text is the one entry the log may hold afterwards, and result is what SendMessage
    // must return.
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::string call;
        LRESULT result;
    };
    // Coordinates are signed 16-bit halves of lParam: -3 is packed as 65533 and must come out as
    // -3 again. Scroll messages pack two values into wParam, so code 5 and position 40 arrive
    // separately. Message 0xBFFF is the last one of the application range. The handlers return 1
    // here, yet the sender gets 0, the usual answer for a processed message; only the dialog code
    // and the brush are passed through.
    const Case cases[] = {
        {WM_KEYDOWN, VK_DOWN, 0x40000001, "OnKeyDown(40,1073741825)", 0},
        {WM_KEYUP, VK_RETURN, 1, "OnKeyUp(13,1)", 0},
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 7), "OnPenDown(1,5,7)", 0},
        {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(-3), 9), "OnPenMove(1,-3,9)", 0},
        {WM_LBUTTONUP, 0, MAKELPARAM(59, static_cast<WORD>(-1)), "OnPenUp(0,59,-1)", 0},
        {WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40), 0, "OnVScroll(5,40)", 0},
        {WM_COMMAND, 40002, 0, "OnCommand(40002,0)", 0},
        {WM_HELP, 0, 0, "OnHelp", 0},
        {WM_APP + 5, 2, 3, "OnUserMessage(8005,2,3)", 0},
        {0xBFFF, 4, 5, "OnUserMessage(bfff,4,5)", 0},
        {WM_GETDLGCODE, 0, 0, "OnGetDlgCode", DLGC_WANTARROWS | DLGC_WANTCHARS},
        {WM_CTLCOLORBTN, 0, 0x40, "OnCtlColor(control)", reinterpret_cast<LRESULT>(brush.get())},
    };
    for (const Case& c : cases) {
        probe->Forget();
        // SendMessage returns after the handler has run, so the log is complete without running
        // the message loop.
        EXPECT_EQ(SendMessage(probe->GetHandle(), c.message, c.wParam, c.lParam), c.result) << c.call;
        EXPECT_EQ(probe->log, std::vector<std::string>{c.call});
    }
    // Messages outside the table reach no handler; neither does the first one past the user range.
    probe->Forget();
    DebugOutput trace;
    // 0xC000 begins the range of registered messages, one past the last number that OnUserMessage
    // receives.
    SendMessage(probe->GetHandle(), 0xC000, 0, 0);
    EXPECT_TRUE(probe->log.empty());
    EXPECT_NE(trace.Get().find("BaseWindowProc:\tCalling DefWindowProc\n"), std::string::npos) << trace.Get();
}

TEST_F(CBaseWindowTest, DeclinedMessagesGoOnToDefaultProcessing) {
    auto probe = MakeProbe(0, 0, 60, 60);
    // From here on the probe's handlers log the call but decline it.
    probe->handled = 0;
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const Case cases[] = {
        {WM_KEYDOWN, VK_UP, 1},
        {WM_KEYUP, VK_UP, 1},
        {WM_VSCROLL, SB_LINEDOWN, 0},
        {WM_APP, 0, 0},
    };
    for (const Case& c : cases) {
        probe->Forget();
        DebugOutput trace;
        // The expected value comes from calling DefWindowProc directly. That call goes around the
        // probe, so the log must still hold just the one entry from SendMessage.
        EXPECT_EQ(SendMessage(probe->GetHandle(), c.message, c.wParam, c.lParam),
                  DefWindowProc(probe->GetHandle(), c.message, c.wParam, c.lParam));
        EXPECT_EQ(probe->log.size(), 1u) << c.message;
        // Declined is not unknown: no "Calling DefWindowProc" line.
        EXPECT_EQ(trace.Get().find("Calling DefWindowProc"), std::string::npos);
    }
}

TEST_F(CBaseWindowTest, PositionChangesAreRecordedUnlessNeitherMovedNorResized) {
    auto probe = MakeProbe(0, 0, 60, 60);
    probe->Forget();
    // SetWindowPos takes a position and a size, while the handler gets edges: 5 + 30 = 35 and 6 +
    // 20 = 26.
    SetWindowPos(probe->GetHandle(), nullptr, 5, 6, 30, 20, SWP_NOZORDER);
    EXPECT_EQ(probe->log, std::vector<std::string>{"OnPositionChanged(5,6,35,26)"});
    const RECT moved = probe->GetRect();
    EXPECT_EQ(moved.left, 5);
    EXPECT_EQ(moved.bottom, 26);
    probe->Forget();
    // With both move and size switched off, the zeros are ignored. SWP_FRAMECHANGED makes the
    // platform send its position messages all the same, so it is the window procedure that has to
    // filter them.
    SetWindowPos(probe->GetHandle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_TRUE(probe->log.empty());
    // MoveTo takes edges, not a size, so this rectangle is 10 wide and 20 high.
    probe->MoveTo(RECT{1, 2, 11, 22});
    EXPECT_EQ(probe->log, std::vector<std::string>{"OnPositionChanged(1,2,11,22)"});
    // GetWindowRect answers in screen coordinates, which include the parent's position, so only
    // the size is compared.
    RECT window{};
    GetWindowRect(probe->GetHandle(), &window);
    EXPECT_EQ(window.right - window.left, 10);
    EXPECT_EQ(window.bottom - window.top, 20);
}

TEST_F(CBaseWindowTest, EveryMessageIsTraced) {
    auto probe = MakeProbe(0, 0, 60, 60);
    DebugOutput trace;
    // Both messages have a handler that cannot decline. An unhandled one would add a second line
    // with the same prefix, the one about DefWindowProc, and upset the count.
    SendMessage(probe->GetHandle(), WM_COMMAND, 1, 0);
    SendMessage(probe->GetHandle(), WM_HELP, 0, 0);
    std::size_t lines = 0;
    // Searching on from at + 1 steps past the match just found; searching from at would find it
    // again forever.
    for (std::size_t at = trace.Get().find("BaseWindowProc:\t"); at != std::string::npos;
         at = trace.Get().find("BaseWindowProc:\t", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u) << trace.Get();
}

TEST_F(CBaseWindowTest, DeletingTheObjectFirstTakesItsWindowAlong) {
    auto probe = MakeProbe(0, 0, 10, 10);
    // Taken before the reset, after which the object can no longer be asked for its handle.
    const HWND window = probe->GetHandle();
    const int before = WindowMap::GetCount();
    probe.reset();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(WindowMap::GetCount(), before - 1);
    EXPECT_EQ(WindowMap::Find(window), nullptr);
}

}  // namespace
