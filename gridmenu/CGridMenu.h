#pragma once
// A window of cells in columns and rows: the user picks one with the stylus (a tap chooses at
// once), the direction keys, Enter or the number keys, and the grid tells its parent with
// GridMenuSelected. The cells belong to the grid's owner.
#include "core/CBaseWindow.h"
#include "gridmenu/GridMenuSelected.h"

class CGridMenuItem;

class CGridMenu : public CBaseWindow {
public:
    CGridMenu();
    ~CGridMenu() override;

    using CBaseWindow::Create;
    // Creates the window, then sets the gap from its size.
    bool Create(int x, int y, int width, int height, wce::HWND parent, wce::HINSTANCE instance,
                const wce::WCHAR* className) override;
    void OnPaint(wce::HDC dc) override;
    wce::LRESULT OnEraseBackground(wce::HDC dc) override;
    void OnPositionChanged(int left, int top, int right, int bottom) override;
    wce::LRESULT OnKeyDown(wce::WPARAM key, wce::LPARAM flags) override;
    void OnPenDown(wce::WPARAM keys, int x, int y) override;
    void OnPenUp(wce::WPARAM keys, int x, int y) override;
    void OnPenMove(wce::WPARAM keys, int x, int y) override;

    // Sizes are clamped to the range the Options screen offers.
    virtual void SetGridSize(int columns, int rows);
    // The array is not copied; the cells stay the owner's.
    virtual void SetItems(CGridMenuItem** items, int count);
    virtual CGridMenuItem* FindItem(int id) const;
    // For owners that hand the grid their cells (made with new) in an array made with new[]:
    // deletes every cell and the array. The second also frees each cell's data (NewItemData).
    virtual void DeleteItems();
    virtual void DeleteItemsAndData();
    virtual void Select(int index);
    virtual int GetSelection() const;
    // 1-based index of the first cell under the point, else -1.
    virtual int HitTest(int x, int y) const;
    virtual void GetItemSize(int* width, int* height) const;
    virtual void GetCellSize(int width, int height, int* cellWidth, int* cellHeight) const;
    virtual void MoveLeft();
    virtual void MoveRight();
    virtual void MoveUp();
    virtual void MoveDown();
    virtual void PageUp();
    virtual void PageDown();
    virtual void Choose();
    virtual void ChooseById(int id);
    virtual void RepaintItem(int index);
    virtual void LayoutItems();
    virtual void MakeCaptionFont();
    virtual void ApplyCaptionFont();
    // Swaps the two when they run against the window's longer side, then stores them.
    virtual void SetColumnsRows(int columns, int rows);

    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    int GetGap() const { return m_gap; }
    int GetItemCount() const { return m_itemCount; }
    CGridMenuItem* ItemAt(int index) const;  // 1-based; null outside
    wce::HFONT GetCaptionFont() const { return m_captionFont.get(); }

protected:
    int Width() const { return m_right - m_left; }
    int Height() const { return m_bottom - m_top; }
    // Cell width and height for the current window size.
    void CurrentCellSize(int* cellWidth, int* cellHeight) const;
    // Cell size from GetCellSize, offsets centring the grid in layoutWidth, every cell placed
    // with firstRow at the top.
    void ArrangeItems(int layoutWidth, int firstRow);
    // Places cell i (0-based) for the given first row.
    void PlaceItem(int index, int firstRow, int cellWidth, int cellHeight);
    void SetGapFromSize(int width, int height);
    void SendSelected(wce::WPARAM index, CGridMenuItem* item);
    static bool IsDigitKey(wce::WPARAM key);
    static int DigitOfKey(wce::WPARAM key);

    CGridMenuItem** m_items = nullptr;
    int m_itemCount = 0;
    int m_columns = 3;
    int m_rows = 3;
    int m_gap = 2;
    int m_horizontalOffset = 0;
    int m_verticalOffset = 0;
    int m_selection = 1;
    wce::UniqueFont m_captionFont;
};
