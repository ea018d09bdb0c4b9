/*
 * Paints the list from its items, geometry and look, changing none of them. Paint picks the rows
 * that meet the dirty area, sends each to the list's own drawing or to the owner, then fills what
 * the rows leave bare. Within a row the order matters: background, check box, highlight, cell
 * texts and finally the focus rectangle, each over the one before. Text is measured and drawn in
 * whatever font the DC already holds, so the caller has to select it before Paint.
 */
#include "platform/user/controls/ListViewPainter.h"

#include <algorithm>

namespace wce {
namespace {

// DT_NOPREFIX keeps an ampersand in an item's text as a plain character.
constexpr UINT kCellText = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

bool Meets(const RECT& a, const RECT& b) {
    RECT common{};
    return IntersectRect(&common, &a, &b) != FALSE;
}

UINT CheckImage(const ListViewItem& item) {
    // The state image index sits above the low 12 bits: 0x2000 gives 2, which DrawRow shows as
    // ticked.
    return (item.state & LVIS_STATEIMAGEMASK) >> 12;
}

}  // namespace

// Only references are kept, so all three objects must outlive the painter.
ListViewPainter::ListViewPainter(const ListViewItems& items, const ListViewGeometry& geometry, const ListViewLook& look)
    : m_items(items), m_geometry(geometry), m_look(look) {}

void ListViewPainter::Paint(HDC dc, const RECT& dirty) const {
    const RECT& client = m_geometry.client;
    const int first = std::max(m_geometry.top, 0);
    // One row more than fits whole, for the row cut off at the bottom: with top 5 and 10 whole
    // rows, last is 16 and row 15 is drawn too.
    const int last = std::min(m_items.Count(), m_geometry.top + m_geometry.CountPerPage() + 1);
    for (int index = first; index < last; ++index)
        if (Meets(m_geometry.RowRect(index), dirty))
            OwnerDrawn() ? DrawOwnerRow(dc, index) : DrawRow(dc, index);
    // Below the last row and right of the columns.
    const int rowsEnd = last > first ? static_cast<int>(m_geometry.RowRect(last - 1).bottom) : client.top;
    // When the rows reach the bottom this rectangle is empty, and Meets then rejects it.
    const RECT below{client.left, std::min<LONG>(rowsEnd, client.bottom), client.right, client.bottom};
    if (Meets(below, dirty))
        Fill(dc, below, m_look.back);
    // Scrolling moves the columns' end to the left: 200 pixels of columns scrolled by 30 in a
    // client starting at 0 end at 170.
    const int contentRight = client.left - m_geometry.left + m_geometry.ContentWidth();
    const RECT right{std::max<LONG>(contentRight, client.left), client.top, client.right,
                     std::min<LONG>(rowsEnd, client.bottom)};
    if (Meets(right, dirty))
        Fill(dc, right, m_look.back);
}

bool ListViewPainter::ShowsSelection(const ListViewItem& item) const {
    return (item.state & LVIS_SELECTED) != 0 && (m_look.focused || (m_look.style & LVS_SHOWSELALWAYS) != 0);
}

void ListViewPainter::DrawRow(HDC dc, int index) const {
    const ListViewItem& item = m_items.At(index);
    Fill(dc, m_geometry.RowRect(index), m_look.textBack);
    if (m_geometry.checkBoxes)
        DrawCheckBox(dc, m_geometry.CheckBoxRect(index), CheckImage(item) == 2);
    const bool highlighted = ShowsSelection(item);
    // The same rectangle serves the highlight and the focus frame, so the two always coincide.
    RECT mark = m_geometry.LabelRect(index);
    if ((m_look.exStyle & LVS_EX_FULLROWSELECT) != 0) {
        mark.right = m_geometry.RowRect(index).right;
    } else {
        SIZE extent{};
        const std::u16string& text = m_items.Text(index, 0);
        GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        // Text 40 pixels wide gets a mark of 44, but the mark stops at the column's edge.
        mark.right = std::min<LONG>(mark.right, mark.left + extent.cx + 2 * ListViewGeometry::kTextInset);
    }
    if (highlighted)
        Fill(dc, mark, GetSysColor(m_look.focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    DrawCells(dc, index, highlighted);
    if (m_look.focused && (item.state & LVIS_FOCUSED) != 0)
        DrawFocusRect(dc, &mark);
}

void ListViewPainter::DrawCells(HDC dc, int index, bool highlighted) const {
    // Without this the text would paint its own background over the highlight.
    SetBkMode(dc, TRANSPARENT);
    const COLORREF selectedText = GetSysColor(m_look.focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    const bool fullRow = (m_look.exStyle & LVS_EX_FULLROWSELECT) != 0;
    for (std::size_t column = 0; column < m_geometry.columnWidths.size(); ++column) {
        RECT cell = column == 0 ? m_geometry.LabelRect(index) : m_geometry.CellRect(index, static_cast<int>(column));
        InflateRect(&cell, -ListViewGeometry::kTextInset, 0);
        // A column of four pixels or less has no room left between its insets.
        if (cell.right <= cell.left)
            continue;
        SetTextColor(dc, highlighted && (column == 0 || fullRow) ? selectedText : m_look.text);
        const std::u16string& text = m_items.Text(index, static_cast<int>(column));
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &cell, kCellText);
    }
}

void ListViewPainter::DrawOwnerRow(HDC dc, int index) const {
    const ListViewItem& item = m_items.At(index);
    const RECT row = m_geometry.RowRect(index);
    Fill(dc, row, m_look.textBack);
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_LISTVIEW;
    draw.CtlID = static_cast<UINT>(GetDlgCtrlID(m_look.window));
    draw.itemID = static_cast<UINT>(index);
    draw.itemAction = ODA_DRAWENTIRE;
    // Selection is reported to the owner even without keyboard focus, unlike ShowsSelection, which
    // then asks for LVS_SHOWSELALWAYS.
    draw.itemState = ((item.state & LVIS_SELECTED) != 0 ? ODS_SELECTED : 0) |
                     (m_look.focused && (item.state & LVIS_FOCUSED) != 0 ? ODS_FOCUS : 0);
    draw.hwndItem = m_look.window;
    draw.hDC = dc;
    draw.rcItem = row;
    draw.itemData = static_cast<DWORD_PTR>(item.data);
    // The owner may change the DC as it likes; the next row starts from the list's settings.
    const int saved = SaveDC(dc);
    SetTextColor(dc, m_look.text);
    SetBkColor(dc, m_look.textBack);
    // SendMessage returns only after the owner has handled the message, so the structure can live
    // on the stack.
    SendMessage(GetParent(m_look.window), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
    RestoreDC(dc, saved);
}

void ListViewPainter::DrawCheckBox(HDC dc, const RECT& box, bool checked) const {
    Fill(dc, box, GetSysColor(COLOR_WINDOW));
    FrameRect(dc, &box, GetSysColorBrush(COLOR_WINDOWFRAME));
    if (!checked)
        return;
    // A tick two pixels thick: down from the left, then up to the right.
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    // The tick covers columns 3 to 9 and rows 3 to 8 of the 13 pixel box, clear of the frame.
    const int x = box.left + 3, y = box.top + 5;
    for (int step = 0; step < 7; ++step) {
        const int rise = step < 2 ? step : 4 - step;  // 0, 1, then 2, 1, 0, -1, -2
        for (int thick = 0; thick < 2; ++thick)
            SetPixel(dc, x + step, y + rise + thick, ink);
    }
}

void ListViewPainter::Fill(HDC dc, const RECT& rect, COLORREF color) const {
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    UniqueBrush brush(CreateSolidBrush(color));
    FillRect(dc, &rect, brush.get());
}

}  // namespace wce
