#pragma once
// A window with a one-line title and a scrollable grid below it; the grid's selection
// notification goes on to this window's parent.
#include <memory>
#include <string>

#include "core/CBaseWindow.h"

class CGridMenuItem;
class CGridMenuScrollable;

inline constexpr int kMaxTitleLength = 60;

class CTitledGridMenu : public CBaseWindow {
public:
    // A null title means "Menu". The bitmaps are the grid's cell backgrounds (not owned).
    CTitledGridMenu(const wce::WCHAR* title, int columns, int rows, wce::HBITMAP enabled, wce::HBITMAP selected,
                    wce::HBITMAP disabled, wce::HBITMAP fourth);
    ~CTitledGridMenu() override;

    using CBaseWindow::Create;
    // This window with its window-colour brush, and the grid with a white background.
    bool Create(int x, int y, int width, int height, wce::HWND parent, wce::HINSTANCE instance,
                const wce::WCHAR* className) override;
    wce::LRESULT OnActivate(wce::HWND window, wce::WPARAM state, wce::LPARAM other) override;
    void OnShow() override;
    wce::LRESULT OnSetFocus() override;
    void OnPaint(wce::HDC dc) override;
    void OnPositionChanged(int left, int top, int right, int bottom) override;
    wce::LRESULT OnUserMessage(wce::UINT message, wce::WPARAM wParam, wce::LPARAM lParam) override;

    // As Create, but the grid is drawn over the given background (the main screen's pattern).
    virtual bool CreateWithBackground(int x, int y, int width, int height, wce::HWND parent, wce::HINSTANCE instance,
                                      const wce::WCHAR* className, wce::HBRUSH background);
    virtual void SetGridSize(int columns, int rows);
    virtual void SetItems(CGridMenuItem** items, int count);
    virtual void ScrollToTop();
    // Shown: the grid takes the focus.
    virtual void ShowMenu(bool show);
    virtual void DeleteItemsAndData();
    virtual int GetScrollPosition() const;
    virtual void SetScrollPosition(int row);
    virtual void Select(int index);
    virtual int GetSelection() const;
    virtual void GetItemSize(int* width, int* height) const;
    virtual void PaintTitle(wce::HDC dc);

    CGridMenuScrollable* GetGrid() const { return m_grid.get(); }
    const wce::RECT& GetTitleRect() const { return m_titleRect; }
    int GetTitleHeight() const { return m_titleHeight; }
    const std::u16string& GetTitle() const { return m_title; }

protected:
    // For titled grids with a grid of their own kind (the radical screen's jump grid).
    CTitledGridMenu(const wce::WCHAR* title, std::unique_ptr<CGridMenuScrollable> grid);

    bool CreateFrame(int x, int y, int width, int height, wce::HWND parent, wce::HINSTANCE instance,
                     const wce::WCHAR* className);
    void UpdateTitleRect();
    // The grid's rectangle under the title, in this window.
    wce::RECT GridRect() const;
    void FocusGrid() const;

    std::unique_ptr<CGridMenuScrollable> m_grid;
    std::u16string m_title;
    int m_titleHeight = 0;
    wce::RECT m_titleRect{};
    wce::UniqueBrush m_backgroundBrush;

private:
    void MeasureTitle(bool defaultTitle);
};
