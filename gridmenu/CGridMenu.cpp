/*
 * Lays out cells in columns and rows, paints them, and turns keys and taps into a selection and a
 * message to the parent. SetGridSize and SetItems run the same chain: place the cells, make a
 * caption font for the cell size, give it to the cells. Positions are 1-based for callers and
 * 0-based inside the loops, while a choice goes by the cell's id. m_items is a borrowed array that
 * must stay valid while the grid uses it; only DeleteItems frees it.
 */
#include "gridmenu/CGridMenu.h"

#include <algorithm>
#include <utility>

#include "gridmenu/CGridMenuItem.h"

using namespace wce;

namespace {

constexpr WPARAM kSelectKey = 0x29;
constexpr int kGapDivisor = 120;

}  // namespace

CGridMenu::CGridMenu() = default;

CGridMenu::~CGridMenu() {
    OutputDebugString("~CGridMenu()\n");
    m_items = nullptr;
    m_itemCount = 0;
}

bool CGridMenu::Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance, const WCHAR* className) {
    if (!CBaseWindow::Create(x, y, width, height, parent, instance, className))
        return false;
    SetGapFromSize(width, height);
    return true;
}

void CGridMenu::SetGapFromSize(int width, int height) {
    // A window 240 by 320 gets a gap of 2; one under 120 on a side would get 0 and is raised to 1.
    m_gap = std::max(1, std::min(width / kGapDivisor, height / kGapDivisor));
}

void CGridMenu::SetGridSize(int columns, int rows) {
    SetColumnsRows(columns, rows);
    LayoutItems();
    // MakeCaptionFont destroys the old font while the cells still hold its handle, so
    // ApplyCaptionFont has to follow at once. The font's size depends on the columns and rows
    // stored above.
    MakeCaptionFont();
    ApplyCaptionFont();
}

void CGridMenu::SetColumnsRows(int columns, int rows) {
    columns = ClampGridCells(columns);
    rows = ClampGridCells(rows);
    if (m_window != nullptr) {
        // A grid of 4 columns by 3 rows on a tall window is stored as 3 by 4; without a window, or
        // in a square one, the order given is kept.
        const bool tall = Height() > Width();
        const bool wide = Width() > Height();
        if ((tall && columns > rows) || (wide && columns < rows))
            std::swap(columns, rows);
    }
    m_columns = columns;
    m_rows = rows;
}

void CGridMenu::SetItems(CGridMenuItem** items, int count) {
    m_items = items;
    m_itemCount = items != nullptr ? std::max(0, count) : 0;
    LayoutItems();
    MakeCaptionFont();
    ApplyCaptionFont();
    Select(1);
}

CGridMenuItem* CGridMenu::ItemAt(int index) const {
    if (m_items == nullptr || index < 1 || index > m_itemCount)
        return nullptr;
    return m_items[index - 1];
}

CGridMenuItem* CGridMenu::FindItem(int id) const {
    for (int i = 0; i < m_itemCount && m_items != nullptr; ++i) {
        if (m_items[i] != nullptr && m_items[i]->GetId() == id)
            return m_items[i];
    }
    return nullptr;
}

void CGridMenu::DeleteItems() {
    for (int i = 0; i < m_itemCount && m_items != nullptr; ++i)
        delete m_items[i];
    delete[] m_items;
    m_items = nullptr;
    m_itemCount = 0;
}

void CGridMenu::DeleteItemsAndData() {
    for (int i = 0; i < m_itemCount && m_items != nullptr; ++i) {
        if (m_items[i] != nullptr)
            FreeItemData(m_items[i]->GetData());
    }
    DeleteItems();
}

void CGridMenu::Select(int index) {
    if (index >= 1 && index <= m_itemCount) {
        if (CGridMenuItem* previous = ItemAt(m_selection)) {
            previous->SetSelected(false);
            RepaintItem(m_selection);
        }
        ItemAt(index)->SetSelected(true);
        m_selection = index;
        RepaintItem(index);
        return;
    }
    // An index outside the cells, such as 1 on an empty grid, is recorded without a flag change or
    // repaint.
    m_selection = index;
}

int CGridMenu::GetSelection() const {
    return m_selection;
}

int CGridMenu::HitTest(int x, int y) const {
    for (int i = 0; i < m_itemCount && m_items != nullptr; ++i) {
        const RECT& rect = m_items[i]->GetRect();
        if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom)
            return i + 1;
    }
    return -1;
}

void CGridMenu::GetItemSize(int* width, int* height) const {
    *width = 0;
    *height = 0;
    if (CGridMenuItem* first = ItemAt(1)) {
        const RECT& rect = first->GetRect();
        *width = rect.right - rect.left;
        *height = rect.bottom - rect.top;
    }
}

// Gaps are counted on both outer sides as well as between cells: 240 pixels, 3 columns and a gap
// of 2 leave 232, so each cell is 77 wide.
void CGridMenu::GetCellSize(int width, int height, int* cellWidth, int* cellHeight) const {
    *cellWidth = static_cast<int>(static_cast<double>(width - (m_columns + 1) * m_gap) / m_columns);
    *cellHeight = static_cast<int>(static_cast<double>(height - (m_rows + 1) * m_gap) / m_rows);
}

void CGridMenu::CurrentCellSize(int* cellWidth, int* cellHeight) const {
    GetCellSize(Width(), Height(), cellWidth, cellHeight);
}

void CGridMenu::LayoutItems() {
    ArrangeItems(Width(), 0);
}

void CGridMenu::ArrangeItems(int layoutWidth, int firstRow) {
    int cellWidth = 0;
    int cellHeight = 0;
    CurrentCellSize(&cellWidth, &cellHeight);
    m_horizontalOffset = (layoutWidth - (m_columns - 1) * m_gap - cellWidth * m_columns) / 2;
    m_verticalOffset = (Height() - (m_rows - 1) * m_gap - cellHeight * m_rows) / 2;
    for (int i = 0; i < m_itemCount && m_items != nullptr; ++i)
        PlaceItem(i, firstRow, cellWidth, cellHeight);
}

// Index 4 in 3 columns lands in column 1, row 1 when firstRow is 0. Rows before firstRow get a
// negative row and so lie above the visible area.
void CGridMenu::PlaceItem(int index, int firstRow, int cellWidth, int cellHeight) {
    const int column = index % m_columns;
    const int row = index / m_columns - firstRow;
    m_items[index]->SetRect(m_horizontalOffset + column * (cellWidth + m_gap),
                            m_verticalOffset + row * (cellHeight + m_gap), cellWidth, cellHeight);
}

void CGridMenu::MakeCaptionFont() {
    m_captionFont.reset();
    HDC screen = GetDC(nullptr);
    TEXTMETRIC metrics{};
    const bool measured = screen != nullptr && GetTextMetrics(screen, &metrics);
    if (screen != nullptr)
        ReleaseDC(nullptr, screen);
    if (!measured || metrics.tmHeight <= 0 || metrics.tmAveCharWidth <= 0)
        return;
    int cellWidth = 0;
    int cellHeight = 0;
    CurrentCellSize(&cellWidth, &cellHeight);
    // The caption may take 5/14 of the cell's height, and each character a tenth of its width. A
    // cell of 77 by 104 gives a box of 7 by 37; a default font 7 wide and 16 high is held by the
    // width and becomes 16 high.
    const int targetHeight = cellHeight * 5 / 14;
    const int targetWidth = cellWidth / 10;
    int height = targetHeight;
    int width = targetWidth;
    // Keep the default font's proportions inside the target box.
    if (targetHeight * metrics.tmAveCharWidth < targetWidth * metrics.tmHeight)
        width = targetHeight * metrics.tmAveCharWidth / metrics.tmHeight;
    else
        height = targetWidth * metrics.tmHeight / metrics.tmAveCharWidth;
    LOGFONT font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfWeight = FW_DONTCARE;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    m_captionFont.reset(CreateFontIndirect(&font));
}

void CGridMenu::ApplyCaptionFont() {
    for (int i = 0; i < m_itemCount && m_items != nullptr; ++i)
        m_items[i]->SetCaptionFont(m_captionFont.get());
}

// Goes round within the row: with 7 cells in 3 columns, 4 goes to 6, but 7 stays on 7, the end of
// its short row.
void CGridMenu::MoveLeft() {
    const int k = m_columns;
    const int n = m_itemCount;
    if (k <= 0 || n <= 0)
        return;
    const int s = m_selection;
    if ((s - 1) % k != 0) {
        Select(s - 1);
        return;
    }
    Select(std::min(s + k - 1, n));
}

void CGridMenu::MoveRight() {
    const int k = m_columns;
    const int n = m_itemCount;
    if (k <= 0 || n <= 0)
        return;
    const int s = m_selection;
    // In a short last row the step right from the last cell returns here: with 8 cells in 3
    // columns, 8 goes to 7.
    const int rowFirst = (s - 1) / k * k + 1;
    if (s % k != 0)
        Select(s == n ? rowFirst : s + 1);
    else
        Select(s + 1 - k);
}

void CGridMenu::MoveUp() {
    PageUp();
}

void CGridMenu::MoveDown() {
    PageDown();
}

// Steps one row, not a page. From the top row it goes to the same column of the page's last row,
// or to the last cell if there are fewer: with 8 cells in 3 by 3, 3 goes to 8.
void CGridMenu::PageUp() {
    const int k = m_columns;
    const int n = m_itemCount;
    if (k <= 0 || n <= 0)
        return;
    const int s = m_selection;
    if (s > k) {
        Select(s - k);
        return;
    }
    const int column = (s - 1) % k + 1;
    Select(std::min((m_rows - 1) * k + column, n));
}

void CGridMenu::PageDown() {
    const int k = m_columns;
    const int n = m_itemCount;
    if (k <= 0 || n <= 0)
        return;
    const int s = m_selection;
    if (s + k <= n) {
        Select(s + k);
        return;
    }
    const bool inLastRow = (s - 1) / k == (n - 1) / k;
    // The row below exists but is too short for this column, so the last cell is taken: with 8
    // cells in 3 columns, 6 goes to 8, while 8 wraps to 2.
    if (!inLastRow) {
        Select(n);
        return;
    }
    const int column = (s - 1) % k + 1;
    Select(std::min(column, n));
}

void CGridMenu::Choose() {
    // The selection, a position, is looked up as an id, so ids must number the cells 1, 2, 3 in
    // order for the highlighted cell to be the one sent.
    if (CGridMenuItem* item = FindItem(m_selection))
        SendSelected(static_cast<WPARAM>(m_selection), item);
}

void CGridMenu::ChooseById(int id) {
    if (CGridMenuItem* item = FindItem(id))
        SendSelected(static_cast<WPARAM>(id), item);
}

void CGridMenu::SendSelected(WPARAM index, CGridMenuItem* item) {
    // SendMessage returns after the parent has handled the choice, so the callers here do nothing
    // with the cell afterwards.
    SendMessage(m_parent, GridMenuSelected, index, reinterpret_cast<LPARAM>(item));
}

void CGridMenu::RepaintItem(int index) {
    CGridMenuItem* item = ItemAt(index);
    if (item == nullptr || m_window == nullptr)
        return;
    const RECT rect = item->GetRect();
    InvalidateRect(m_window, &rect, TRUE);
    UpdateWindow(m_window);
}

void CGridMenu::OnPaint(HDC dc) {
    const int pageCells = m_columns * m_rows;
    for (int i = 0; i < m_itemCount && m_items != nullptr; ++i) {
        CGridMenuItem* item = m_items[i];
        const int id = item->GetId();
        // Cells outside the update region would be clipped away whole.
        if (id >= 1 && id <= pageCells && RectVisible(dc, &item->GetRect()))
            item->Paint(dc);
    }
}

LRESULT CGridMenu::OnEraseBackground(HDC) {
    return 0;
}

void CGridMenu::OnPositionChanged(int left, int top, int right, int bottom) {
    m_left = 0;
    m_top = 0;
    m_right = right - left;
    m_bottom = bottom - top;
    // Storing the size again lets a turned window swap its columns and rows, and refits cells and
    // font; m_gap keeps its value.
    SetGridSize(m_columns, m_rows);
}

bool CGridMenu::IsDigitKey(WPARAM key) {
    return (key >= '1' && key <= '9') || (key >= VK_NUMPAD0 + 1 && key <= VK_NUMPAD9);
}

int CGridMenu::DigitOfKey(WPARAM key) {
    return key >= VK_NUMPAD0 ? static_cast<int>(key - VK_NUMPAD0) : static_cast<int>(key - '0');
}

LRESULT CGridMenu::OnKeyDown(WPARAM key, LPARAM) {
    switch (key) {
        case VK_RETURN:
        case kSelectKey:
            Choose();
            return 1;
        case VK_PRIOR:
            PageUp();
            return 1;
        case VK_NEXT:
            PageDown();
            return 1;
        case VK_LEFT:
            MoveLeft();
            return 1;
        case VK_UP:
            MoveUp();
            return 1;
        case VK_RIGHT:
            MoveRight();
            return 1;
        case VK_DOWN:
            MoveDown();
            return 1;
        default:
            break;
    }
    if (IsDigitKey(key)) {
        ChooseById(DigitOfKey(key));
        return 1;
    }
    return 0;
}

void CGridMenu::OnPenDown(WPARAM, int x, int y) {
    const int index = HitTest(x, y);
    if (index < 1)
        return;
    // Choose reads m_selection, so the tapped cell has to be selected first.
    Select(index);
    Choose();
}

// The choice was made when the pen went down, so lifting or dragging it changes nothing.
void CGridMenu::OnPenUp(WPARAM, int, int) {}

void CGridMenu::OnPenMove(WPARAM, int, int) {}
