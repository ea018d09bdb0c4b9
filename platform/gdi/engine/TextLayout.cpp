/*
 * Turns a string into measured lines ready for drawing, according to DT_ flags. Format runs the
 * steps in a fixed order: prefixes are removed, the text is split at line breaks, tabs become
 * spaces, words are wrapped, and each piece is measured and, if asked, shortened. Until measuring,
 * text travels as Marked, whose underline flags run parallel to its characters, so each step must
 * add and remove both together. Measured then turns the flags into a list of positions.
 */
#include "platform/gdi/engine/TextLayout.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/Text.h"

namespace wce {

namespace {

constexpr int kTabColumns = 8;
const std::u32string kEllipsis = U"...";

}  // namespace

TextLayout::Marked TextLayout::StripPrefixes(const std::u32string& text, bool prefixes) {
    if (!prefixes)
        return Marked{text, std::vector<bool>(text.size(), false)};
    Marked result;
    result.text.reserve(text.size());
    result.underlined.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The character after a prefix is taken literally, so "&File && E&xit" becomes "File &
        // Exit" with F and x underlined.
        if (prefixes && text[i] == U'&') {
            if (i + 1 >= text.size())
                break;  // a lone prefix at the end draws nothing
            ++i;
            result.text.push_back(text[i]);
            result.underlined.push_back(text[i] != U'&');
            continue;
        }
        result.text.push_back(text[i]);
        result.underlined.push_back(false);
    }
    return result;
}

std::vector<TextLayout::Marked> TextLayout::SplitLines(Marked text, bool singleLine) {
    // Starting with one line means that empty text still gives one empty line, and text ending in
    // a line break gives an empty last line.
    std::vector<Marked> lines(1);
    if (text.text.find_first_of(U"\r\n") == std::u32string::npos) {
        lines.back() = std::move(text);
        return lines;
    }
    for (std::size_t i = 0; i < text.text.size(); ++i) {
        const char32_t c = text.text[i];
        if (c == U'\r' || c == U'\n') {
            // Line breaks are dropped without a space in their place, so "a\r\nb" becomes "ab".
            if (singleLine)
                continue;
            if (c == U'\r' && i + 1 < text.text.size() && text.text[i + 1] == U'\n')
                ++i;
            lines.emplace_back();
            continue;
        }
        lines.back().text.push_back(c);
        lines.back().underlined.push_back(text.underlined[i]);
    }
    return lines;
}

void TextLayout::ExpandTabs(Marked& line, GdiFont& font) {
    const int stop = kTabColumns * font.Metrics().tmAveCharWidth;
    // At least 1, or the loop that fills up to the tab stop would not end for a font whose space
    // has no advance.
    const int space = std::max(1, font.Advance(U' '));
    Marked result;
    int x = 0;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
        if (line.text[i] != U'\t') {
            result.text.push_back(line.text[i]);
            result.underlined.push_back(line.underlined[i]);
            x += font.Advance(line.text[i]);
            continue;
        }
        // Spaces up to the next tab stop.
        const int next = (x / stop + 1) * stop;
        // A tab already on a stop moves to the following one. Only whole spaces are added, so x
        // may pass the stop: with stops every 48 and spaces of 5, a tab at 50 adds ten spaces and
        // ends at 100, not 96.
        while (x < next) {
            result.text.push_back(U' ');
            result.underlined.push_back(false);
            x += space;
        }
    }
    line = std::move(result);
}

// Greedy wrapping: each piece takes as many characters as fit, then backs up to the last space.
// With characters 10 wide and a width of 70, "hello big world" gives "hello", "big" and "world".
void TextLayout::BreakWords(const Marked& line, GdiFont& font, int width, std::vector<Marked>& out) {
    std::size_t start = 0;
    const std::size_t size = line.text.size();
    // The last piece is trimmed too, so a line of nothing but spaces gives one empty piece.
    auto emit = [&](std::size_t from, std::size_t to) {
        Marked piece;
        piece.text = line.text.substr(from, to - from);
        piece.underlined.assign(line.underlined.begin() + static_cast<std::ptrdiff_t>(from),
                                line.underlined.begin() + static_cast<std::ptrdiff_t>(to));
        // Spaces at a break are not drawn.
        while (!piece.text.empty() && piece.text.back() == U' ') {
            piece.text.pop_back();
            piece.underlined.pop_back();
        }
        out.push_back(std::move(piece));
    };
    // An empty line must still give a piece, or blank lines would vanish from the result.
    if (size == 0) {
        out.push_back(line);
        return;
    }
    while (start < size) {
        int x = 0;
        std::size_t i = start;
        std::size_t lastBreak = std::string::npos;  // index after the last space that fits
        while (i < size) {
            const int advance = font.Advance(line.text[i]);
            // Spaces are accepted even beyond the width, because emit trims them if the break
            // falls there.
            if (line.text[i] == U' ') {
                lastBreak = i + 1;
                x += advance;
                ++i;
                continue;
            }
            if (x + advance > width)
                break;
            x += advance;
            ++i;
        }
        if (i >= size) {
            emit(start, size);
            break;
        }
        // When not even one character fits, i equals start, and start + 1 is what keeps the outer
        // loop advancing.
        std::size_t end;
        if (lastBreak != std::string::npos && lastBreak > start)
            end = lastBreak;
        else
            end = std::max(i, start + 1);  // a word wider than the line breaks between characters
        emit(start, end);
        start = end;
        // After a break at a space the next character is already not a space. This matters when a
        // single too wide character was emitted alone and spaces follow it.
        while (start < size && line.text[start] == U' ')
            ++start;
    }
}

TextLayout::Line TextLayout::Measured(Marked&& marked, GdiFont& font) {
    Line line;
    line.text = std::move(marked.text);
    // Positions are collected in ascending order, which AddEllipsis needs to drop them from the
    // back.
    for (std::size_t i = 0; i < marked.underlined.size(); ++i)
        if (marked.underlined[i])
            line.underline.push_back(i);
    for (char32_t c : line.text)
        line.width += font.Advance(c);
    return line;
}

void TextLayout::AddEllipsis(Line& line, GdiFont& font, int width) {
    if (line.width <= width)
        return;
    int ellipsisWidth = 0;
    for (char32_t c : kEllipsis)
        ellipsisWidth += font.Advance(c);
    // With characters and dots 10 wide and a width of 80, "documents" is cut to "docum..." to make
    // exactly 80. If the dots alone are too wide, the text is emptied and the dots are still
    // added.
    while (!line.text.empty() && line.width + ellipsisWidth > width) {
        line.width -= font.Advance(line.text.back());
        line.text.pop_back();
    }
    // Done before the dots are appended, or positions of removed characters would underline dots.
    while (!line.underline.empty() && line.underline.back() >= line.text.size())
        line.underline.pop_back();
    line.text += kEllipsis;
    line.width += ellipsisWidth;
}

std::vector<TextLayout::Line> TextLayout::Format(GdiFont& font, const std::u32string& text, UINT format, int width) {
    std::vector<Marked> lines =
        SplitLines(StripPrefixes(text, (format & DT_NOPREFIX) == 0), (format & DT_SINGLELINE) != 0);
    std::vector<Line> result;
    for (Marked& line : lines) {
        // Tabs go before wrapping, which measures each character by its advance. Tab stops
        // therefore count from the start of the unwrapped line.
        if (format & DT_EXPANDTABS)
            ExpandTabs(line, font);
        std::vector<Marked> pieces;
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE) && width > 0)
            BreakWords(line, font, width, pieces);
        else
            pieces.push_back(std::move(line));
        for (Marked& piece : pieces) {
            result.push_back(Measured(std::move(piece), font));
            // Applied to each piece that is too wide, not just to the last one.
            if (format & DT_END_ELLIPSIS)
                AddEllipsis(result.back(), font, width);
        }
    }
    return result;
}

}  // namespace wce
