// The text screen as a user meets it: a long text under the menu bar the caller chose, scrolled
// a page per Up or Down release and by the stylus on its scroll bar (arrows, page areas, the
// thumb dragged), and ended by its commands, the Back key or a cancel by the platform.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/Windows.h"
#include "render/CEUCWndScrollable.h"
#include "render/CHBFBitmapFont.h"
#include "render/CJpnTextDlg.h"
#include "resources/ResourceIds.h"
#include "tests/support/ProgramEnd.h"
#include "tests/support/RenderTestSupport.h"
#include "tests/support/TemporaryDevice.h"
#include "tests/support/UiDriver.h"

using namespace wce;

namespace {

// Lines of the drawing font's two characters and a few words, over three screens in all.
std::string LongText() {
    std::string text;
    for (int line = 0; line < 80; ++line) {
        text += line % 2 == 0 ? "\xA1\xA1 line " : "\xA1\xA2 line ";
        text += std::to_string(line + 1) + "\n";
    }
    return text;
}

// The text screen run as the whole program over no owner; the command it ended with is the
// exit code.
class CJpnTextDlgTest : public testing::Test {
protected:
    void TearDown() override {
        if (m_ui.Running()) {
            EXPECT_TRUE(m_ui.Stop());
        }
    }

    void StartScreen(const std::string& text, UINT menuBar, const WCHAR* fontPath) {
        m_screenObject = nullptr;
        ASSERT_TRUE(m_ui.Start([this, text, menuBar, fontPath](HINSTANCE instance) {
            CHBFBitmapFont font(fontPath);
            CJpnTextDlg screen(&font);
            screen.SetText(text.c_str());
            m_screenObject = &screen;
            const int command = screen.Run(nullptr, instance, menuBar);
            m_screenObject = nullptr;
            return command;
        }));
        ASSERT_NE(m_screenObject, nullptr);
        ASSERT_NE(m_screenObject->GetViewer(), nullptr);
        m_viewer = m_screenObject->GetViewer()->GetHandle();
    }
    void StartLong() { StartScreen(LongText(), IDR_NO_MATCHES_MENUBAR, WriteDrawingFont(m_device)); }

    SCROLLINFO Scroll() const {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(m_viewer, SB_VERT, &info);
        return info;
    }
    // The text window's top in the viewer: minus the part scrolled away.
    int TextTop() const {
        RECT text{};
        GetWindowRect(m_screenObject->GetViewer()->GetTextWindow().GetHandle(), &text);
        RECT viewer{};
        GetWindowRect(m_viewer, &viewer);
        return text.top - viewer.top;
    }
    RECT Bar() const {
        RECT bar{};
        GetWindowRect(m_viewer, &bar);
        bar.left = bar.right - GetSystemMetrics(SM_CXVSCROLL);
        return bar;
    }
    // The thumb's place on the bar from the scroll state.
    int ThumbCentre() const {
        const SCROLLINFO info = Scroll();
        const RECT bar = Bar();
        const int arrow = GetSystemMetrics(SM_CYVSCROLL);
        const int track = bar.bottom - bar.top - 2 * arrow;
        const int range = info.nMax - info.nMin + 1;
        const int thumb = std::max(8, track * static_cast<int>(info.nPage) / range);
        const int movable = range - static_cast<int>(info.nPage);
        const int top = bar.top + arrow + (movable > 0 ? (track - thumb) * (info.nPos - info.nMin) / movable : 0);
        return top + thumb / 2;
    }

    TemporaryDevice m_device;
    UiDriver m_ui;
    CJpnTextDlg* m_screenObject = nullptr;
    HWND m_viewer = nullptr;
};

TEST_F(CJpnTextDlgTest, FillsTheScreenUnderItsMenuBarWithTheTextFocused) {
    StartLong();
    HWND dialog = m_ui.ActiveDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(m_ui.NavigationBar().text, u"Nerika");
    RECT viewer{};
    GetWindowRect(m_viewer, &viewer);
    EXPECT_EQ(viewer.left, 0);
    EXPECT_EQ(viewer.top, 26);
    EXPECT_EQ(viewer.right, 240);
    EXPECT_EQ(viewer.bottom, 26 + 268 - 2);
    EXPECT_EQ(m_ui.Focus(), m_viewer);
    auto bar = m_ui.MenuBar();
    ASSERT_TRUE(bar.has_value());
    ASSERT_EQ(bar->buttons.size(), 2u);
    EXPECT_EQ(bar->buttons[0].text, u"New Search");
    EXPECT_EQ(bar->buttons[1].text, u"Back");
    const SCROLLINFO info = Scroll();
    EXPECT_EQ(info.nPos, 0);
    EXPECT_GT(info.nMax, 3 * static_cast<int>(info.nPage));
}

TEST_F(CJpnTextDlgTest, UpAndDownMoveAPagePerRelease) {
    StartLong();
    const int page = static_cast<int>(Scroll().nPage);
    ASSERT_TRUE(m_ui.Key(VK_DOWN));
    EXPECT_EQ(Scroll().nPos, page);
    EXPECT_EQ(TextTop(), -page);
    ASSERT_TRUE(m_ui.Key(VK_DOWN));
    EXPECT_EQ(Scroll().nPos, 2 * page);
    ASSERT_TRUE(m_ui.Key(VK_UP));
    EXPECT_EQ(Scroll().nPos, page);
    EXPECT_EQ(TextTop(), -page);
}

TEST_F(CJpnTextDlgTest, TheStylusOnTheScrollBarScrollsTheText) {
    StartLong();
    const SCROLLINFO start = Scroll();
    const int page = static_cast<int>(start.nPage);
    const RECT bar = Bar();
    const int x = (bar.left + bar.right) / 2;
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);

    ASSERT_TRUE(m_ui.Tap(x, bar.bottom - arrow - 3));  // the page area above the down arrow
    EXPECT_EQ(Scroll().nPos, page);
    EXPECT_EQ(TextTop(), -page);
    ASSERT_TRUE(m_ui.Tap(x, bar.bottom - arrow / 2));  // the down arrow: a line
    const int afterLine = Scroll().nPos;
    EXPECT_GT(afterLine, page);
    EXPECT_LT(afterLine, 2 * page);
    EXPECT_EQ(TextTop(), -afterLine);
    ASSERT_TRUE(m_ui.Tap(x, bar.top + arrow / 2));  // the up arrow
    EXPECT_EQ(Scroll().nPos, page);

    // Dragging the thumb to the bottom of the bar shows the end of the text.
    const int thumb = ThumbCentre();
    ASSERT_TRUE(m_ui.PenDown(x, thumb));
    ASSERT_TRUE(m_ui.PenMove(x, thumb + 40));
    const int midway = Scroll().nPos;
    EXPECT_GT(midway, page);
    EXPECT_EQ(TextTop(), -midway) << "the text follows the thumb while it is dragged";
    ASSERT_TRUE(m_ui.PenMove(x, bar.bottom + 30));
    ASSERT_TRUE(m_ui.PenUp(x, bar.bottom + 30));
    const SCROLLINFO end = Scroll();
    EXPECT_EQ(end.nPos, end.nMax - static_cast<int>(end.nPage) + 1);
    EXPECT_EQ(TextTop(), -end.nPos);
    ASSERT_TRUE(m_ui.Tap(x, bar.top + arrow + 2));  // the page area below the up arrow
    EXPECT_EQ(Scroll().nPos, end.nPos - page);
}

TEST_F(CJpnTextDlgTest, EndsWithItsCommandsTheBackKeyOrAPlatformCancel) {
    const std::pair<const char*, std::function<bool(UiDriver&)>> ways[] = {
        {"New Search", [](UiDriver& ui) { return ui.SoftKey1(); }},
        {"Back button", [](UiDriver& ui) { return ui.SoftKey2(); }},
        {"Back key", [](UiDriver& ui) { return ui.Back(); }},
        {"platform cancel", [](UiDriver& ui) { return ui.PlatformCancel(); }},
    };
    const int expected[] = {static_cast<int>(IDM_SEARCH), static_cast<int>(IDM_BACK), static_cast<int>(IDM_BACK),
                            IDCANCEL};
    int index = 0;
    for (const auto& [name, act] : ways) {
        SCOPED_TRACE(name);
        UiDriver ui;
        const WCHAR* font = WriteDrawingFont(m_device);
        ASSERT_TRUE(ui.Start([font](HINSTANCE instance) {
            CHBFBitmapFont small(font);
            CJpnTextDlg screen(&small);
            screen.SetTextFromWide(u"No matches found.");
            return screen.Run(nullptr, instance, IDR_NO_MATCHES_MENUBAR);
        }));
        act(ui);
        ASSERT_TRUE(WaitForProgramEnd(ui));
        EXPECT_EQ(ui.ExitCode(), expected[index++]);
    }
}

TEST_F(CJpnTextDlgTest, AShortTextStaysPutAndTheLogoSitsAtTheBottomRight) {
    StartScreen("No matches found.", IDR_NO_MATCHES_MENUBAR, WriteDrawingFont(m_device));
    const SCROLLINFO info = Scroll();
    EXPECT_LT(info.nMax, static_cast<int>(info.nPage));
    ASSERT_TRUE(m_ui.Key(VK_DOWN));
    EXPECT_EQ(Scroll().nPos, 0);
    EXPECT_EQ(TextTop(), 0);
    // The corner mark (bitmap 136) left of the scroll bar, at the bottom of the viewer; the
    // bottom left stays blank.
    RECT viewer{};
    GetWindowRect(m_viewer, &viewer);
    const int right = viewer.right - GetSystemMetrics(SM_CXVSCROLL);
    auto marked = [this, &viewer](int left, int right) {
        int count = 0;
        for (int y = viewer.bottom - 30; y < viewer.bottom; ++y) {
            for (int x = left; x < right; ++x) {
                count += (m_ui.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(marked(right - 30, right), 100);
    EXPECT_EQ(marked(0, 30), 0);
}

// With the installed fonts when the real data is there, for a person to look at.
TEST_F(CJpnTextDlgTest, ScreenshotOfAnEntry) {
    const WCHAR* font = WriteDrawingFont(m_device);
    const char* real = std::getenv("NERIKA_REAL_DEVICE");
    const std::filesystem::path source =
        real != nullptr ? std::filesystem::path(real) / "Program Files" / "Nerika" : std::filesystem::path();
    std::string entry;
    if (real != nullptr && std::filesystem::exists(source / "newknj16.hbf")) {
        for (const char* name : {"newknj16.hbf", "newknj16.bin"}) {
            m_device.Write(std::string("Fonts/") + name, TemporaryDevice::ReadHostFile(source / name));
        }
        font = u"\\Fonts\\newknj16.hbf";
        entry = EucFromUtf8("水 [みず]\n\n1. (n) water\n2. cold water\n\n");
        for (int i = 0; i < 30; ++i) {
            entry += EucFromUtf8("水曜日 [すいようび] Wednesday; 水泳 [すいえい] swimming\n");
        }
    } else {
        entry = LongText();
    }
    StartScreen(entry, IDR_NO_MATCHES_MENUBAR, font);
    EXPECT_FALSE(m_ui.Screenshot("text-screen").empty());
    ASSERT_TRUE(m_ui.Key(VK_DOWN));
    EXPECT_FALSE(m_ui.Screenshot("text-screen-page-2").empty());
}

}  // namespace
