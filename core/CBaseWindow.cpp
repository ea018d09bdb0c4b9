/*
 * Ties a platform window to a C++ object and supplies the default handlers that derived windows
 * override. The Create variants here end in CreateWithStyle, which announces the object to
 * WindowMap before CreateWindowEx and adds the lasting map entry afterwards. From then on
 * BaseWindowProc finds the object by handle, until OnDestroy or the destructor removes the entry.
 * The recorded rectangle is shared state: OnPositionChanged and MoveTo update it, and DrawFrame
 * takes the frame's size from it.
 */
#include "core/CBaseWindow.h"

#include <algorithm>

#include "core/BaseWindowProc.h"

using namespace wce;

CBaseWindow::CBaseWindow() = default;

CBaseWindow::~CBaseWindow() {
    OutputDebugString("~CBaseWindow()\n");
    // An owner that deletes the object before its window: the window must not reach it again.
    if (m_window != nullptr) {
        // DestroyWindow sends WM_DESTROY before it returns. With the map entry already gone,
        // BaseWindowProc finds no object, so no handler runs on one that is being destroyed.
        // OnDestroy is thus skipped here, and the brush members free themselves.
        HWND window = m_window;
        if (m_inMap)
            WindowMap::Remove(&m_mapEntry);
        m_inMap = false;
        m_window = nullptr;
        DestroyWindow(window);
    }
}

bool CBaseWindow::Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance, const WCHAR* className,
                         WNDPROC windowProc) {
    return CreateEx(x, y, width, height, parent, instance, className, windowProc, GetSysColorBrush(COLOR_WINDOW), 0);
}

bool CBaseWindow::Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance, const WCHAR* className,
                         WNDPROC windowProc, HBRUSH background) {
    return CreateEx(x, y, width, height, parent, instance, className, windowProc, background, 0);
}

bool CBaseWindow::CreateEx(int x, int y, int width, int height, HWND parent, HINSTANCE instance, const WCHAR* className,
                           WNDPROC windowProc, HBRUSH background, DWORD extendedStyle) {
    return CreateWithStyle(x, y, width, height, parent, instance, className, windowProc, background, extendedStyle,
                           WS_CHILD | WS_VISIBLE);
}

bool CBaseWindow::Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance, const WCHAR* className) {
    return Create(x, y, width, height, parent, instance, className, BaseWindowProc);
}

bool CBaseWindow::CreateWithStyle(int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                                  const WCHAR* className, WNDPROC windowProc, HBRUSH background, DWORD extendedStyle,
                                  DWORD style) {
    WNDCLASS windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProc != nullptr ? windowProc : BaseWindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = className;
    // The class usually exists already: a window of it was made before.
    if (RegisterClass(&windowClass) == 0) {
        // Creation goes on after this. If the class exists, the procedure, style and background of
        // its first registration stay in force, whatever was passed this time.
        OutputDebugString("Unable to register window class ");
        OutputDebugString(className);
        OutputDebugString("\n");
    }

    // These fields are set before CreateWindowEx because OnCreate and other handlers can run
    // inside that call.
    m_parent = parent;
    m_instance = instance;
    m_background = background;
    m_left = 0;
    m_top = 0;
    m_right = width;
    m_bottom = height;
    m_visible = true;
    m_framed = true;

    // Creations can nest: when OnCreate makes a child window, the inner call restores the outer
    // object here, so the outer window's remaining creation messages still find it.
    CBaseWindow* outer = WindowMap::SetCreating(this);
    HWND window = CreateWindowEx(extendedStyle, className, className, style, x, y, width, height, parent, nullptr,
                                 instance, nullptr);
    WindowMap::SetCreating(outer);
    if (window == nullptr) {
        // Attach may have stored the handle during the failed creation; left in place, it would
        // make the destructor destroy a window that is gone.
        m_window = nullptr;
        return false;
    }
    m_window = window;
    // The map is given the address of this member, so the entry must be removed before the object
    // goes away. m_inMap remembers whether there is one to remove.
    m_mapEntry = WindowMapEntry{window, this};
    m_inMap = WindowMap::Add(&m_mapEntry);
    MakeFrameBrushes();
    return true;
}

void CBaseWindow::Attach(HWND window) {
    if (m_window == nullptr)
        m_window = window;
}

// The colours are read once, at creation; a later change of the system colours does not reach
// these brushes.
void CBaseWindow::MakeFrameBrushes() {
    m_shadowBrush.reset(CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW)));
    m_highlightBrush.reset(CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT)));
    m_darkShadowBrush.reset(CreateSolidBrush(GetSysColor(COLOR_3DDKSHADOW)));
    m_lightBrush.reset(CreateSolidBrush(GetSysColor(COLOR_3DLIGHT)));
}

void CBaseWindow::ReleaseFrameBrushes() {
    m_shadowBrush.reset();
    m_highlightBrush.reset();
    m_darkShadowBrush.reset();
    m_lightBrush.reset();
}

void CBaseWindow::DrawFrame(HDC dc, bool doubleFrame) {
    // Half the border width, but at least one pixel: a border of 1 would halve to 0 and becomes 1,
    // while 4 gives 2.
    const int w = std::max(1, GetSystemMetrics(SM_CXBORDER) / 2);
    const int h = std::max(1, GetSystemMetrics(SM_CYBORDER) / 2);
    // The frame is drawn in the window's own coordinates, so only the differences count: left 10
    // and right 110 give 0 to 100.
    const RECT bounds{0, 0, m_right - m_left, m_bottom - m_top};
    const FrameBrushes brushes{m_shadowBrush.get(), m_highlightBrush.get(), m_darkShadowBrush.get(),
                               m_lightBrush.get()};
    FillFrame(dc, bounds, w, h, doubleFrame, brushes);
}

void CBaseWindow::FillFrame(HDC dc, const RECT& bounds, int w, int h, bool doubleFrame, const FrameBrushes& brushes) {
    LONG left = bounds.left;
    LONG top = bounds.top;
    LONG right = bounds.right;
    LONG bottom = bounds.bottom;
    auto fill = [dc](LONG l, LONG t, LONG r, LONG b, HBRUSH brush) {
        const RECT rect{l, t, r, b};
        FillRect(dc, &rect, brush);
    };
    // The extra outer ring shrinks the bounds, and the normal frame then follows inside it: 0, 0,
    // 100, 50 with w and h of 1 becomes 1, 1, 99, 49.
    if (doubleFrame) {
        fill(left, top, right, top + h, brushes.darkShadow);
        fill(left, top, left + w, bottom, brushes.darkShadow);
        fill(right - w, top, right, bottom, brushes.darkShadow);
        fill(left, bottom - h, right, bottom, brushes.darkShadow);
        left += w;
        top += h;
        right -= w;
        bottom -= h;
    }
    // For 0, 0, 100, 50 and widths of 1, the left shadow takes the bottom left corner. The top
    // shadow stops at x 99 and leaves the top right corner to the highlight.
    fill(left, top, left + w, bottom, brushes.shadow);
    fill(left, top, right - w, top + h, brushes.shadow);
    fill(right - w, top, right, bottom, brushes.highlight);
    fill(left + w, bottom - h, right - w, bottom, brushes.highlight);
    // The second ring lies directly inside the first, so the frame is 2 * w thick, or 3 * w with
    // the double frame.
    fill(left + w, top + h, left + 2 * w, bottom - h, brushes.darkShadow);
    fill(left + w, top + h, right - 2 * w, top + 2 * h, brushes.darkShadow);
    fill(right - 2 * w, top + h, right - w, bottom - h, brushes.light);
    fill(left + 2 * w, bottom - 2 * h, right - 2 * w, bottom - h, brushes.light);
}

void CBaseWindow::Redraw() {
    InvalidateRect(m_window, nullptr, TRUE);
}

void CBaseWindow::OnCreate(HWND, CREATESTRUCT*) {}

// Zero here, as in the defaults for keys, focus, scrolling and user messages, makes BaseWindowProc
// go on to DefWindowProc.
LRESULT CBaseWindow::OnActivate(HWND, WPARAM, LPARAM) {
    return 0;
}

void CBaseWindow::OnShow() {}

void CBaseWindow::OnHide() {}

// An override that wants the frame has to draw it itself or call this version.
void CBaseWindow::OnPaint(HDC dc) {
    if (m_framed)
        DrawFrame(dc, false);
}

LRESULT CBaseWindow::OnEraseBackground(HDC) {
    return 0;
}

void CBaseWindow::OnPositionChanged(int left, int top, int right, int bottom) {
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
}

LRESULT CBaseWindow::OnKeyDown(WPARAM, LPARAM) {
    return 0;
}

LRESULT CBaseWindow::OnKeyUp(WPARAM, LPARAM) {
    return 0;
}

void CBaseWindow::OnPenDown(WPARAM, int, int) {}

void CBaseWindow::OnPenUp(WPARAM, int, int) {}

void CBaseWindow::OnPenMove(WPARAM, int, int) {}

void CBaseWindow::OnCommand(WPARAM, LPARAM) {}

// An override has to call this version: clearing m_window keeps the destructor from destroying the
// window again, and removing the entry stops later messages from reaching the object.
void CBaseWindow::OnDestroy() {
    OutputDebugString("CBaseWindow::OnDestroy()\n");
    ReleaseFrameBrushes();
    if (m_inMap)
        WindowMap::Remove(&m_mapEntry);
    m_inMap = false;
    m_window = nullptr;
}

void CBaseWindow::OnHelp() {}

LRESULT CBaseWindow::OnVScroll(int, int) {
    return 0;
}

HBRUSH CBaseWindow::OnCtlColor(HDC, HWND) {
    return nullptr;
}

LRESULT CBaseWindow::OnSetFocus() {
    return 0;
}

LRESULT CBaseWindow::OnUserMessage(UINT, WPARAM, LPARAM) {
    return 0;
}

// Zero claims no keys, so in a dialog Tab and the arrow keys stay with the dialog's navigation.
LRESULT CBaseWindow::OnGetDlgCode() {
    return 0;
}

void CBaseWindow::Show(bool visible) {
    // ShowWindow sends WM_SHOWWINDOW before it returns, so OnShow and OnHide still see the old
    // value of m_visible.
    ShowWindow(m_window, visible ? SW_SHOW : SW_HIDE);
    m_visible = visible;
}

void CBaseWindow::MoveTo(const RECT& rect) {
    m_left = rect.left;
    m_top = rect.top;
    m_right = rect.right;
    m_bottom = rect.bottom;
    // MoveWindow wants a size, not corners: 10, 20, 110, 70 becomes 100 by 50.
    MoveWindow(m_window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
}

void CBaseWindow::Move(int x, int y, int width, int height) {
    // The rectangle is not recorded here; that is left to OnPositionChanged, which the move
    // triggers through WM_WINDOWPOSCHANGED.
    MoveWindow(m_window, x, y, width, height, TRUE);
}
