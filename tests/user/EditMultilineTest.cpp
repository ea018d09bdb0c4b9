// The multi-line read-only edit control as a page of text: word wrap at the client width, its own
// vertical scroll bar (keys, arrows, page areas, thumb), the bar hidden while the text fits, and
// the full width given back when its owner drops WS_VSCROLL.
#include "tests/user/EditFixture.h"

namespace user_test {
namespace {

using namespace wce;

// WS_VSCROLL is left out so that each test decides whether the page starts with a bar.
constexpr DWORD kPage = ES_MULTILINE | ES_READONLY | WS_BORDER;

int TextWidth(const std::u16string& text) {
    SIZE size{};
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // The earlier font goes back before the context is released, so the context is not returned
    // with a changed selection.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size.cx;
}

int LineHeight() {
    TEXTMETRIC metrics{};
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return metrics.tmHeight;
}

std::u16string Repeat(const std::u16string& part, int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

// A window that is `lines` text lines high and whose text runs `formatWidth` pixels wide (a
// one-pixel border and a one-pixel margin on each side).
int WindowWidthFor(int formatWidth) {
    // A format width of 100 needs a window of 104: two pixels of border and two of margin. The
    // client area between them is 102.
    return formatWidth + 4;
}

// Adds page-sized windows and scroll queries to the edit fixture. MakePage has to run before the
// queries, which read the control it creates, and it also sets m_lineHeight for the tests that
// measure a line on the screen.
class PageEditTest : public EditTest {
protected:
    void SetUp() override {
        EditTest::SetUp();
        m_answerBrush = GetSysColorBrush(COLOR_WINDOW);  // as the message box answers
    }
    HWND MakePage(DWORD style, int width, int lines, const std::u16string& text) {
        // Measured first because the window height depends on it: five lines of 13 pixels make 5 *
        // 13 + 2 = 67, the 2 being the top and bottom border.
        Run([&] { m_lineHeight = LineHeight(); });
        return MakeEdit(kPage | style, 10, 10, width, lines * m_lineHeight + 2, text.c_str());
    }
    int FirstLine() { return static_cast<int>(Send(EM_GETFIRSTVISIBLELINE)); }
    int ScrollPos() {
        // A scroll position is not negative here, so -1 would show that it was never read.
        int position = -1;
        Run([&] { position = GetScrollPos(m_edit, SB_VERT); });
        return position;
    }
    int ClientWidth() {
        RECT client{};
        Run([&] { GetClientRect(m_edit, &client); });
        return client.right;
    }
    RECT WindowOnScreen() {
        RECT rect{};
        Run([&] { GetWindowRect(m_edit, &rect); });
        return rect;
    }
    std::vector<int> LineStarts() {
        std::vector<int> starts;
        const int count = static_cast<int>(Send(EM_GETLINECOUNT));
        // Asks for the character index at which each line begins; with "one\ntwo" that gives 0 and
        // 4.
        for (int line = 0; line < count; ++line)
            starts.push_back(static_cast<int>(Send(EM_LINEINDEX, static_cast<WPARAM>(line))));
        return starts;
    }
    int m_lineHeight = 13;
};

struct WrapCase {
    const char* name;
    const char16_t* text;
    const char16_t* widest;  // the text just fits a line this wide
    std::vector<int> starts;
};

class EditWrapTest : public PageEditTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(EditWrapTest, LinesBreakAfterTheLastSpaceThatFitsAtLineFeedsAndInsideLongWords) {
    int width = 0;
    // One spare pixel keeps the widest text from sitting exactly on the limit.
    Run([&] { width = TextWidth(GetParam().widest) + 1; });
    MakePage(0, WindowWidthFor(width), 10, GetParam().text);
    EXPECT_EQ(Send(EM_GETLINECOUNT), static_cast<LRESULT>(GetParam().starts.size()));
    EXPECT_EQ(LineStarts(), GetParam().starts);
}

// Breaks count as characters of the line they end. "aaaa bbbb " is 10 long, so the next line
// starts at 10 although that last space lies past the width. In "line_feeds" the lines take 5, 5
// and 2 characters, giving 5, 10 and 12. The 24 letters without a space split every 10, and an
// empty text still has one line.
INSTANTIATE_TEST_SUITE_P(Cases, EditWrapTest,
                         ::testing::Values(WrapCase{"words", u"aaaa bbbb cccc dddd", u"aaaa bbbb", {0, 10}},
                                           WrapCase{"word_after_word", u"aa bb cc dd ee", u"aa bb", {0, 6, 12}},
                                           WrapCase{"line_feeds", u"one\r\ntwo\r\n\r\nthree", u"three", {0, 5, 10, 12}},
                                           WrapCase{"bare_line_feeds", u"one\ntwo", u"three", {0, 4}},
                                           WrapCase{
                                               "long_word", u"aaaaaaaaaaaaaaaaaaaaaaaa", u"aaaaaaaaaa", {0, 10, 20}},
                                           WrapCase{"empty", u"", u"abc", {0}}),
                         [](const auto& info) { return std::string(info.param.name); });

std::u16string NumberedLines(int count) {
    std::u16string text;
    for (int line = 1; line <= count; ++line) {
        const std::string number = std::to_string(line);
        text += u"line " + std::u16string(number.begin(), number.end());
        // The last line gets no break; with one, the control would count an extra empty line and
        // 30 would become 31.
        if (line < count)
            text += u"\r\n";
    }
    return text;
}

struct ScrollKeyCase {
    const char* name;
    std::vector<UINT> keys;
    int firstLine;
};

class EditScrollKeyTest : public PageEditTest, public ::testing::WithParamInterface<ScrollKeyCase> {};

// 30 lines, 5 in view: the first line in view runs from 0 to 25.
TEST_P(EditScrollKeyTest, KeysScrollThePageByLineAndByPage) {
    MakePage(WS_VSCROLL, 150, 5, NumberedLines(30));
    Focus();
    for (UINT key : GetParam().keys)
        Key(key);
    EXPECT_EQ(FirstLine(), GetParam().firstLine);
    // The bar's position is counted in lines, so it must match the first visible line after every
    // key sequence.
    EXPECT_EQ(ScrollPos(), GetParam().firstLine);
}

// A page is the five visible lines: two pages down and one up give 5 + 5 - 5 = 5. The last
// possible first line is 30 - 5 = 25, and moves past either end stop there.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditScrollKeyTest,
    ::testing::Values(ScrollKeyCase{"down", {VK_DOWN}, 1}, ScrollKeyCase{"down_up", {VK_DOWN, VK_DOWN, VK_UP}, 1},
                      ScrollKeyCase{"up_at_the_top", {VK_UP}, 0}, ScrollKeyCase{"page_down", {VK_NEXT}, 5},
                      ScrollKeyCase{"page_down_up", {VK_NEXT, VK_NEXT, VK_PRIOR}, 5},
                      ScrollKeyCase{"end", {VK_END}, 25}, ScrollKeyCase{"page_past_the_end", {VK_END, VK_NEXT}, 25},
                      ScrollKeyCase{"end_home", {VK_END, VK_HOME}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageEditTest, TheFirstLineInViewIsDrawnAtTheTop) {
    MakePage(WS_VSCROLL, 150, 5, NumberedLines(30));
    const RECT format = FormatOnScreen();
    const RECT topLine{format.left, format.top, format.left + 60, format.top + m_lineHeight};
    const int before = Ink(topLine);
    EXPECT_GT(before, 0);
    Send(EM_LINESCROLL, 0, 9);  // "line 10" is wider than "line 1"
    EXPECT_EQ(FirstLine(), 9);
    EXPECT_GT(Ink(topLine), before);
    // EM_SCROLL returns the lines moved in its low word, so a page up reads as the 16-bit form of
    // -5, and the first line goes from 9 to 4.
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(Send(EM_SCROLL, SB_PAGEUP))), static_cast<WORD>(-5));
    EXPECT_EQ(FirstLine(), 4);
}

TEST_F(PageEditTest, TheStylusScrollsWithTheArrowsThePageAreasAndTheThumb) {
    MakePage(WS_VSCROLL, 150, 5, NumberedLines(30));
    const RECT window = WindowOnScreen();
    const int bar = GetSystemMetrics(SM_CXVSCROLL), arrow = GetSystemMetrics(SM_CYVSCROLL);
    // The middle of the bar, one pixel in from the window's edge to step over the border.
    const int x = window.right - 1 - bar / 2;
    const int top = window.top + 1, bottom = window.bottom - 1;
    Tap(x, bottom - arrow / 2);
    EXPECT_EQ(FirstLine(), 1);
    Tap(x, top + arrow / 2);
    EXPECT_EQ(FirstLine(), 0);
    Tap(x, bottom - arrow - 2);  // the page area below the thumb
    EXPECT_EQ(FirstLine(), 5);
    // This spot counts as above the thumb only because the page down before it moved the thumb off
    // the top of the shaft.
    Tap(x, top + arrow + 1);  // above it
    EXPECT_EQ(FirstLine(), 0);
    // The thumb sits at the top of the shaft; dragging it to the bottom shows the last page.
    Inject(InputEvent{InputEvent::Kind::PenDown, x, top + arrow + 2, 0});
    // Checked while the pen is still down, so the text has to follow the thumb during the drag and
    // not just on release.
    Inject(InputEvent{InputEvent::Kind::PenMove, x, (top + bottom) / 2, 0});
    const int halfway = FirstLine();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 25);
    Inject(InputEvent{InputEvent::Kind::PenMove, x, bottom + 40, 0});
    Inject(InputEvent{InputEvent::Kind::PenUp, x, bottom + 40, 0});
    EXPECT_EQ(FirstLine(), 25);
    EXPECT_EQ(ScrollPos(), 25);
}

TEST_F(PageEditTest, TheBarShowsOnlyWhileTheTextDoesNotFit) {
    MakePage(WS_VSCROLL, 150, 5, u"A one-line text.");
    const RECT window = WindowOnScreen();
    const int barX = window.right - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2;
    // Just above the lower arrow. While the text is at its first line the thumb is at the top, so
    // this pixel shows the bare shaft.
    const int shaftY = window.bottom - 1 - GetSystemMetrics(SM_CYVSCROLL) - 3;
    // The bar was asked for at creation, yet the style bit is gone because one line fits. The
    // client width is then the whole 150 less the two border pixels.
    EXPECT_EQ(Style() & WS_VSCROLL, 0u);
    EXPECT_EQ(ClientWidth(), 148);
    EXPECT_EQ(Pixel(barX, shaftY), GetSysColor(COLOR_WINDOW));
    Run([&] { SetWindowText(m_edit, NumberedLines(30).c_str()); });
    EXPECT_NE(Style() & WS_VSCROLL, 0u);
    EXPECT_EQ(ClientWidth(), 148 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(Pixel(barX, shaftY), GetSysColor(COLOR_SCROLLBAR));
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    Run([&] { GetScrollInfo(m_edit, SB_VERT, &info); });
    // Lines are counted from 0, so 30 lines end at 29. With a page of 5 the highest position is 29
    // - 5 + 1 = 25.
    EXPECT_EQ(info.nMax, 29);
    EXPECT_EQ(info.nPage, 5u);
    Run([&] { SetWindowText(m_edit, u"Short again."); });
    EXPECT_EQ(Style() & WS_VSCROLL, 0u);
    EXPECT_EQ(Pixel(barX, shaftY), GetSysColor(COLOR_WINDOW));
}

TEST_F(PageEditTest, DroppingTheBarWithAFrameChangeRewrapsAtTheFullWidth) {
    // Five words fit the full width, four beside the bar.
    int fiveWords = 0;
    Run([&] { fiveWords = TextWidth(u"word word word word word") + 1; });
    // Sixty words with no trailing space: four to a line make 15 lines, five make 12.
    const std::u16string text = Repeat(u"word ", 59) + u"word";
    MakePage(WS_VSCROLL, WindowWidthFor(fiveWords), 5, text);
    EXPECT_NE(Style() & WS_VSCROLL, 0u);
    EXPECT_EQ(Send(EM_GETLINECOUNT), 15);
    Run([&] {
        SetWindowLong(m_edit, GWL_STYLE, GetWindowLong(m_edit, GWL_STYLE) & ~static_cast<LONG>(WS_VSCROLL));
        // Changing the style alone does not recompute the client area; SWP_FRAMECHANGED does, and
        // the other flags keep size, place and order as they were.
        SetWindowPos(m_edit, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    });
    EXPECT_EQ(ClientWidth(), fiveWords + 2);
    const RECT format = FormatOnScreen();
    EXPECT_EQ(format.right - format.left, fiveWords);
    EXPECT_EQ(Send(EM_GETLINECOUNT), 12);
    // Where the bar was, the fifth word of the first line is drawn.
    const RECT window = WindowOnScreen();
    // The strip lies beyond the right edge the text had beside the bar, so any ink in it comes
    // from the rewrapped line.
    EXPECT_GT(Ink(RECT{window.right - 1 - GetSystemMetrics(SM_CXVSCROLL), format.top, format.right,
                       format.top + m_lineHeight}),
              0);
    // The bar stays away for the next text too; the keys still scroll.
    Run([&] { SetWindowText(m_edit, NumberedLines(30).c_str()); });
    EXPECT_EQ(Style() & WS_VSCROLL, 0u);
    Focus();
    Key(VK_NEXT);
    EXPECT_EQ(FirstLine(), 5);
}

TEST_F(PageEditTest, APageRefusesTypingAndAsksForStaticColours) {
    MakePage(WS_VSCROLL, 150, 5, u"Read me.");
    Focus();
    // Cleared after focusing, because gaining the focus and the first painting have already been
    // recorded.
    m_notes.clear();
    m_colours.clear();
    Type("ab");
    Key(VK_BACK);
    EXPECT_EQ(Text(), u"Read me.");
    EXPECT_TRUE(m_notes.empty());
    Run([&] { InvalidateRect(m_edit, nullptr, FALSE); });
    ASSERT_FALSE(m_colours.empty());
    // The number of paints is not fixed, so the list is compared with one of equal length holding
    // only the static query. The check for an empty list comes first, as two empty lists would
    // match.
    EXPECT_EQ(m_colours, std::vector<std::string>(m_colours.size(), "WM_CTLCOLORSTATIC"));
    // Without this flag a dialog keeps keys such as Tab and Enter for itself while the page has
    // the focus.
    EXPECT_EQ(Send(WM_GETDLGCODE) & DLGC_WANTALLKEYS, 0);
}

}  // namespace
}  // namespace user_test
