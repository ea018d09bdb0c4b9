#pragma once
// The base of every custom-drawn window: creates a child window of its own class, receives the
// window's messages through BaseWindowProc as calls of the virtual handlers below, and draws an
// optional sunken frame.
#include "core/WindowMap.h"
#include "platform/base/Debug.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

// The four brushes of the sunken frame.
struct FrameBrushes {
    wce::HBRUSH shadow;      // button shadow
    wce::HBRUSH highlight;   // button highlight
    wce::HBRUSH darkShadow;  // 3-D dark shadow
    wce::HBRUSH light;       // 3-D light
};

class CBaseWindow {
public:
    CBaseWindow();
    virtual ~CBaseWindow();
    CBaseWindow(const CBaseWindow&) = delete;
    CBaseWindow& operator=(const CBaseWindow&) = delete;

    // CreateEx with the system window colour as background and no extended style.
    virtual bool Create(int x, int y, int width, int height, wce::HWND parent, wce::HINSTANCE instance,
                        const wce::WCHAR* className, wce::WNDPROC windowProc);
    virtual bool Create(int x, int y, int width, int height, wce::HWND parent, wce::HINSTANCE instance,
                        const wce::WCHAR* className, wce::WNDPROC windowProc, wce::HBRUSH background);
    // Registers the class (a null procedure means BaseWindowProc) and creates a visible child.
    virtual bool CreateEx(int x, int y, int width, int height, wce::HWND parent, wce::HINSTANCE instance,
                          const wce::WCHAR* className, wce::WNDPROC windowProc, wce::HBRUSH background,
                          wce::DWORD extendedStyle);
    // The first Create with BaseWindowProc.
    virtual bool Create(int x, int y, int width, int height, wce::HWND parent, wce::HINSTANCE instance,
                        const wce::WCHAR* className);
    virtual void DrawFrame(wce::HDC dc, bool doubleFrame);
    // Invalidates the whole client area, erasing the background.
    virtual void Redraw();

    virtual void OnCreate(wce::HWND window, wce::CREATESTRUCT* createInfo);
    // Non-zero: handled.
    virtual wce::LRESULT OnActivate(wce::HWND window, wce::WPARAM state, wce::LPARAM other);
    virtual void OnShow();
    virtual void OnHide();
    virtual void OnPaint(wce::HDC dc);
    // Non-zero: the background is erased (the result goes back to the platform).
    virtual wce::LRESULT OnEraseBackground(wce::HDC dc);
    virtual void OnPositionChanged(int left, int top, int right, int bottom);
    virtual wce::LRESULT OnKeyDown(wce::WPARAM key, wce::LPARAM flags);
    virtual wce::LRESULT OnKeyUp(wce::WPARAM key, wce::LPARAM flags);
    virtual void OnPenDown(wce::WPARAM keys, int x, int y);
    virtual void OnPenUp(wce::WPARAM keys, int x, int y);
    virtual void OnPenMove(wce::WPARAM keys, int x, int y);
    virtual void OnCommand(wce::WPARAM wParam, wce::LPARAM lParam);
    // Releases the frame brushes and the map entry; the handle becomes 0.
    virtual void OnDestroy();
    virtual void OnHelp();
    virtual wce::LRESULT OnVScroll(int code, int position);
    virtual wce::HBRUSH OnCtlColor(wce::HDC dc, wce::HWND control);
    virtual wce::LRESULT OnSetFocus();
    // Messages 0x8000-0xBFFF.
    virtual wce::LRESULT OnUserMessage(wce::UINT message, wce::WPARAM wParam, wce::LPARAM lParam);
    virtual wce::LRESULT OnGetDlgCode();

    void Show(bool visible);
    bool IsVisible() const { return m_visible; }
    wce::HWND GetHandle() const { return m_window; }
    // The rectangle in the parent, as last recorded.
    wce::RECT GetRect() const { return wce::RECT{m_left, m_top, m_right, m_bottom}; }
    void SetFramed(bool framed) { m_framed = framed; }
    // Records the rectangle and moves the window without repainting.
    void MoveTo(const wce::RECT& rect);
    // Moves the window and repaints it.
    void Move(int x, int y, int width, int height);

    // The frame's rectangles inside bounds with the frame width w and height h, in drawing order.
    static void FillFrame(wce::HDC dc, const wce::RECT& bounds, int w, int h, bool doubleFrame,
                          const FrameBrushes& brushes);

protected:
    // CreateEx's steps with the given window style (child and visible, plus what a derived
    // window needs, such as a vertical scroll bar).
    bool CreateWithStyle(int x, int y, int width, int height, wce::HWND parent, wce::HINSTANCE instance,
                         const wce::WCHAR* className, wce::WNDPROC windowProc, wce::HBRUSH background,
                         wce::DWORD extendedStyle, wce::DWORD style);

    wce::HWND m_window = nullptr;
    wce::HWND m_parent = nullptr;
    wce::HINSTANCE m_instance = nullptr;
    wce::HBRUSH m_background = nullptr;
    wce::LONG m_left = 0;
    wce::LONG m_top = 0;
    wce::LONG m_right = 0;
    wce::LONG m_bottom = 0;
    bool m_visible = false;
    bool m_framed = false;

private:
    friend wce::LRESULT BaseWindowProc(wce::HWND, wce::UINT, wce::WPARAM, wce::LPARAM);

    void MakeFrameBrushes();
    void ReleaseFrameBrushes();
    // The handle reaches the object with its first message, before CreateWindowEx returns.
    void Attach(wce::HWND window);

    WindowMapEntry m_mapEntry{};
    bool m_inMap = false;
    wce::UniqueBrush m_shadowBrush;
    wce::UniqueBrush m_highlightBrush;
    wce::UniqueBrush m_darkShadowBrush;
    wce::UniqueBrush m_lightBrush;
};
