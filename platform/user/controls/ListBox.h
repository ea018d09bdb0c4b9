#pragma once
// Internal to the window layer: the list box control, class "LISTBOX". One object per window,
// made at WM_NCCREATE and deleted at WM_NCDESTROY. Single selection; items are text with a
// pointer-sized value each; the window scroll bar (with WS_VSCROLL) scrolls by whole items. A
// list box one item high is the device's one-line list: it always shows its selected item.
#include <string>
#include <vector>

#include "platform/user/User.h"
#include "platform/user/controls/ListBoxControl.h"

namespace wce {

// Registers the class (the layer's built-in class table calls it once): its atom, or 0.
ATOM RegisterListBoxClass();

class ListBox {
public:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Item {
        std::u16string text;
        ULONG_PTR data = 0;
    };

    explicit ListBox(HWND window);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleListMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);

    // Items.
    int Count() const { return static_cast<int>(m_items.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    int SortedPosition(const std::u16string& text) const;
    LRESULT Insert(int index, LPCWSTR text);
    LRESULT Delete(int index);
    void Reset();
    void SendDeleteItem(int index);
    int Find(int start, LPCWSTR text, bool exact) const;
    LRESULT CopyText(int index, LPWSTR buffer) const;

    // Selection and scrolling.
    LRESULT SetSelection(int index);
    void SelectByUser(int index);
    void MoveSelection(int steps);
    void EnsureVisible(int index);
    void SetTop(int index);
    int ItemsPerPage() const;
    int HighestTop() const;
    void UpdateScrollBar();
    void Scroll(WORD code, int thumb);

    // Stylus and keys.
    int ItemAt(POINT point) const;
    void PenDown(POINT point);
    void PenMove(POINT point);
    bool KeyDown(UINT key);

    // Drawing.
    void SetFont(HFONT font);
    RECT ItemRect(int index) const;
    void Paint();
    void DrawItem(HDC dc, int index, HBRUSH background);
    void InvalidateItem(int index);
    void Redraw();

    void Notify(WORD code);
    DWORD Style() const;

    HWND m_window;
    std::vector<Item> m_items;
    int m_selection = -1;
    int m_top = 0;
    HFONT m_font = nullptr;
    int m_itemHeight = 0;
    bool m_focused = false;
    bool m_redraw = true;
    bool m_tracking = false;
    bool m_hasScrollBar = false;  // made with WS_VSCROLL; the style bit then says whether it shows
    bool m_updatingScrollBar = false;
    // The last pen-down, to tell a double tap.
    int m_lastTapItem = -1;
    DWORD m_lastTapTime = 0;
    POINT m_lastTapPoint{0, 0};
};

}  // namespace wce
