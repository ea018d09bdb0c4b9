// The message box as a user meets it: the caption on the navigation bar, the text in a field
// that reads as page text, a scroll bar only when the text needs one, Up and Down by whole
// pages, and each way of answering (the soft keys, Back, another program in front, a cancel by
// the platform) with the number the caller gets.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>

#include "core/MessageBox.h"
#include "platform/Windows.h"
#include "resources/ResourceIds.h"
#include "resources/StringIds.h"
#include "tests/support/ProgramEnd.h"
#include "tests/support/TemporaryDevice.h"
#include "tests/support/UiDriver.h"

using namespace wce;

namespace {

std::u16string LongText() {
    std::u16string text;
    for (int line = 1; line <= 60; ++line) {
        text += u"Line " + std::u16string(1, static_cast<char16_t>(u'A' + line % 26)) + u" of a long notice.\r\n";
    }
    return text;
}

SCROLLINFO FieldScroll(HWND field) {
    SCROLLINFO info{};
    // GetScrollInfo needs the size and the mask filled in beforehand. The rest starts at zero, so
    // a page size of 0 tells a caller that nothing was read.
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(field, SB_VERT, &info);
    return info;
}

class MessageBoxTest : public testing::Test {
protected:
    void TearDown() override {
        // A test that stops at a failed ASSERT can leave its box open, so the program is ended
        // here. After a normal answer there is nothing left to stop.
        if (m_ui.Running()) {
            EXPECT_TRUE(m_ui.Stop());
        }
    }

    // The box as the whole program: its answer is the exit code.
    void StartBox(std::u16string text, std::u16string caption, UINT kind) {
        // The strings move into the closure because the box is still showing after StartBox has
        // returned and its own parameters are gone.
        ASSERT_TRUE(m_ui.Start([text = std::move(text), caption = std::move(caption), kind](HINSTANCE) {
            return ShowMessageBox(nullptr, text.c_str(), caption.c_str(), kind);
        }));
        m_box = m_ui.ActiveDialog();
        ASSERT_NE(m_box, nullptr);
    }
    HWND Field() const { return GetDlgItem(m_box, IDC_MESSAGE_TEXT); }
    // Reads the window style, so it tells whether the field has a vertical bar at all, not where
    // the bar stands.
    bool FieldHasScrollBar() const { return (GetWindowLong(Field(), GWL_STYLE) & WS_VSCROLL) != 0; }

    // Declared before m_ui, so the device is set up before the driver and taken down after it.
    TemporaryDevice m_device;
    UiDriver m_ui;
    HWND m_box = nullptr;
};

TEST_F(MessageBoxTest, AShortTextShowsItsCaptionTextAndOkWithoutAScrollBar) {
    StartBox(u"No search term.", u"Nerika", MB_OK);
    EXPECT_EQ(m_ui.NavigationBar().text, u"Nerika");
    auto field = m_ui.Control(m_box, IDC_MESSAGE_TEXT);
    ASSERT_TRUE(field.has_value());
    EXPECT_EQ(field->text, u"No search term.");
    EXPECT_FALSE(FieldHasScrollBar());
    // The field fills the screen under the navigation bar, two pixels in from the left.
    EXPECT_EQ(field->rect.left, 2);
    EXPECT_EQ(field->rect.top, 26);
    EXPECT_EQ(field->rect.right, 240);
    EXPECT_EQ(field->rect.bottom, 26 + 268);
    auto bar = m_ui.MenuBar();
    ASSERT_TRUE(bar.has_value());
    ASSERT_EQ(bar->buttons.size(), 1u);
    EXPECT_EQ(bar->buttons[0].text, u"OK");
    // Page text: black ink on the window colour, not a greyed read-only field.
    int ink = 0;
    // The band covers the first 20 pixel rows of the field. A pixel must be pure white or clearly
    // darker than white, with a low byte under 0xF0, so a pale grey background fails. Low bytes
    // under 0x60 count as ink, and more than 20 of them show that text was really drawn.
    for (int y = 26; y < 26 + 20; ++y) {
        for (int x = 2; x < 120; ++x) {
            const std::uint32_t pixel = m_ui.Pixel(x, y) & 0xFFFFFF;
            EXPECT_TRUE(pixel == 0xFFFFFF || (pixel & 0xFF) < 0xF0) << x << "," << y;
            ink += (pixel & 0xFF) < 0x60 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 20);
    EXPECT_FALSE(m_ui.Screenshot("message-box-short").empty());
    TapMenuBarButton(m_ui, 0);
    ASSERT_TRUE(WaitForProgramEnd(m_ui));
    EXPECT_EQ(m_ui.ExitCode(), IDOK);
}

TEST_F(MessageBoxTest, ALongTextScrollsByWholePagesWithUpAndDown) {
    StartBox(LongText(), u"Nerika Msg", MB_OK);
    ASSERT_TRUE(FieldHasScrollBar());
    EXPECT_FALSE(m_ui.Screenshot("message-box-scrolling").empty());
    SCROLLINFO info = FieldScroll(Field());
    ASSERT_EQ(info.nPos, 0);
    const int page = static_cast<int>(info.nPage);
    ASSERT_GT(page, 0);
    const int lastTop = info.nMax - page + 1;
    // Guards the steps below: the first Down can only land on exactly one page if the end is
    // further away than that. The text has lastTop + page lines, so this also means more than
    // three pages.
    ASSERT_GT(lastTop, 2 * page) << "the text is over three pages";

    ASSERT_TRUE(m_ui.Key(VK_DOWN));
    EXPECT_EQ(FieldScroll(Field()).nPos, page);
    ASSERT_TRUE(m_ui.Key(VK_UP));
    EXPECT_EQ(FieldScroll(Field()).nPos, 0);
    ASSERT_TRUE(m_ui.Key(VK_UP));  // never above the first page
    EXPECT_EQ(FieldScroll(Field()).nPos, 0);
    // More presses than the text needs, as long as ten pages reach lastTop. The surplus ones must
    // leave the position where it is.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(m_ui.Key(VK_DOWN));
    }
    EXPECT_EQ(FieldScroll(Field()).nPos, lastTop) << "stops at the last page";
    EXPECT_FALSE(m_ui.Screenshot("message-box-scrolled-to-end").empty());
    TapMenuBarButton(m_ui, 0);
    ASSERT_TRUE(WaitForProgramEnd(m_ui));
    EXPECT_EQ(m_ui.ExitCode(), IDOK);
}

// One row of the table below: the kind of box, what the user does to it, and the number that must
// come back. The name only labels a failure.
struct Answer {
    const char* name;
    UINT kind;
    std::function<bool(UiDriver&)> act;
    int expected;
};

TEST_F(MessageBoxTest, EachWayOfAnsweringGivesItsNumber) {
    // Button 0 is OK or Yes and button 1 is No. Leaving the box without a button gives other
    // numbers: Back gives IDM_BACK, and losing the foreground gives IDCANCEL although a Yes/No box
    // has no Cancel button. A caller that asks a Yes/No question therefore has to be ready for
    // more than IDYES and IDNO.
    const Answer answers[] = {
        {"OK", MB_OK, [](UiDriver& ui) { return TapMenuBarButton(ui, 0); }, IDOK},
        {"Yes", MB_YESNO, [](UiDriver& ui) { return TapMenuBarButton(ui, 0); }, IDYES},
        {"No", MB_YESNO, [](UiDriver& ui) { return TapMenuBarButton(ui, 1); }, IDNO},
        {"Yes by its soft key", MB_YESNO, [](UiDriver& ui) { return ui.SoftKey1(); }, IDYES},
        {"Back", MB_YESNO, [](UiDriver& ui) { return ui.Back(); }, static_cast<int>(IDM_BACK)},
        {"another program", MB_YESNO, [](UiDriver& ui) { return ui.SwitchApp(); }, IDCANCEL},
        {"platform cancel", MB_OK, [](UiDriver& ui) { return ui.PlatformCancel(); }, IDCANCEL},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.name);
        // A driver of its own for each row, so that each answer ends a separate program. The
        // fixture's m_ui is not started in this test, and TearDown then has nothing to stop.
        UiDriver ui;
        ASSERT_TRUE(ui.Start([kind = answer.kind](HINSTANCE) {
            return ShowMessageBox(nullptr, u"File already exists. Overwrite?", u"Nerika", kind);
        }));
        auto bar = ui.MenuBar();
        ASSERT_TRUE(bar.has_value());
        // Checked before the action, because the "No" row taps button 1, which exists only in a
        // Yes/No box.
        ASSERT_EQ(bar->buttons.size(), answer.kind == MB_YESNO ? 2u : 1u);
        if (answer.kind == MB_YESNO) {
            EXPECT_EQ(bar->buttons[0].text, u"Yes");
            EXPECT_EQ(bar->buttons[1].text, u"No");
        }
        // The exit code below decides whether the action worked, so its own result is not looked
        // at.
        answer.act(ui);
        ASSERT_TRUE(WaitForProgramEnd(ui));
        EXPECT_EQ(ui.ExitCode(), answer.expected);
    }
}

TEST_F(MessageBoxTest, TwoBoxesInARowShowEachItsOwnCaptionAndTextsComeByNumber) {
    ASSERT_TRUE(m_ui.Start([](HINSTANCE) {
        const int first = MessageBoxById(nullptr, IDS_NO_SEARCH_TERM, IDS_APP_TITLE, MB_OK);
        const int second = MessageBoxById(nullptr, IDS_NO_KANJI_INFO, IDS_MESSAGE_CAPTION, MB_OK);
        // Packs both answers into one exit code: IDOK is 1, so OK twice gives 1 * 10 + 1 = 11.
        return first * 10 + second;
    }));
    EXPECT_EQ(m_ui.NavigationBar().text, u"Nerika");
    EXPECT_EQ(m_ui.Control(m_ui.ActiveDialog(), IDC_MESSAGE_TEXT)->text, u"No search term.");
    // The first call returns only once its box is answered, so this tap is what brings up the
    // second box. The checks after it look up the active dialog again, since the first one is
    // gone.
    ASSERT_TRUE(TapMenuBarButton(m_ui, 0));
    EXPECT_EQ(m_ui.NavigationBar().text, u"Nerika Msg");
    EXPECT_EQ(m_ui.Control(m_ui.ActiveDialog(), IDC_MESSAGE_TEXT)->text, u"No kanji info available.");
    TapMenuBarButton(m_ui, 0);
    ASSERT_TRUE(WaitForProgramEnd(m_ui));
    EXPECT_EQ(m_ui.ExitCode(), 11);
}

TEST_F(MessageBoxTest, ItsProcedureAndDestructorsWriteTheirTraceLines) {
    std::mutex lock;
    std::string trace;
    // Installed before the box starts so that its first messages are caught too. The lock keeps
    // appends apart if lines arrive from different threads.
    SetDebugOutputSink([&](std::string_view text) {
        std::lock_guard guard(lock);
        trace.append(text);
    });
    StartBox(u"Invalid search result.", u"Nerika Msg", MB_OK);
    TapMenuBarButton(m_ui, 0);
    // The destructor lines are written only after the box has been answered, so the trace is read
    // after the program has ended.
    ASSERT_TRUE(WaitForProgramEnd(m_ui));
    // The sink refers to the local lock and trace, so it is removed before they go out of scope.
    SetDebugOutputSink({});
    EXPECT_NE(trace.find("MessageBoxProc:\t"), std::string::npos) << trace;
    // A derived destructor runs before that of its base, which fixes the order of the two lines.
    // Searching for them as one string also demands that nothing is written in between.
    EXPECT_NE(trace.find("~CMessageBoxDlg()\n~CScreen()\n"), std::string::npos) << trace;
}

}  // namespace
