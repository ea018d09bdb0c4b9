#pragma once
// Internal to the window layer: the list view's picture. Each row that meets the dirty area is
// drawn whole, in the device's look (system font, highlight colours for the selection, check
// boxes as small framed squares with a tick), or filled and handed to the parent with
// WM_DRAWITEM when the rows are owner-drawn; the area without rows is filled with the
// background colour.
#include "platform/user/controls/ListViewGeometry.h"
#include "platform/user/controls/ListViewItems.h"

namespace wce {

struct ListViewLook {
    HWND window = nullptr;
    HFONT font = nullptr;
    COLORREF back = 0;
    COLORREF text = 0;
    COLORREF textBack = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    bool focused = false;  // the list has the keyboard focus
};

class ListViewPainter {
public:
    ListViewPainter(const ListViewItems& items, const ListViewGeometry& geometry, const ListViewLook& look);

    void Paint(HDC dc, const RECT& dirty) const;

private:
    bool OwnerDrawn() const { return (m_look.style & LVS_OWNERDRAWFIXED) != 0; }
    bool ShowsSelection(const ListViewItem& item) const;
    void DrawRow(HDC dc, int index) const;
    void DrawOwnerRow(HDC dc, int index) const;
    void DrawCells(HDC dc, int index, bool highlighted) const;
    void DrawCheckBox(HDC dc, const RECT& box, bool checked) const;
    void Fill(HDC dc, const RECT& rect, COLORREF color) const;

    const ListViewItems& m_items;
    const ListViewGeometry& m_geometry;
    const ListViewLook& m_look;
};

}  // namespace wce
