// The scrollable text viewer: its scroll bar set to the text, a page per Up or Down release,
// the text following every scroll notification, and the logo held at the bottom right.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "render/CEUCWndScrollable.h"
#include "render/CHBFBitmapFont.h"
#include "tests/support/RenderTestSupport.h"
#include "tests/support/WindowTestSupport.h"

namespace {

using namespace wce;

constexpr int kWidth = 240;
constexpr int kHeight = 200;
// Logo pixels are recognised by this colour alone, so it has to differ from both the window colour
// and the text colour.
constexpr COLORREF kLogoColour = RGB(200, 40, 90);
constexpr int kLogoWidth = 20;
constexpr int kLogoHeight = 10;

COLORREF LogoPixel(int, int) {
    return kLogoColour;
}

// Lines of one Japanese character each.
std::string Lines(int count) {
    std::string text;
    // The two characters alternate so that neighbouring lines look different: a count of 3 gives
    // the first, the second and the first again, each ended by a newline.
    for (int i = 0; i < count; ++i)
        text += i % 2 == 0 ? "\xA1\xA1\n" : "\xA1\xA2\n";
    return text;
}

// Holds one viewer over the drawing font. The font is declared before the viewer, so it is built
// first and destroyed last, and the pointer passed to Create stays valid for the viewer's whole
// life.
class CEUCWndScrollableTest : public WindowTest {
protected:
    CEUCWndScrollableTest() : m_font(WriteDrawingFont(Device())) {}

    void SetUp() override {
        WindowTest::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use the
        // viewer's handle without checking it.
        ASSERT_TRUE(m_viewer.Create(0, 0, kWidth, kHeight, Parent(), Instance(), &m_font, u"EUCWNDSCROLLABLE"));
    }

    SCROLLINFO Scroll() {
        SCROLLINFO info{};
        // GetScrollInfo needs the structure size set beforehand. SIF_ALL then asks for range, page
        // and position in one call.
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(m_viewer.GetHandle(), SB_VERT, &info);
        return info;
    }

    // The text window's top and bottom in the viewer.
    std::pair<int, int> TextPlace() {
        RECT rect{};
        GetWindowRect(m_viewer.GetTextWindow().GetHandle(), &rect);
        // The rectangle is passed as two points, from screen coordinates (the null window) to the
        // viewer's client area. Once the text is scrolled, the top is negative.
        MapWindowPoints(nullptr, m_viewer.GetHandle(), reinterpret_cast<POINT*>(&rect), 2);
        return {rect.top, rect.bottom};
    }

    // A text a little over three pages tall.
    void SetThreePages() {
        // The line count is found by trying, since it depends on the line height. A text that fits
        // reports a page of nMax + 1, so the loop goes on until the range really exceeds three
        // pages. Stopping at the first such count keeps the excess under one line, which the
        // paging tests rely on.
        int lines = 1;
        for (;; ++lines) {
            m_viewer.SetText(Lines(lines).c_str());
            const SCROLLINFO info = Scroll();
            if (info.nMax > 3 * static_cast<int>(info.nPage))
                break;
        }
        RunUntilIdle();
    }

    CHBFBitmapFont m_font;
    CEUCWndScrollable m_viewer;
};

TEST_F(CEUCWndScrollableTest, TheScrollBarFollowsTheText) {
    m_viewer.SetText(Lines(3).c_str());
    RunUntilIdle();
    SCROLLINFO info = Scroll();
    RECT client{};
    GetClientRect(m_viewer.GetHandle(), &client);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nPos, 0);
    // The page asked for is the client height; the scroll bar keeps it within the range.
    EXPECT_LT(info.nMax, client.bottom);
    // Positions run from 0 to nMax inclusive, so an nMax of 50 gives a page of 51. The page then
    // covers the whole range and nothing can scroll.
    EXPECT_EQ(static_cast<int>(info.nPage), info.nMax + 1);
    // The text window is exactly as tall as the text.
    EXPECT_EQ(TextPlace(), std::make_pair(0, info.nMax));

    SetThreePages();
    info = Scroll();
    // The client rectangle was read before the scroll bar appeared. Its height still holds,
    // because a vertical bar narrows only the width.
    EXPECT_EQ(static_cast<int>(info.nPage), client.bottom);
    EXPECT_GT(info.nMax, 3 * static_cast<int>(info.nPage));
    EXPECT_EQ(TextPlace(), std::make_pair(0, info.nMax));
    // The scroll bar is shown now and takes its width from the client area.
    GetClientRect(m_viewer.GetHandle(), &client);
    EXPECT_EQ(client.right, kWidth - GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(CEUCWndScrollableTest, DownAndUpReleasesMoveAPageEach) {
    SetThreePages();
    SetFocus(m_viewer.GetHandle());
    const SCROLLINFO start = Scroll();
    const int page = static_cast<int>(start.nPage);
    // With a page of 200 and an nMax of 610 this is 411, so three Down releases go to 200, 400 and
    // 411, the last one cut short.
    const int last = start.nMax - page + 1;  // the device's highest position

    // Pressing alone scrolls nothing: the page turns on release.
    KeyDown(VK_DOWN);
    RunUntilIdle();
    EXPECT_EQ(Scroll().nPos, 0);
    KeyUp(VK_DOWN);
    RunUntilIdle();
    EXPECT_EQ(Scroll().nPos, page);
    // Scrolling shifts the whole text window up by the position, so both edges move and the height
    // stays nMax.
    EXPECT_EQ(TextPlace(), std::make_pair(-page, start.nMax - page));

    PressKey(VK_DOWN);
    EXPECT_EQ(Scroll().nPos, 2 * page);
    PressKey(VK_DOWN);  // the third stops at the end
    EXPECT_EQ(Scroll().nPos, last);
    EXPECT_EQ(TextPlace(), std::make_pair(-last, start.nMax - last));
    PressKey(VK_DOWN);
    EXPECT_EQ(Scroll().nPos, last);

    PressKey(VK_UP);
    EXPECT_EQ(Scroll().nPos, last - page);
    PressKey(VK_UP);
    // Two Up releases from the end are not enough: with the numbers above they go from 411 to 211
    // and 11, and only the third reaches 0.
    PressKey(VK_UP);
    EXPECT_EQ(Scroll().nPos, 0);
    EXPECT_EQ(TextPlace(), std::make_pair(0, start.nMax));
}

TEST_F(CEUCWndScrollableTest, ShortTextDoesNotMove) {
    m_viewer.SetText(Lines(2).c_str());
    RunUntilIdle();
    SetFocus(m_viewer.GetHandle());
    const std::pair<int, int> before = TextPlace();
    // Taken once painting has settled, so the later comparison also catches a stray redraw that
    // leaves the text window in its place.
    const ScreenPixels shown = Screen();
    PressKey(VK_DOWN);
    PressKey(VK_UP);
    EXPECT_EQ(TextPlace(), before);
    EXPECT_EQ(Screen(), shown);
}

TEST_F(CEUCWndScrollableTest, EveryScrollNotificationMovesTheTextToItsPosition) {
    SetThreePages();
    const SCROLLINFO info = Scroll();
    const int page = static_cast<int>(info.nPage);
    const int line = m_font.GetHeight();
    const int last = info.nMax - page + 1;
    struct Case {
        const char* name;
        WORD code;
        int thumb;  // the high word of the notification
        int position;
    };
    // The cases run in order on one viewer, and each expected position builds on the one before.
    // Moving or removing a case changes what the following ones must expect.
    const Case cases[] = {
        {"thumb tracked", SB_THUMBTRACK, 37, 37},       {"thumb let go", SB_THUMBPOSITION, 120, 120},
        {"line down", SB_LINEDOWN, 0, 120 + line},      {"line up", SB_LINEUP, 0, 120},
        {"page down", SB_PAGEDOWN, 0, 120 + page},      {"page up", SB_PAGEUP, 0, 120},
        {"end of scrolling", SB_ENDSCROLL, 0, 120},     {"top", SB_TOP, 0, 0},
        {"line up at the top", SB_LINEUP, 0, 0},        {"bottom", SB_BOTTOM, 0, last},
        {"page down at the end", SB_PAGEDOWN, 0, last},
    };
    for (const Case& c : cases) {
        // SendMessage returns only after the viewer has handled the notification, so the position
        // can be read at once without running the message loop.
        EXPECT_EQ(SendMessage(m_viewer.GetHandle(), WM_VSCROLL, MAKEWPARAM(c.code, static_cast<WORD>(c.thumb)), 0), 0);
        EXPECT_EQ(Scroll().nPos, c.position) << c.name;
        EXPECT_EQ(TextPlace(), std::make_pair(-c.position, info.nMax - c.position)) << c.name;
    }
    m_viewer.ScrollToTop();
    EXPECT_EQ(Scroll().nPos, 0);
    EXPECT_EQ(TextPlace(), std::make_pair(0, info.nMax));
}

TEST_F(CEUCWndScrollableTest, TapsOnTheScrollBarScroll) {
    SetThreePages();
    const int page = static_cast<int>(Scroll().nPage);
    RECT bar{};
    GetWindowRect(m_viewer.GetHandle(), &bar);
    bar.left = bar.right - GetSystemMetrics(SM_CXVSCROLL);
    const int x = (bar.left + bar.right) / 2;
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    // At position 0 the thumb is at the top of the bar, so a point 3 pixels above the down arrow
    // lies below the thumb and means a page down.
    Tap(x, bar.bottom - arrow - 3);  // the page area above the down arrow
    EXPECT_EQ(Scroll().nPos, page);
    EXPECT_EQ(TextPlace().first, -page);
    Tap(x, bar.bottom - arrow / 2);  // the down arrow
    EXPECT_EQ(Scroll().nPos, page + m_font.GetHeight());
    Tap(x, bar.top + arrow / 2);  // the up arrow
    EXPECT_EQ(Scroll().nPos, page);
    EXPECT_EQ(TextPlace().first, -page);
}

TEST_F(CEUCWndScrollableTest, ScrolledTextShowsItsLaterLines) {
    SetThreePages();
    SetFocus(m_viewer.GetHandle());
    const ScreenPixels top = Screen();
    PressKey(VK_DOWN);
    const ScreenPixels scrolled = Screen();
    EXPECT_NE(scrolled, top);
    PressKey(VK_UP);
    // Equal pixels after going down and back show that scrolling leaves no remains of the other
    // page.
    EXPECT_EQ(Screen(), top);
}

TEST_F(CEUCWndScrollableTest, TheLogoStaysAtTheBottomRightWhileTheTextScrolls) {
    UniqueBitmap logo = MakePicture(kLogoWidth, kLogoHeight, LogoPixel);
    m_viewer.SetBitmap(logo.get());
    SetThreePages();
    m_viewer.Redraw();
    RunUntilIdle();
    SetFocus(m_viewer.GetHandle());
    // The text is over three pages tall, so the scroll bar is shown and the logo's right edge is
    // the bar's left edge, not the window's.
    const int right = kWidth - GetSystemMetrics(SM_CXVSCROLL);
    auto expectLogo = [&](const char* when) {
        int found = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < right; ++x) {
                const bool inLogo = x >= right - kLogoWidth && y >= kHeight - kLogoHeight;
                const bool isLogo = ClientPixel(m_viewer.GetHandle(), x, y) == kLogoColour;
                // Checks both directions: a logo pixel missing from the corner, and logo colour
                // elsewhere, such as a copy carried along by the scrolling text. Only the first
                // three mismatches are reported.
                if (inLogo != isLogo && ++found <= 3)
                    ADD_FAILURE() << when << ": pixel (" << x << ", " << y << ")";
            }
        }
    };
    expectLogo("at the top");
    PressKey(VK_DOWN);
    expectLogo("a page down");
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    expectLogo("at the end");
}

}  // namespace
