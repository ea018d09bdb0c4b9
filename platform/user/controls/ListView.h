#pragma once
// Internal to the window layer: the list view control, class "SysListView32", in report view.
// One object per window, made at WM_NCCREATE and freed at WM_NCDESTROY. Messages that change
// items, states or columns are in ListView.cpp; keys, the stylus and scrolling in
// ListViewInput.cpp; the picture in ListViewPainter.
#include <vector>

#include "platform/user/controls/ListViewGeometry.h"
#include "platform/user/controls/ListViewItems.h"
#include "platform/user/controls/ListViewPainter.h"

namespace wce {

// Registers the class, from the layer's built-in class table (a second call fails harmlessly
// and keeps the first).
ATOM RegisterListViewClass();

class ListView {
public:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Column {
        int width = 0;
        int format = LVCFMT_LEFT;
        std::u16string text;
    };

    explicit ListView(HWND window);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT ListMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Items and columns (ListView.cpp).
    int InsertItem(const LVITEM* item);
    BOOL SetItem(const LVITEM* item);
    BOOL GetItem(LVITEM* item) const;
    int GetItemText(int index, LVITEM* item) const;
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int InsertColumn(int index, const LVCOLUMN* column);
    BOOL SetColumn(int index, const LVCOLUMN* column);
    BOOL GetColumn(int index, LVCOLUMN* column) const;
    BOOL DeleteColumn(int index);
    BOOL SetColumnWidth(int index, int width);
    BOOL SortItems(PFNLVCOMPARE compare, LPARAM sortValue);
    DWORD SetExtendedStyle(DWORD mask, DWORD style);
    BOOL GetItemRect(int index, RECT* rect);
    int HitTest(LVHITTESTINFO* info);
    int StringWidth(LPCWSTR text) const;

    // States and notifications (ListView.cpp). False when the window went away meanwhile.
    bool SetItemState(int index, UINT state, UINT mask);
    // exclusive: selecting the item deselects the others. The focus is always exclusive.
    bool ChangeState(int index, UINT state, UINT mask, bool exclusive);
    bool ApplyState(int index, UINT state, UINT mask);
    bool SelectOnly(int index);
    LRESULT Notify(UINT code, NMHDR* header) const;
    bool NotifyItem(UINT code, int index, UINT newState, UINT oldState, UINT changed, POINT at = {0, 0});
    bool NotifyActivate(UINT code, int index, POINT at);

    // Looks (ListView.cpp).
    DWORD Style() const;
    bool OwnerDrawn() const { return (Style() & LVS_OWNERDRAWFIXED) != 0; }
    bool CheckBoxes() const { return (m_exStyle & LVS_EX_CHECKBOXES) != 0; }
    HFONT Font() const;
    int RowHeight();
    ListViewGeometry Geometry();
    ListViewLook Look() const;
    COLORREF Resolve(COLORREF color, int systemIndex) const;
    void Paint();
    void InvalidateItem(int index);
    void InvalidateAll();

    // Keys, stylus and scrolling (ListViewInput.cpp).
    LRESULT DialogCode(const MSG* message) const;
    void KeyDown(UINT key);
    void MoveFocusTo(int index);
    int PageTarget(bool down);
    void PenDown(POINT at);
    void PenUp(POINT at);
    void ToggleCheck(int index);
    void Scrolled(int bar, WORD code, int thumb);
    bool EnsureVisible(int index, bool partialOk);
    void ScrollTo(int top, int left);
    void UpdateScrollBars();
    void FocusChanged(bool gained);

    HWND m_window;
    ListViewItems m_items;
    std::vector<Column> m_columns;
    DWORD m_exStyle = 0;
    HFONT m_font = nullptr;  // null: the system font
    int m_rowHeight = 0;     // 0 until measured
    int m_top = 0;
    int m_left = 0;
    COLORREF m_back = CLR_DEFAULT;
    COLORREF m_text = CLR_DEFAULT;
    COLORREF m_textBack = CLR_DEFAULT;
    bool m_redraw = true;
    bool m_updatingBars = false;
    int m_pressed = -1;  // the row the pen went down on
    RECT m_pressedRect{};
};

}  // namespace wce
