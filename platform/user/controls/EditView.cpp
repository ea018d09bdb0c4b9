/*
 * Turns the shown text into lines placed in the client area, then maps between indexes and points
 * and paints from that result. Build measures with the current font, sets the format rectangle and
 * line height, and clamps the scroll offsets; the other methods rely on these values, so a new
 * font, text or size takes effect only after another Build. Paint must be given the same text that
 * was laid out, because the lines hold only indexes into it.
 */
#include "platform/user/controls/EditView.h"

#include <algorithm>

#include "platform/user/User.h"

namespace wce {
namespace {

// A measuring DC with the view's font, released when done.
class MeasuringDc {
public:
    // A null DC owner means the screen, so measuring needs no window. Without a font of its own
    // the view measures with the system font, the same choice Paint makes, so the widths match
    // what is drawn.
    explicit MeasuringDc(HFONT font) : m_dc(GetDC(nullptr)) {
        m_old = SelectObject(m_dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    }
    ~MeasuringDc() {
        SelectObject(m_dc, m_old);
        ReleaseDC(nullptr, m_dc);
    }
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

}  // namespace

void EditView::Build(std::u16string_view shown, bool multiline, const RECT& client) {
    MeasuringDc dc(m_font);
    TEXTMETRIC metrics{};
    // The height is kept at 1 or more because VisibleLines and IndexAt divide by it. If the call
    // fails, the previous height stays.
    if (GetTextMetrics(dc.Get(), &metrics))
        m_lineHeight = std::max<int>(1, metrics.tmHeight);
    m_multiline = multiline;
    // The right edge is never left of the left one, so a very narrow client gives width 0 and not
    // a negative width.
    m_format =
        RECT{client.left + kMargin, client.top, std::max(client.left + kMargin, client.right - kMargin), client.bottom};
    // A client 20 high with 13-pixel lines puts the text at 3..16.
    if (!multiline) {
        // One line, in the middle of the client height.
        m_format.top = client.top + std::max(0, (static_cast<int>(client.bottom - client.top) - m_lineHeight) / 2);
        m_format.bottom = std::max(m_format.top, std::min<LONG>(client.bottom, m_format.top + m_lineHeight));
    }
    // The callback holds a reference to the local DC, so it may be used only while this function
    // runs.
    const EditLayout::Measure measure = [&dc](std::u16string_view text) {
        std::vector<int> advances(text.size());
        if (!text.empty())
            GetTextExtentExPoint(dc.Get(), text.data(), static_cast<int>(text.size()), 0x7FFFFFFF, nullptr,
                                 advances.data(), nullptr);
        return advances;
    };
    m_layout.Build(shown, multiline, m_format.right - m_format.left, measure);
    // A shorter text or a larger client can leave the old offsets past the end.
    ClampScroll();
}

int EditView::VisibleLines() const {
    return std::max(1, static_cast<int>(m_format.bottom - m_format.top) / m_lineHeight);
}

int EditView::LastFirstLine() const {
    return std::max(0, m_layout.LineCount() - VisibleLines());
}

bool EditView::SetFirstLine(int line) {
    const int clamped = std::clamp(line, 0, LastFirstLine());
    if (clamped == m_firstLine)
        return false;
    m_firstLine = clamped;
    return true;
}

void EditView::ClampScroll() {
    m_firstLine = std::clamp(m_firstLine, 0, LastFirstLine());
    const int width = m_format.right - m_format.left;
    const int widest = m_multiline ? 0 : std::max(0, m_layout.WidestLine() + kCaretWidth - width);
    m_scrollX = std::clamp(m_scrollX, 0, widest);
}

bool EditView::ShowIndex(int index) {
    const int firstLine = m_firstLine, scrollX = m_scrollX;
    if (m_multiline) {
        const int line = m_layout.LineOf(index);
        if (line < m_firstLine)
            m_firstLine = line;
        else if (line >= m_firstLine + VisibleLines())
            m_firstLine = line - VisibleLines() + 1;
    } else {
        // Sideways by a third of the width, so that typing does not scroll at every character.
        const int x = m_layout.XOf(index), width = m_format.right - m_format.left;
        if (x < m_scrollX)
            m_scrollX = x - width / 3;
        else if (x + kCaretWidth > m_scrollX + width)
            m_scrollX = x + kCaretWidth - width + width / 3;
    }
    // Also brings a negative sideways offset back to 0. The result is compared afterwards, so a
    // move that clamping undoes counts as none.
    ClampScroll();
    return firstLine != m_firstLine || scrollX != m_scrollX;
}

// The point may lie outside the client area when the index is scrolled out of view.
POINT EditView::PositionOf(int index) const {
    const int line = m_layout.LineOf(index);
    return POINT{m_format.left - m_scrollX + m_layout.XOf(index), m_format.top + (line - m_firstLine) * m_lineHeight};
}

RECT EditView::CaretRect(int index) const {
    const POINT at = PositionOf(index);
    return RECT{at.x, at.y, at.x + kCaretWidth, at.y + m_lineHeight};
}

int EditView::IndexAt(POINT point) const {
    int line = 0;
    if (m_multiline) {
        const int offset = static_cast<int>(point.y - m_format.top);
        // Division rounds towards zero, so a point just above the text would count as the first
        // visible line; -1 gives the line before it. The layout clamps lines out of range.
        line = m_firstLine + (offset < 0 ? -1 : offset / m_lineHeight);
    }
    return m_layout.IndexAt(line, static_cast<int>(point.x - m_format.left) + m_scrollX);
}

void EditView::Paint(HDC dc, std::u16string_view shown, const EditLook& look) const {
    HGDIOBJ oldFont = SelectObject(dc, m_font != nullptr ? static_cast<HGDIOBJ>(m_font) : GetStockObject(SYSTEM_FONT));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    // Stops only at a line that starts at or below the bottom, so a partly visible last line is
    // drawn too.
    for (int line = m_firstLine; line < m_layout.LineCount(); ++line) {
        if (m_format.top + (line - m_firstLine) * m_lineHeight >= m_format.bottom)
            break;
        PaintLine(dc, shown, line, look);
    }
    if (look.showCaret) {
        RECT caret = CaretRect(look.caret), shownPart{};
        if (IntersectRect(&shownPart, &caret, &m_format))
            PatBlt(dc, caret.left, caret.top, caret.right - caret.left, caret.bottom - caret.top, DSTINVERT);
    }
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}

void EditView::PaintLine(HDC dc, std::u16string_view shown, int line, const EditLook& look) const {
    const EditLine& row = m_layout.Line(line);
    const int left = m_format.left - m_scrollX, top = m_format.top + (line - m_firstLine) * m_lineHeight;
    RECT clip = m_format;
    clip.top = std::max<LONG>(clip.top, top);
    clip.bottom = std::min<LONG>(clip.bottom, top + m_lineHeight);
    if (row.end > row.start)
        ExtTextOut(dc, left, top, ETO_CLIPPED, &clip, shown.data() + row.start, static_cast<UINT>(row.end - row.start),
                   nullptr);
    const int from = std::max(look.selectionStart, row.start), to = std::min(look.selectionEnd, row.end);
    if (!look.showSelection || from >= to)
        return;
    const int x0 = left + row.x[static_cast<std::size_t>(from - row.start)];
    const int x1 = left + row.x[static_cast<std::size_t>(to - row.start)];
    RECT band{x0, top, x1, top + m_lineHeight}, part{};
    if (!IntersectRect(&part, &band, &clip))
        return;
    // The selected part is painted over the line already drawn. Its text starts at the x stored
    // for its first character, which keeps it in place.
    FillRect(dc, &part, GetSysColorBrush(COLOR_HIGHLIGHT));
    const COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    ExtTextOut(dc, x0, top, ETO_CLIPPED, &part, shown.data() + from, static_cast<UINT>(to - from), nullptr);
    SetTextColor(dc, oldText);
}

}  // namespace wce
