#pragma once
// Internal to the shell. One open level of a menu bar's popup: a top-most window listing a
// menu's items (commands, separators, a cascading submenu) with one selected item. The menu
// tracker places it, feeds it the pen and keys, and closes it.
#include <memory>
#include <string>
#include <vector>

#include "platform/user/Menu.h"
#include "platform/user/User.h"

namespace wce {

class MenuPopup {
public:
    static void RegisterWindowClass();
    // Measures menu's items; the window is made by Show.
    explicit MenuPopup(HMENU menu);
    ~MenuPopup();
    MenuPopup(const MenuPopup&) = delete;
    MenuPopup& operator=(const MenuPopup&) = delete;

    SIZE Size() const { return SIZE{m_width, m_height}; }
    // Shows the popup with its top-left corner at (x, y) of the screen, without activating it.
    bool Show(int x, int y);

    HWND Window() const { return m_window; }
    HMENU Menu() const { return m_menu; }
    RECT ScreenRect() const;
    int ItemCount() const { return static_cast<int>(m_tops.size()) - 1; }
    RECT ItemRect(int item) const;   // screen coordinates
    int ItemAt(POINT screen) const;  // -1 outside the items or on a separator
    std::u16string ItemText(int item) const;
    UINT ItemState(int item) const;
    UINT ItemId(int item) const;
    bool IsSeparator(int item) const;
    bool IsEnabled(int item) const;
    HMENU ItemSubmenu(int item) const;
    // The next item from item in step's direction that is not a separator, wrapping; -1 if none.
    int NextSelectable(int item, int step) const;

    int Selected() const { return m_selected; }
    void Select(int item);

private:
    static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void DrawItem(HDC dc, int item) const;
    void DrawSubmenuArrow(HDC dc, const RECT& row, COLORREF color) const;
    void DrawCheck(HDC dc, const RECT& row, COLORREF color) const;

    HMENU m_menu;
    HWND m_window = nullptr;
    std::vector<int> m_tops;  // each item's top in client coordinates, then the bottom of the last
    int m_width = 0;
    int m_height = 0;
    int m_itemHeight = 0;
    int m_selected = -1;
    POINT m_origin{};
};

}  // namespace wce
