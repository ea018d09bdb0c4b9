/*
 * Breaks a text into lines and keeps, for each one, the x of every caret place, so that later
 * lookups between a character index and a pixel need no font. Widths come from the callback given
 * to Build, which must run before XOf or IndexAt because both read a line. Build leaves at least
 * one line, even for an empty text. Line starts and ends are indexes into the whole text, while
 * each x is relative to its own line.
 */
#include "platform/user/controls/EditLayout.h"

#include <algorithm>
#include <cstdlib>

namespace wce {
namespace {

EditLine MakeLine(int start, int end, const std::vector<int>& advances, int offset) {
    EditLine line;
    line.start = start;
    line.end = end;
    const int origin = start > offset ? advances[static_cast<std::size_t>(start - offset - 1)] : 0;
    line.x.reserve(static_cast<std::size_t>(end - start + 1));
    line.x.push_back(0);
    for (int i = start; i < end; ++i)
        line.x.push_back(advances[static_cast<std::size_t>(i - offset)] - origin);
    return line;
}

}  // namespace

void EditLayout::Build(std::u16string_view text, bool multiline, int width, const Measure& measure) {
    m_lines.clear();
    if (!multiline) {
        m_lines.push_back(MakeLine(0, static_cast<int>(text.size()), measure(text), 0));
        return;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find(u'\n', start);
        std::size_t end = feed == std::u16string_view::npos ? text.size() : feed;
        if (end > start && text[end - 1] == u'\r' && feed != std::u16string_view::npos)
            --end;
        AddParagraph(text.substr(start, end - start), static_cast<int>(start), width, measure);
        if (feed == std::u16string_view::npos)
            break;
        start = feed + 1;
    }
}

// Greedy wrapping of one paragraph (no line feeds) that starts at offset in the text.
void EditLayout::AddParagraph(std::u16string_view text, int offset, int width, const Measure& measure) {
    const int count = static_cast<int>(text.size());
    const std::vector<int> advances = measure(text);
    auto extent = [&](int from, int to) {  // width of characters [from, to) of the paragraph
        const int left = from > 0 ? advances[static_cast<std::size_t>(from - 1)] : 0;
        return to > 0 ? advances[static_cast<std::size_t>(to - 1)] - left : 0;
    };
    int start = 0;
    // The body runs before the test so that an empty paragraph still makes one line.
    do {
        int fit = start;
        while (fit < count && extent(start, fit + 1) <= width)
            ++fit;
        int end = fit, next = fit;
        if (fit < count) {
            if (text[static_cast<std::size_t>(fit)] == u' ') {
                next = fit;
                while (next < count && text[static_cast<std::size_t>(next)] == u' ')
                    ++next;
                end = next;  // spaces at a wrap stay on the line they end
            } else {
                int space = fit;
                while (space > start && text[static_cast<std::size_t>(space - 1)] != u' ')
                    --space;
                // Breaks after the last space, or inside the word when the line has none. With
                // 10-pixel characters and width 80, "hello world" fits 8 characters and breaks at
                // 6. Taking at least one character keeps the loop advancing when even one is too
                // wide.
                end = next = space > start ? space : std::max(fit, start + 1);
            }
        }
        m_lines.push_back(MakeLine(offset + start, offset + end, advances, offset));
        start = next;
    } while (start < count);
}

int EditLayout::LineOf(int index) const {
    auto after = std::upper_bound(m_lines.begin(), m_lines.end(), index,
                                  [](int value, const EditLine& line) { return value < line.start; });
    return std::max(0, static_cast<int>(after - m_lines.begin()) - 1);
}

int EditLayout::XOf(int index) const {
    const EditLine& line = Line(LineOf(index));
    // An index on an unshown "\r" or on the line feed is drawn at the end of its line.
    const int at = std::clamp(index - line.start, 0, line.end - line.start);
    return line.x[static_cast<std::size_t>(at)];
}

int EditLayout::IndexAt(int line, int x) const {
    const EditLine& shown = Line(std::clamp(line, 0, LineCount() - 1));
    int best = 0;
    // A tie keeps the earlier place, since only a strictly smaller distance replaces it.
    for (int i = 1; i < static_cast<int>(shown.x.size()); ++i)
        if (std::abs(shown.x[static_cast<std::size_t>(i)] - x) < std::abs(shown.x[static_cast<std::size_t>(best)] - x))
            best = i;
    return shown.start + best;
}

int EditLayout::WidestLine() const {
    int widest = 0;
    for (const EditLine& line : m_lines)
        widest = std::max(widest, line.Width());
    return widest;
}

}  // namespace wce
