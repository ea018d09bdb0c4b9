// DrawText: alignment, vertical centring, line ends, word breaking, prefixes, ellipses and the
// calculated rectangle.
#include <string>
#include <vector>

#include "tests/gdi/GdiTestSupport.h"

namespace {

using namespace wce;

// Checks DrawText against sizes measured with GetTextExtentPoint32 and GetTextMetrics on the same
// DC, so the expected positions follow the font in use instead of fixed pixel numbers. Layout is
// verified in two ways: DT_CALCRECT calls compare the returned height and the rewritten rectangle,
// and real drawing is measured from the pixels that differ from the paper colour. Because
// DT_CALCRECT overwrites its rectangle, a test that calls it again first restores the rectangle,
// or the earlier result would become the next input.
constexpr COLORREF kPaper = RGB(255, 255, 255);

LONG Width(HDC dc, const std::u16string& text) {
    SIZE size{};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

LONG LineHeight(HDC dc) {
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    return metrics.tmHeight;
}

// What the drawn text covers, measured by painting the text cells in opaque mode.
RECT Cells(DibCanvas& canvas, const std::u16string& text, RECT box, UINT format) {
    // Refilling wipes what an earlier call drew, so one test can measure several formats on the
    // same canvas.
    canvas.Fill(kPaper);
    // Opaque mode paints the whole character cell, so the bounds span the full advance width and
    // line height. With transparent text they would shrink to the ink of the letters.
    SetBkMode(canvas.Dc(), OPAQUE);
    SetBkColor(canvas.Dc(), RGB(0, 255, 0));
    // A count of -1 makes DrawText read up to the terminating null. The box is a by-value copy, so
    // the caller's rectangle stays as it was.
    DrawText(canvas.Dc(), text.c_str(), -1, &box, format);
    return canvas.BoundsNot(kPaper);
}

struct AlignCase {
    const char* name;
    UINT format;
};

class Alignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(Alignment, SingleLinePlacedInTheRectangle) {
    DibCanvas canvas(200, 60);
    const RECT box{20, 10, 180, 50};
    const std::u16string text = u"Kanji";
    const LONG width = Width(canvas.Dc(), text), height = LineHeight(canvas.Dc());
    // DT_VCENTER and DT_BOTTOM take effect only together with DT_SINGLELINE, so the flag is added
    // to each case.
    const UINT format = GetParam().format | DT_SINGLELINE;
    const RECT cells = Cells(canvas, text, box, format);
    // DT_LEFT and DT_TOP are zero and cannot be tested as bits, so left and top start out as the
    // defaults and the other flags override them.
    LONG left = box.left;
    // The box is 160 wide (180 - 20). A text 31 wide would start at 20 + 129 / 2 = 84, with the
    // odd pixel left over on the right.
    if (format & DT_CENTER)
        left = box.left + (160 - width) / 2;
    if (format & DT_RIGHT)
        left = box.right - width;
    LONG top = box.top;
    if (format & DT_VCENTER)
        top = box.top + (40 - height) / 2;
    if (format & DT_BOTTOM)
        top = box.bottom - height;
    const RECT expected{left, top, left + width, top + height};
    EXPECT_TRUE(EqualRect(&cells, &expected))
        << GetParam().name << ": " << cells.left << "," << cells.top << " " << cells.right << "," << cells.bottom;
}

INSTANTIATE_TEST_SUITE_P(Flags, Alignment,
                         ::testing::Values(AlignCase{"Left", DT_LEFT}, AlignCase{"Center", DT_CENTER},
                                           AlignCase{"Right", DT_RIGHT}, AlignCase{"VCenter", DT_VCENTER},
                                           AlignCase{"CenterVCenter", DT_CENTER | DT_VCENTER},
                                           AlignCase{"Bottom", DT_BOTTOM | DT_RIGHT}),
                         [](const ::testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

// The lines that a greedy break after spaces gives, measured word by word.
std::vector<std::u16string> GreedyLines(HDC dc, const std::vector<std::u16string>& words, LONG width) {
    std::vector<std::u16string> lines;
    std::u16string line;
    for (const std::u16string& word : words) {
        // The joined line is measured as a whole, spaces included, because that is the width the
        // drawn line will take.
        const std::u16string candidate = line.empty() ? word : line + u" " + word;
        // A word on an empty line is accepted however wide it is, so this helper gives no break
        // inside a word and suits only lists whose words fit the width.
        if (!line.empty() && Width(dc, candidate) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    // The last line is still pending when the words run out. An empty list gives no lines at all.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

TEST(WordBreak, BreaksAfterTheLastWordThatFits) {
    DibCanvas canvas(200, 200);
    const std::vector<std::u16string> words = {u"Choose", u"the", u"size", u"of", u"the", u"kanji", u"grids", u"here"};
    std::u16string text;
    for (const auto& word : words)
        text += (text.empty() ? u"" : u" ") + word;
    const LONG width = 70;
    const std::vector<std::u16string> lines = GreedyLines(canvas.Dc(), words, width);
    // With fewer than three lines the test would say little about repeated breaking, so a font
    // that makes the text that short stops it here.
    ASSERT_GT(lines.size(), 2u);
    LONG widest = 0;
    for (const auto& line : lines)
        widest = std::max(widest, Width(canvas.Dc(), line));
    // The box starts with no height. DT_CALCRECT sets the bottom from the line count and pulls the
    // right edge in to the widest line.
    RECT box{5, 5, 5 + width, 5};
    const int height = DrawText(canvas.Dc(), text.c_str(), -1, &box, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(height, static_cast<int>(lines.size()) * LineHeight(canvas.Dc()));
    EXPECT_EQ(box.bottom, 5 + height);
    // The space at which a line breaks is not counted, since the helper's lines carry no trailing
    // space.
    EXPECT_EQ(box.right, 5 + widest);
    // Drawn, each line starts at the left edge, one line height below the last.
    const RECT drawBox{5, 5, 5 + width, 195};
    const RECT cells = Cells(canvas, text, drawBox, DT_WORDBREAK);
    EXPECT_EQ(cells.top, 5);
    EXPECT_EQ(cells.bottom, 5 + height);
    EXPECT_EQ(cells.left, 5);
    EXPECT_LE(cells.right, 5 + width);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Samples the second pixel row of each line, which lies inside that line's opaque cells.
        const int y = 5 + static_cast<int>(i) * LineHeight(canvas.Dc()) + 1;
        // Ends as one past the last painted column, an exclusive edge that can be compared with
        // the left edge 5 plus the line's width.
        int right = 0;
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.At(x, y) != kPaper)
                right = x + 1;
        EXPECT_EQ(right, 5 + Width(canvas.Dc(), lines[i])) << "line " << i;
    }
}

TEST(WordBreak, AWordWiderThanTheLineBreaksBetweenCharacters) {
    DibCanvas canvas(100, 200);
    RECT box{0, 0, 40, 0};
    const int height = DrawText(canvas.Dc(), u"abcdefghijklmnopqrstuvwxyz", -1, &box, DT_WORDBREAK | DT_CALCRECT);
    // The text has no space to break at, so more than two lines can come only from breaks between
    // letters.
    EXPECT_GT(height, 2 * LineHeight(canvas.Dc()));
    EXPECT_LE(box.right, 40);
}

TEST(LineEnds, LineFeedsStartLinesUnlessSingleLine) {
    DibCanvas canvas(100, 100);
    const LONG height = LineHeight(canvas.Dc());
    RECT box{0, 0, 100, 0};
    // The carriage return and line feed together count as one break. Counted separately, they
    // would give four lines.
    EXPECT_EQ(DrawText(canvas.Dc(), u"one\ntwo\r\nthree", -1, &box, DT_CALCRECT), 3 * height);
    EXPECT_EQ(box.right, Width(canvas.Dc(), u"three"));
    box = RECT{0, 0, 100, 0};
    EXPECT_EQ(DrawText(canvas.Dc(), u"one\ntwo", -1, &box, DT_CALCRECT | DT_SINGLELINE), height);
    // In single-line mode the line feed neither breaks the line nor adds width.
    EXPECT_EQ(box.right, Width(canvas.Dc(), u"onetwo"));
    box = RECT{0, 0, 100, 0};
    // The count of 3 ends the text before the line feed, so one line remains even without
    // DT_SINGLELINE.
    EXPECT_EQ(DrawText(canvas.Dc(), u"one\ntwo", 3, &box, DT_CALCRECT), height);
}

TEST(Prefix, AmpersandUnderlinesTheNextCharacter) {
    DibCanvas canvas(100, 30);
    RECT box{0, 0, 100, 30};
    DrawText(canvas.Dc(), u"&File", -1, &box, DT_CALCRECT);
    EXPECT_EQ(box.right, Width(canvas.Dc(), u"File"));
    box = RECT{0, 0, 100, 30};
    DrawText(canvas.Dc(), u"&File", -1, &box, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(box.right, Width(canvas.Dc(), u"&File"));
    // A doubled ampersand stands for one literal ampersand, which is measured like any other
    // character.
    box = RECT{0, 0, 100, 30};
    DrawText(canvas.Dc(), u"a&&b", -1, &box, DT_CALCRECT);
    EXPECT_EQ(box.right, Width(canvas.Dc(), u"a&b"));

    // The underline runs under the F only, below the baseline.
    SetBkMode(canvas.Dc(), TRANSPARENT);
    const RECT drawBox{0, 0, 100, 30};
    RECT copy = drawBox;
    DrawText(canvas.Dc(), u"&File", -1, &copy, DT_LEFT);
    TEXTMETRIC metrics{};
    GetTextMetrics(canvas.Dc(), &metrics);
    int underlined = 0;
    // Rows from tmAscent downwards lie below the baseline, where an F has no ink of its own, so a
    // full row of marked pixels there has to be the underline.
    for (int y = metrics.tmAscent; y < metrics.tmHeight; ++y) {
        int run = 0;
        for (int x = 0; x < Width(canvas.Dc(), u"F"); ++x)
            run += canvas.At(x, y) != kPaper;
        underlined = std::max(underlined, run);
    }
    EXPECT_EQ(underlined, Width(canvas.Dc(), u"F"));
}

TEST(Ellipsis, EndEllipsisKeepsTheLineInside) {
    DibCanvas canvas(200, 30);
    RECT box{0, 0, 60, 20};
    DrawText(canvas.Dc(), u"Export Flashcard to the storage card", -1, &box,
             DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_LE(box.right, 60);
    // Being wider than the dots alone shows that some of the text was kept in front of them.
    EXPECT_GT(box.right, Width(canvas.Dc(), u"..."));
}

TEST(Clipping, TextIsCutToTheRectangleUnlessNoClip) {
    DibCanvas canvas(200, 30);
    const RECT box{10, 0, 30, 20};
    // The box leaves 20 pixels for a longer caption, so the painted cells must stop at the
    // exclusive edge 30 unless DT_NOCLIP is given.
    EXPECT_LE(Cells(canvas, u"A long caption", box, DT_SINGLELINE).right, 30);
    EXPECT_GT(Cells(canvas, u"A long caption", box, DT_SINGLELINE | DT_NOCLIP).right, 30);
}

TEST(EmptyText, HasNoWidthAndOneLine) {
    DibCanvas canvas(10, 10);
    RECT box{2, 2, 8, 8};
    EXPECT_EQ(DrawText(canvas.Dc(), u"", -1, &box, DT_CALCRECT), LineHeight(canvas.Dc()));
    // The right edge moves from 8 back to the left edge 2, which is a width of zero, while the
    // height is still that of a full line.
    EXPECT_EQ(box.right, 2);
}

}  // namespace
