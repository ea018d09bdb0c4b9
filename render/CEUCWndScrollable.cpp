#include "render/CEUCWndScrollable.h"

#include "render/BitmapCopy.h"
#include "render/CEUCTextBlitter.h"

using namespace wce;

namespace {

SCROLLINFO ReadScrollInfo(HWND window) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window, SB_VERT, &info);
    return info;
}

void SetScrollPosition(HWND window, int position) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(window, SB_VERT, &info, TRUE);
}

}  // namespace

CEUCWndScrollable::~CEUCWndScrollable() {
    OutputDebugString("~CEUCWndScrollable()\n");
}

bool CEUCWndScrollable::CreateEx(int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                                 const WCHAR* className, WNDPROC windowProc, HBRUSH background,
                                 DWORD extendedStyle) {
    return CreateWithStyle(x, y, width, height, parent, instance, className, windowProc, background, extendedStyle,
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL);
}

bool CEUCWndScrollable::Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                               CBitmapFont* font, const WCHAR* className) {
    if (!CBaseWindow::Create(x, y, width, height, parent, instance, className, nullptr,
                             static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))))
        return false;
    return m_textWindow.Create(0, 0, width - GetSystemMetrics(SM_CXVSCROLL), height, m_window, instance, font,
                               kEUCTextWindowClass);
}

void CEUCWndScrollable::Redraw() {
    InvalidateRect(m_window, nullptr, TRUE);
    m_textWindow.Redraw();
}

void CEUCWndScrollable::OnPaint(HDC) {}

LRESULT CEUCWndScrollable::OnEraseBackground(HDC dc) {
    RECT client{};
    GetClientRect(m_window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    SIZE size{};
    if (GetBitmapSize(m_bitmap, &size))
        CopyBitmapTo(dc, m_bitmap, client.right - GetSystemMetrics(SM_CXVSCROLL) - size.cx, client.bottom - size.cy);
    return 1;
}

// One page per key release.
LRESULT CEUCWndScrollable::OnKeyUp(WPARAM key, LPARAM) {
    const SCROLLINFO info = ReadScrollInfo(m_window);
    const int page = static_cast<int>(info.nPage);
    if (key == VK_UP) {
        if (info.nPos > info.nMin)
            ScrollBy(-page, SB_PAGEUP);
        return 1;
    }
    if (key == VK_DOWN) {
        if (info.nPos < info.nMax)
            ScrollBy(page, SB_PAGEDOWN);
        return 1;
    }
    return 0;
}

void CEUCWndScrollable::ScrollBy(int delta, WORD code) {
    const SCROLLINFO info = ReadScrollInfo(m_window);
    SetScrollPosition(m_window, info.nPos + delta);
    SendMessage(m_window, WM_VSCROLL, MAKEWPARAM(code, 0), 0);
}

// Whatever the notification, the text follows the scroll bar's position.
LRESULT CEUCWndScrollable::OnVScroll(int, int) {
    const SCROLLINFO info = ReadScrollInfo(m_window);
    RECT rect = m_textWindow.GetRect();
    rect.top = -info.nPos;
    rect.bottom = info.nMax - info.nPos;
    m_textWindow.MoveTo(rect);
    return 1;
}

void CEUCWndScrollable::ScrollToTop() {
    SetScrollPosition(m_window, 0);
    SendMessage(m_window, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
}

void CEUCWndScrollable::SetText(const char* text) {
    RECT client{};
    GetClientRect(m_window, &client);
    RECT rect = client;
    m_textWindow.SetText(text, &rect, LayoutStorePositions | LayoutReportHeight);

    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = rect.bottom - rect.top;
    info.nPage = static_cast<UINT>(client.bottom - client.top);
    info.nPos = 0;
    SetScrollInfo(m_window, SB_VERT, &info, TRUE);
    m_textWindow.MoveTo(rect);
}

void CEUCWndScrollable::SetFont(CBitmapFont* font) {
    m_textWindow.SetFont(font);
}

void CEUCWndScrollable::SetBitmap(HBITMAP bitmap) {
    m_bitmap = bitmap;
    m_textWindow.SetBitmap(bitmap);
}
