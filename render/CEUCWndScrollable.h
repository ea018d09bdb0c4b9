#pragma once
// A window with a vertical scroll bar that holds one text window as tall as the whole text and
// scrolls it by moving it: a page per Up or Down key release, a line or a page per tap on the
// scroll bar's arrows or page areas, and with its thumb.
#include "core/CBaseWindow.h"
#include "render/CEUCTextWnd.h"

class CBitmapFont;

class CEUCWndScrollable : public CBaseWindow {
public:
    using CBaseWindow::Create;

    ~CEUCWndScrollable() override;

    // With the child, visible and vertical scroll bar styles.
    bool CreateEx(int x, int y, int width, int height, wce::HWND parent, wce::HINSTANCE instance,
                  const wce::WCHAR* className, wce::WNDPROC windowProc, wce::HBRUSH background,
                  wce::DWORD extendedStyle) override;
    // Invalidates itself and the text window, both with erasing.
    void Redraw() override;
    void OnPaint(wce::HDC dc) override;
    wce::LRESULT OnEraseBackground(wce::HDC dc) override;
    wce::LRESULT OnKeyUp(wce::WPARAM key, wce::LPARAM flags) override;
    wce::LRESULT OnVScroll(int code, int position) override;

    virtual void ScrollToTop();
    // Lays the text out, sets the scroll bar to it and makes the text window as tall as it.
    virtual void SetText(const char* text);
    virtual void SetFont(CBitmapFont* font);
    // Not owned; handed on to the text window.
    virtual void SetBitmap(wce::HBITMAP bitmap);
    // Itself with a white background, then its text window (class "EUCTextWindow") at (0, 0),
    // narrower by the scroll bar width.
    virtual bool Create(int x, int y, int width, int height, wce::HWND parent, wce::HINSTANCE instance,
                        CBitmapFont* font, const wce::WCHAR* className);

    CEUCTextWnd& GetTextWindow() { return m_textWindow; }

private:
    // Moves the position by delta (redrawn) and notifies itself.
    void ScrollBy(int delta, wce::WORD code);
    // Where a scroll notification moves the position (before the scroll bar's limits).
    int PositionAfter(int code, int position) const;

    CEUCTextWnd m_textWindow;
    wce::HBITMAP m_bitmap = nullptr;
    CBitmapFont* m_font = nullptr;  // measures a line of the arrows
};
