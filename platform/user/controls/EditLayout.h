#pragma once
// Internal to the window layer: the lines an edit control shows. A single-line control has one
// line of the whole text; a multi-line one breaks at line feeds (a carriage return before one
// is not shown) and wraps words at the given width: after the last space that fits, or between
// characters for a word wider than the line.
#include <functional>
#include <string_view>
#include <vector>

namespace wce {

struct EditLine {
    int start = 0;       // first character
    int end = 0;         // after the last shown character
    std::vector<int> x;  // x of each caret place start..end, from the line's left edge (x[0] = 0)
    int Width() const { return x.back(); }
};

class EditLayout {
public:
    // The advance of each prefix of a text: element i is the width of its first i + 1 characters.
    using Measure = std::function<std::vector<int>(std::u16string_view)>;

    void Build(std::u16string_view text, bool multiline, int width, const Measure& measure);

    int LineCount() const { return static_cast<int>(m_lines.size()); }
    const EditLine& Line(int line) const { return m_lines[static_cast<std::size_t>(line)]; }
    // The line a caret at index is drawn on: a caret at a wrap goes to the start of the next line.
    int LineOf(int index) const;
    // x of a caret at index, from its line's left edge.
    int XOf(int index) const;
    // The caret place on line nearest to x.
    int IndexAt(int line, int x) const;
    int WidestLine() const;

private:
    void AddParagraph(std::u16string_view text, int offset, int width, const Measure& measure);

    std::vector<EditLine> m_lines;
};

}  // namespace wce
