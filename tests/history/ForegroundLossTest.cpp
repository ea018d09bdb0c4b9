/*
 * Checks that the search history reaches its file when another program takes the foreground, and
 * that nothing is written when a window of this program does. Window activation drives it: the
 * fixture's window procedure passes WM_ACTIVATE to SaveHistoryOnDeactivate with the history behind
 * g_history, and the tests switch programs by injecting events, let the messages run out and
 * compare the host file's bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "history/CSearchHistory.h"
#include "history/ForegroundLoss.h"
#include "platform/Windows.h"
#include "resources/NerikaResources.h"
#include "tests/support/WindowTestSupport.h"

using namespace wce;

namespace {

constexpr const WCHAR* kTestWindowClass = u"HistorySavingWindow";
// Set before the window is made, because creating it visible can already send WM_ACTIVATE, and
// cleared after it is destroyed.
CSearchHistory* g_history = nullptr;

// Does what the main window does with its activation.
LRESULT SavingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ACTIVATE) {
        SaveHistoryOnDeactivate(g_history, wParam, lParam);
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// Holds for numbers up to 0xFFFF, as two bytes carry the number: 0x0102 becomes 02 01 00 00, then
// position 0, kind 3 and two unused bytes.
std::string KanjiRecordBytes(DWORD number) {
    return std::string{static_cast<char>(number & 0xFF), static_cast<char>(number >> 8), 0, 0, 0, 3, 0, 0};
}

}  // namespace

class ForegroundLossTest : public WindowTest {
protected:
    void SetUp() override {
        ASSERT_NE(LoadNerikaResources(), nullptr);  // first, so it is the program module
        WindowTest::SetUp();
        g_history = &m_history;
        WNDCLASS info{};
        info.lpfnWndProc = SavingWindowProc;
        info.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        info.hInstance = Instance();
        info.lpszClassName = kTestWindowClass;
        RegisterClass(&info);
        m_window = CreateWindowEx(0, kTestWindowClass, u"Saving", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                  Instance(), nullptr);
        ASSERT_NE(m_window, nullptr);
        SetActiveWindow(m_window);
        RunUntilIdle();
        ASSERT_EQ(GetActiveWindow(), m_window);
    }
    void TearDown() override {
        if (IsWindow(m_window)) {
            DestroyWindow(m_window);
        }
        g_history = nullptr;
        WindowTest::TearDown();
    }

    // Runs the messages out before returning, so that the activation change and its save are over
    // when the test looks at the file.
    void Inject(InputEvent::Kind kind) {
        static_cast<HeadlessBackend*>(CurrentBackend())->Inject(InputEvent{kind});
        RunUntilIdle();
    }
    std::filesystem::path HostFile() const { return Device().Root() / "My Documents" / "Nerika.hst"; }
    // The word for a missing file keeps it apart from an empty one.
    std::string FileOrNone() const {
        return std::filesystem::exists(HostFile()) ? TemporaryDevice::ReadHostFile(HostFile()) : "(none)";
    }

    CSearchHistory m_history;
    HWND m_window = nullptr;
};

TEST_F(ForegroundLossTest, AnotherProgramComingToTheFrontSavesWhatWasShown) {
    m_history.AddToHistory(MakeKanjiRecord(0x0102));
    Inject(InputEvent::Kind::SwitchApp);
    EXPECT_NE(GetActiveWindow(), m_window);
    EXPECT_EQ(FileOrNone(), KanjiRecordBytes(0x0102));

    // The window has to be active again, or the second switch would not deactivate it.
    Inject(InputEvent::Kind::ReturnApp);
    ASSERT_EQ(GetActiveWindow(), m_window);
    m_history.AddToHistory(MakeKanjiRecord(7));
    Inject(InputEvent::Kind::SwitchApp);
    EXPECT_EQ(FileOrNone(), KanjiRecordBytes(0x0102) + KanjiRecordBytes(7));
}

TEST_F(ForegroundLossTest, AWindowOfTheProgramTakingOverSavesNothing) {
    m_history.AddToHistory(MakeKanjiRecord(9));
    // The same class gives this window the same procedure, so its own activation messages reach
    // the saving code too.
    HWND screen = CreateWindowEx(0, kTestWindowClass, u"Screen", WS_VISIBLE, 0, 0, 50, 50, m_window, nullptr,
                                 Instance(), nullptr);
    ASSERT_NE(screen, nullptr);
    SetActiveWindow(screen);
    RunUntilIdle();
    ASSERT_EQ(GetActiveWindow(), screen);
    EXPECT_EQ(FileOrNone(), "(none)") << "our own screen came to the front";

    // Going back to the window and then to another program saves.
    SetActiveWindow(m_window);
    RunUntilIdle();
    EXPECT_EQ(FileOrNone(), "(none)");
    Inject(InputEvent::Kind::SwitchApp);
    EXPECT_EQ(FileOrNone(), KanjiRecordBytes(9));
    DestroyWindow(screen);
}

TEST_F(ForegroundLossTest, AnUnchangedHistoryIsNotWrittenAgain) {
    Inject(InputEvent::Kind::SwitchApp);
    EXPECT_EQ(FileOrNone(), "(none)") << "nothing shown, nothing to write";
}
