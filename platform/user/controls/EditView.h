#pragma once
// Internal to the window layer: where an edit control's text sits in its client area and how
// it is drawn. The text runs in the format rectangle (the client less a small margin); a
// single-line control scrolls it sideways, a multi-line one by whole lines.
#include <string_view>

#include "platform/gdi/Gdi.h"
#include "platform/user/controls/EditLayout.h"

namespace wce {

struct EditLook {
    int selectionStart = 0;
    int selectionEnd = 0;
    bool showSelection = false;
    bool showCaret = false;
    int caret = 0;
};

class EditView {
public:
    static constexpr int kMargin = 1;
    static constexpr int kCaretWidth = 1;

    void SetFont(HFONT font) { m_font = font; }
    HFONT Font() const { return m_font; }
    // Lays out the shown text for a client area; keeps the scroll offsets in range.
    void Build(std::u16string_view shown, bool multiline, const RECT& client);

    const EditLayout& Layout() const { return m_layout; }
    const RECT& FormatRect() const { return m_format; }
    int LineHeight() const { return m_lineHeight; }
    // Whole lines that fit in the format rectangle (at least 1).
    int VisibleLines() const;
    int FirstLine() const { return m_firstLine; }
    int LastFirstLine() const;
    // Clamped to the lines there are; true when the view moved.
    bool SetFirstLine(int line);
    int ScrollX() const { return m_scrollX; }
    // Scrolls so that a caret at index can be seen; true when the view moved.
    bool ShowIndex(int index);

    // Client coordinates of the top of a caret at index.
    POINT PositionOf(int index) const;
    RECT CaretRect(int index) const;
    // The caret place nearest to a client point.
    int IndexAt(POINT point) const;

    // Draws the lines in the DC's text colour on a background already filled.
    void Paint(HDC dc, std::u16string_view shown, const EditLook& look) const;

private:
    void ClampScroll();
    void PaintLine(HDC dc, std::u16string_view shown, int line, const EditLook& look) const;

    HFONT m_font = nullptr;
    EditLayout m_layout;
    RECT m_format{};
    bool m_multiline = false;
    int m_lineHeight = 13;
    int m_firstLine = 0;
    int m_scrollX = 0;
};

}  // namespace wce
