#pragma once
// A grid with more cells than one page: it scrolls a row at a time with a vertical scroll bar,
// and the cells of the visible page are numbered 1, 2, ... so that the number keys choose among
// them. The scroll bar holds the position: the first visible row, at most max - page + 1, so the
// cell a digit picks is always the cell the screen shows with that number.
#include "gridmenu/CGridMenuWithBkgndBmps.h"

// The scroll code the grid sends itself to go to a row without a scroll bar action.
inline constexpr int kScrollToRow = 0xFCFC;

class CGridMenuScrollable : public CGridMenuWithBkgndBmps {
public:
    // Sizes are clamped as SetGridSize clamps them.
    CGridMenuScrollable(int columns = 3, int rows = 3);
    ~CGridMenuScrollable() override;

    using CGridMenuWithBkgndBmps::Create;
    // A child with a vertical scroll bar; the gap from its size.
    bool CreateEx(int x, int y, int width, int height, wce::HWND parent, wce::HINSTANCE instance,
                  const wce::WCHAR* className, wce::WNDPROC windowProc, wce::HBRUSH background,
                  wce::DWORD extendedStyle) override;
    // CreateEx with a white background.
    bool Create(int x, int y, int width, int height, wce::HWND parent, wce::HINSTANCE instance,
                const wce::WCHAR* className) override;
    void OnPaint(wce::HDC dc) override;
    wce::LRESULT OnVScroll(int code, int position) override;
    wce::LRESULT OnGetDlgCode() override;

    void SetGridSize(int columns, int rows) override;
    void SetItems(CGridMenuItem** items, int count) override;
    void GetCellSize(int width, int height, int* cellWidth, int* cellHeight) const override;
    void LayoutItems() override;
    void MoveUp() override;
    void MoveDown() override;
    void PageUp() override;
    void PageDown() override;
    // d: the digit of the number key; picks the cell numbered d on the visible page.
    void ChooseById(int digit) override;

    virtual void ScrollToTop();
    virtual void EnsureSelectionVisible(bool atTop);
    virtual void ScrollToItem(int index, bool atTop);

    // The first visible row (0 without a window).
    int GetPosition() const;
    bool IsPainting() const { return m_painting; }

protected:
    struct ScrollState {
        int minimum = 0;
        int maximum = 0;
        int page = 0;
        int position = 0;
    };
    ScrollState ReadScrollState() const;
    // The highest first row: the device's rule for a window scroll bar.
    static int LastFirstRow(const ScrollState& state);
    bool NeedsScrolling() const { return m_columns * m_rows < m_itemCount; }
    int RowCount() const;
    void SetScrollRangeForItems(bool redraw);
    // Moves every cell for the first row and numbers the visible page 1 ... columns x rows.
    void ArrangeForRow(int firstRow);
    void SendScrollToRow(int row);
    bool SelectionOffPage() const;

    bool m_painting = false;
};
