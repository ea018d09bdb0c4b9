/*
 * Scrolls a grid by whole rows, with the window's scroll bar as the only record of the first
 * visible row. Scroll requests end in OnVScroll, which limits the row, moves and renumbers the
 * cells, stores the new position and redraws. Painting and digit keys read that position back, so
 * both agree on which cells form the page. Selection moves go through Select first and scroll only
 * when the selected cell's number falls outside the page.
 */
#include "gridmenu/CGridMenuScrollable.h"

#include <algorithm>

#include "gridmenu/CGridMenuItem.h"

using namespace wce;

CGridMenuScrollable::CGridMenuScrollable(int columns, int rows) {
    SetColumnsRows(columns, rows);
}

CGridMenuScrollable::~CGridMenuScrollable() {
    OutputDebugString("~CGridMenuScrollable()\n");
}

bool CGridMenuScrollable::CreateEx(int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                                   const WCHAR* className, WNDPROC windowProc, HBRUSH background, DWORD extendedStyle) {
    if (!CreateWithStyle(x, y, width, height, parent, instance, className, windowProc, background, extendedStyle,
                         WS_CHILD | WS_VISIBLE | WS_VSCROLL))
        return false;
    SetGapFromSize(width, height);
    return true;
}

bool CGridMenuScrollable::Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                                 const WCHAR* className) {
    return CreateEx(x, y, width, height, parent, instance, className, nullptr,
                    static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), 0);
}

// Without a window, or when the query fails, all four values are 0, so callers see a grid standing
// at row 0.
CGridMenuScrollable::ScrollState CGridMenuScrollable::ReadScrollState() const {
    ScrollState state;
    if (m_window == nullptr)
        return state;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (!GetScrollInfo(m_window, SB_VERT, &info))
        return state;
    state.minimum = info.nMin;
    state.maximum = info.nMax;
    state.page = static_cast<int>(info.nPage);
    state.position = info.nPos;
    return state;
}

// Ten rows (maximum 9) with a page of 3 give 9 - 3 + 1 = 7, so the last page shows rows 7 to 9.
// With fewer rows than a page the result would drop below the minimum, and the minimum is returned
// instead.
int CGridMenuScrollable::LastFirstRow(const ScrollState& state) {
    const int last = state.page > 0 ? state.maximum - state.page + 1 : state.maximum;
    return std::max(state.minimum, last);
}

int CGridMenuScrollable::GetPosition() const {
    return ReadScrollState().position;
}

int CGridMenuScrollable::RowCount() const {
    // Rounds up so that a partly filled last row counts: 10 items in 3 columns make 12 / 3 = 4
    // rows.
    return m_columns > 0 ? (m_itemCount + m_columns - 1) / m_columns : 0;
}

void CGridMenuScrollable::SetScrollRangeForItems(bool redraw) {
    if (m_window == nullptr)
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // The position is left out of the mask; SetGridSize settles it afterwards with a scroll
    // request.
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = std::max(0, RowCount() - 1);
    info.nPage = static_cast<UINT>(m_rows);
    SetScrollInfo(m_window, SB_VERT, &info, redraw);
}

void CGridMenuScrollable::SetItems(CGridMenuItem** items, int count) {
    // Goes first because RowCount below works from the item count.
    CGridMenuWithBkgndBmps::SetItems(items, count);
    if (m_window == nullptr)
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(0, RowCount() - 1);
    info.nPage = static_cast<UINT>(m_rows);
    // A new set of items starts at its first row, wherever the old set was scrolled to.
    info.nPos = 0;
    SetScrollInfo(m_window, SB_VERT, &info, TRUE);
}

void CGridMenuScrollable::SetGridSize(int columns, int rows) {
    if (m_window != nullptr) {
        const ScrollState state = ReadScrollState();
        // The number, from 1, of the first item on the page, taken while m_columns still has its
        // old value. Position 2 with 3 columns gives item 7; after a change to 4 columns, (7 - 1)
        // / 4 = 1 selects the row holding items 5 to 8.
        const int firstVisible = state.position * m_columns + 1;
        SetColumnsRows(columns, rows);
        // The row count follows the columns, so a turned grid keeps its last page reachable
        // and no further.
        SetScrollRangeForItems(FALSE);
        // Renumber even when the first row stays, so the numbers follow the new columns.
        if (m_columns > 0 && firstVisible >= 1 && firstVisible <= m_itemCount)
            SendScrollToRow((firstVisible - 1) / m_columns);
        else
            SendScrollToRow(0);
    } else {
        SetColumnsRows(columns, rows);
    }
    LayoutItems();
    MakeCaptionFont();
    ApplyCaptionFont();
}

void CGridMenuScrollable::GetCellSize(int width, int height, int* cellWidth, int* cellHeight) const {
    // The scroll bar takes its width from the cells only when the items do not fit on one page.
    // LayoutItems makes the same deduction, and the two must stay alike.
    if (NeedsScrolling())
        width -= GetSystemMetrics(SM_CXVSCROLL);
    CGridMenuWithBkgndBmps::GetCellSize(width, height, cellWidth, cellHeight);
}

void CGridMenuScrollable::LayoutItems() {
    const int width = NeedsScrolling() ? Width() - GetSystemMetrics(SM_CXVSCROLL) : Width();
    ArrangeItems(width, GetPosition());
}

// Changes only the vertical place of each cell; the left edge stays as the last layout set it. The
// id is the item's fixed place in the list, while the number counts from the first visible row.
// With 3 columns and first row 2, index 7 gets id 8 and number 2, and index 4, one row above the
// page, gets number -1.
void CGridMenuScrollable::ArrangeForRow(int firstRow) {
    int cellWidth = 0;
    int cellHeight = 0;
    CurrentCellSize(&cellWidth, &cellHeight);
    for (int i = 0; i < m_itemCount && m_items != nullptr; ++i) {
        CGridMenuItem* item = m_items[i];
        const int row = i / m_columns - firstRow;
        item->SetPosition(item->GetRect().left, m_verticalOffset + row * (cellHeight + m_gap));
        item->SetId(i + 1);
        item->SetNumber(i % m_columns + row * m_columns + 1);
    }
}

LRESULT CGridMenuScrollable::OnVScroll(int code, int position) {
    const ScrollState state = ReadScrollState();
    int row;
    switch (code) {
        case SB_LINEUP:
            row = state.position - 1;
            break;
        case SB_LINEDOWN:
            row = state.position + 1;
            break;
        case SB_PAGEUP:
            row = state.position - state.page;
            break;
        case SB_PAGEDOWN:
            row = state.position + state.page;
            break;
        case SB_THUMBPOSITION:
            row = position + state.minimum;
            break;
        case kScrollToRow:
            row = position;
            break;
        default:
            // Other codes, such as tracking the thumb while it is dragged, leave the grid as it
            // is.
            return 0;
    }
    // Stepping past either end stops at the first or last page. LastFirstRow is never below the
    // minimum, as std::clamp requires of its bounds.
    row = std::clamp(row, state.minimum, LastFirstRow(state));
    ArrangeForRow(row);
    if (m_window != nullptr) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_POS;
        info.nPos = row;
        SetScrollInfo(m_window, SB_VERT, &info, TRUE);
    }
    Redraw();
    return 1;
}

LRESULT CGridMenuScrollable::OnGetDlgCode() {
    // Asks a dialog to pass every key on to the grid instead of using arrows, Tab or Enter for its
    // own navigation.
    return DLGC_WANTALLKEYS;
}

void CGridMenuScrollable::OnPaint(HDC dc) {
    m_painting = true;
    // Ids on the page run from first + 1 to last: position 2 in a 3 by 3 grid gives 6 and 15, so
    // ids 7 to 15 are painted.
    const int first = GetPosition() * m_columns;
    const int last = first + m_columns * m_rows;
    for (int i = 0; i < m_itemCount && m_items != nullptr; ++i) {
        CGridMenuItem* item = m_items[i];
        const int id = item->GetId();
        // Cells outside the update region would be clipped away whole.
        if (id > first && id <= last && RectVisible(dc, &item->GetRect()))
            item->Paint(dc);
    }
    m_painting = false;
}

void CGridMenuScrollable::SendScrollToRow(int row) {
    if (m_window == nullptr) {
        OnVScroll(kScrollToRow, row);
        return;
    }
    // Code and row travel in the two 16-bit halves of wParam, as in a real scroll bar message.
    // SendMessage returns only after the message has been handled, so the cells are in place when
    // the caller goes on.
    SendMessage(m_window, WM_VSCROLL, MAKEWPARAM(static_cast<WORD>(kScrollToRow), static_cast<WORD>(row)), 0);
}

void CGridMenuScrollable::ScrollToTop() {
    if (m_window != nullptr) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_POS;
        info.nPos = 0;
        // Moves the bar without drawing it; the request that follows arranges the cells and
        // redraws.
        SetScrollInfo(m_window, SB_VERT, &info, FALSE);
    }
    SendScrollToRow(0);
}

void CGridMenuScrollable::ScrollToItem(int index, bool atTop) {
    if (m_columns <= 0 || index < 1 || index > m_itemCount)
        return;
    const ScrollState state = ReadScrollState();
    const int row = (index - 1) / m_columns;
    // Puts the item's row either first or last on the page: row 5 with a page of 3 gives position
    // 5 or 3. Rows near the top give 0 rather than a negative position.
    const int target = atTop ? row : std::max(0, row - state.page + 1);
    if (target != state.position)
        SendScrollToRow(target);
}

void CGridMenuScrollable::EnsureSelectionVisible(bool atTop) {
    ScrollToItem(m_selection, atTop);
}

bool CGridMenuScrollable::SelectionOffPage() const {
    const CGridMenuItem* item = ItemAt(m_selection);
    if (item == nullptr)
        return false;
    // Numbers count from the first visible row, so a cell above the page has one below 1 and a
    // cell below it has one past the page size.
    return item->GetNumber() < 1 || item->GetNumber() > m_columns * m_rows;
}

void CGridMenuScrollable::MoveUp() {
    PageUp();
}

void CGridMenuScrollable::MoveDown() {
    PageDown();
}

// Moves the selection up one row, not a whole page. From the first row it wraps to the same column
// of the last row, or to the last item if that row is shorter: with 10 items in 3 columns, item 2
// leads to min(9 + 1 + 1, 10) = 10.
void CGridMenuScrollable::PageUp() {
    const int k = m_columns;
    const int n = m_itemCount;
    if (k <= 0 || n <= 0 || m_items == nullptr)
        return;
    const int s = m_selection;
    if (s > k) {
        Select(s - k);
    } else {
        const int column = (s - 1) % k;
        Select(std::min((n - 1) / k * k + column + 1, n));
    }
    if (SelectionOffPage())
        EnsureSelectionVisible(false);
}

void CGridMenuScrollable::PageDown() {
    if (m_columns <= 0 || m_itemCount <= 0 || m_items == nullptr)
        return;
    CGridMenuWithBkgndBmps::PageDown();
    // Scrolls so that the selected row comes first on the page, where PageUp asks for it to come
    // last.
    if (SelectionOffPage())
        EnsureSelectionVisible(true);
}

void CGridMenuScrollable::ChooseById(int digit) {
    // Only the cells of the page carry numbers.
    if (digit < 1 || digit > m_columns * m_rows)
        return;
    // Turns the number on the page into an item id, reversing the numbering in ArrangeForRow:
    // digit 2 at position 2 with 3 columns is id 8.
    const int id = digit + GetPosition() * m_columns;
    CGridMenuItem* item = FindItem(id);
    if (item == nullptr)
        return;
    Select(id);
    // For 1 to 9 the sum is the character code of the digit, so 2 is sent as '2'.
    SendSelected(static_cast<WPARAM>(digit + '0'), item);
}
