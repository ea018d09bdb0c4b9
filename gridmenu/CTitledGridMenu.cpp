/*
 * Puts a title line above a scrolling grid and acts as the go-between for the grid and its owner.
 * Creation makes the frame window first, then the title rectangle, then the grid as a child in the
 * space left below; a later move or resize repeats the last two steps. Focus that reaches the
 * frame is handed to the grid, and the grid's selection message is passed up to the frame's
 * parent. The grid may be absent, so the forwarding methods test for it and otherwise do nothing
 * or return a neutral value.
 */
#include "gridmenu/CTitledGridMenu.h"

#include <algorithm>

#include "gridmenu/CGridMenuScrollable.h"
#include "gridmenu/GridMenuSelected.h"

using namespace wce;

namespace {

constexpr const WCHAR* kDefaultTitle = u"Menu";
constexpr const WCHAR* kGridClass = u"GRIDMENUSCROLLABLE";
constexpr int kTitleSideInset = 3;

// A null title gives the default text, while an empty one stays empty. Longer titles are cut to
// kMaxTitleLength UTF-16 units.
std::u16string TitleText(const WCHAR* title) {
    std::u16string text = title != nullptr ? std::u16string(title) : std::u16string(kDefaultTitle);
    if (text.size() > kMaxTitleLength)
        text.resize(kMaxTitleLength);
    return text;
}

}  // namespace

CTitledGridMenu::CTitledGridMenu(const WCHAR* title, int columns, int rows, HBITMAP enabled, HBITMAP selected,
                                 HBITMAP disabled, HBITMAP fourth)
    : CTitledGridMenu(title, std::make_unique<CGridMenuScrollable>(columns, rows)) {
    // The delegated constructor has already finished, so m_grid is set here.
    m_grid->SetBackgrounds(enabled, selected, disabled, fourth);
}

CTitledGridMenu::CTitledGridMenu(const WCHAR* title, std::unique_ptr<CGridMenuScrollable> grid)
    : m_grid(std::move(grid)), m_title(TitleText(title)) {
    MeasureTitle(title == nullptr);
}

CTitledGridMenu::~CTitledGridMenu() {
    OutputDebugString("~CTitledGridMenu()\n");
}

// Measures in the screen DC's own font, just as PaintTitle draws without choosing one. If no DC or
// extent can be had, m_titleHeight keeps its earlier value.
void CTitledGridMenu::MeasureTitle(bool defaultTitle) {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr)
        return;
    const std::u16string measured = defaultTitle ? std::u16string(u"Wg") : m_title;
    SIZE extent{};
    if (GetTextExtentPoint32(screen, measured.c_str(), static_cast<int>(measured.size()), &extent))
        m_titleHeight = extent.cy;
    ReleaseDC(nullptr, screen);
}

bool CTitledGridMenu::CreateFrame(int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                                  const WCHAR* className) {
    // The brush belongs to the object, so it outlives this call, and a second creation uses it
    // again.
    if (m_backgroundBrush == nullptr)
        m_backgroundBrush.reset(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
    if (!CBaseWindow::Create(x, y, width, height, parent, instance, className, nullptr, m_backgroundBrush.get()))
        return false;
    // GridRect starts from the title's bottom edge, so this must be done before the callers place
    // the grid.
    UpdateTitleRect();
    return true;
}

bool CTitledGridMenu::Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                             const WCHAR* className) {
    if (!CreateFrame(x, y, width, height, parent, instance, className))
        return false;
    if (m_grid == nullptr)
        return true;
    const RECT grid = GridRect();
    // The result is now the grid's: false can also mean that the frame exists but its grid could
    // not be made.
    return m_grid->Create(grid.left, grid.top, grid.right - grid.left, grid.bottom - grid.top, m_window, instance,
                          kGridClass);
}

bool CTitledGridMenu::CreateWithBackground(int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                                           const WCHAR* className, HBRUSH background) {
    if (!CreateFrame(x, y, width, height, parent, instance, className))
        return false;
    if (m_grid == nullptr)
        return true;
    const RECT grid = GridRect();
    // The given brush is for the grid alone; the frame keeps the window colour.
    return m_grid->CreateEx(grid.left, grid.top, grid.right - grid.left, grid.bottom - grid.top, m_window, instance,
                            kGridClass, nullptr, background, 0);
}

void CTitledGridMenu::UpdateTitleRect() {
    const int width = m_right - m_left;
    const int height = m_bottom - m_top;
    // With a title 16 high in a frame 200 high, the bottom is min(16, 199) + 1 = 17. In a very low
    // frame the title is cut to the frame's height.
    m_titleRect = {kTitleSideInset, 1, width - kTitleSideInset, std::min(m_titleHeight, height - 1) + 1};
}

RECT CTitledGridMenu::GridRect() const {
    const int width = m_right - m_left;
    const int height = m_bottom - m_top;
    // Leaves one pixel row for the line under the title: a title bottom of 17 puts the line at 17
    // and the grid from 18 down to 200. When no height is left, the grid gets height 0, not a
    // negative one.
    const int top = m_titleRect.bottom + 1;
    return {0, top, width, top + std::max(0, height - top)};
}

void CTitledGridMenu::OnPositionChanged(int left, int top, int right, int bottom) {
    CBaseWindow::OnPositionChanged(left, top, right, bottom);
    UpdateTitleRect();
    // Position changes can arrive before the grid has its window; creation then places it.
    if (m_grid == nullptr || m_grid->GetHandle() == nullptr)
        return;
    const RECT grid = GridRect();
    m_grid->Move(grid.left, grid.top, grid.right - grid.left, grid.bottom - grid.top);
}

void CTitledGridMenu::FocusGrid() const {
    if (m_grid != nullptr && m_grid->GetHandle() != nullptr)
        SetFocus(m_grid->GetHandle());
}

LRESULT CTitledGridMenu::OnActivate(HWND, WPARAM, LPARAM) {
    FocusGrid();
    return 1;
}

void CTitledGridMenu::OnShow() {
    FocusGrid();
}

LRESULT CTitledGridMenu::OnSetFocus() {
    FocusGrid();
    return 1;
}

void CTitledGridMenu::OnPaint(HDC dc) {
    PaintTitle(dc);
}

void CTitledGridMenu::PaintTitle(HDC dc) {
    const int saved = SaveDC(dc);
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    SetTextColor(dc, text);
    SetBkMode(dc, TRANSPARENT);
    RECT title = m_titleRect;
    // DT_NOPREFIX draws an ampersand as it is instead of underlining the next letter.
    DrawText(dc, m_title.c_str(), -1, &title, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    UniquePen pen(CreatePen(PS_SOLID, 1, text));
    SelectObject(dc, pen.get());
    MoveToEx(dc, 0, m_titleRect.bottom, nullptr);
    LineTo(dc, m_right - m_left, m_titleRect.bottom);
    // Takes the pen out of the DC before UniquePen deletes it, and restores the text colour and
    // background mode.
    RestoreDC(dc, saved);
}

LRESULT CTitledGridMenu::OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != GridMenuSelected)
        return 0;
    // Both parameters go up unchanged, and the parent has dealt with the selection before the
    // grid's own send returns.
    SendMessage(m_parent, message, wParam, lParam);
    return 1;
}

void CTitledGridMenu::SetGridSize(int columns, int rows) {
    if (m_grid != nullptr)
        m_grid->SetGridSize(columns, rows);
}

void CTitledGridMenu::SetItems(CGridMenuItem** items, int count) {
    if (m_grid != nullptr)
        m_grid->SetItems(items, count);
}

void CTitledGridMenu::ScrollToTop() {
    if (m_grid != nullptr)
        m_grid->ScrollToTop();
}

void CTitledGridMenu::ShowMenu(bool show) {
    Show(show);
    // Focus moves only once the window has been shown; hiding leaves it alone.
    if (show)
        FocusGrid();
}

void CTitledGridMenu::DeleteItemsAndData() {
    if (m_grid != nullptr)
        m_grid->DeleteItemsAndData();
}

int CTitledGridMenu::GetScrollPosition() const {
    return m_grid != nullptr ? m_grid->GetPosition() : 0;
}

void CTitledGridMenu::SetScrollPosition(int row) {
    // Calls the handler directly, which limits the row to the valid range, so a saved position
    // that is now too large ends at the last page.
    if (m_grid != nullptr)
        m_grid->OnVScroll(kScrollToRow, row);
}

void CTitledGridMenu::Select(int index) {
    if (m_grid != nullptr)
        m_grid->Select(index);
}

int CTitledGridMenu::GetSelection() const {
    // Returns -1 when there is no grid to ask.
    return m_grid != nullptr ? m_grid->GetSelection() : -1;
}

// Both results are set to 0 first, so they are defined even without a grid; neither pointer may be
// null.
void CTitledGridMenu::GetItemSize(int* width, int* height) const {
    *width = 0;
    *height = 0;
    if (m_grid != nullptr)
        m_grid->GetItemSize(width, height);
}
