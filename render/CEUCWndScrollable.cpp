/*
 * Scrolls a long text by sliding one full-height text window under a parent that stays put.
 * SetText has the text window lay the text out, then gives the scroll bar the measured height as
 * its range and the client height as its page. From then on the scroll bar's position says how far
 * the text is scrolled: keys and ScrollToTop set it first and then send WM_VSCROLL, and OnVScroll
 * reads it back and moves the text window to match. Create must come before SetText, because both
 * the scroll bar and the text window have to exist by then.
 */
#include "render/CEUCWndScrollable.h"

#include "render/BitmapCopy.h"
#include "render/CBitmapFont.h"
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

// With SIF_POS alone the range and page stay as SetText left them. SetScrollInfo limits the
// position to nMin..nMax - (nPage - 1), so callers may pass a value beyond either end: with a
// range of 0..1000 and a page of 300, 800 becomes 701.
void SetScrollPosition(HWND window, int position) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(window, SB_VERT, &info, TRUE);
}

// A line of the scroll bar's arrows when there is no font to measure one by.
constexpr int kDefaultLineStep = 16;

}  // namespace

CEUCWndScrollable::~CEUCWndScrollable() {
    OutputDebugString("~CEUCWndScrollable()\n");
}

bool CEUCWndScrollable::CreateEx(int x, int y, int width, int height, HWND parent, HINSTANCE instance,
                                 const WCHAR* className, WNDPROC windowProc, HBRUSH background, DWORD extendedStyle) {
    return CreateWithStyle(x, y, width, height, parent, instance, className, windowProc, background, extendedStyle,
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL);
}

bool CEUCWndScrollable::Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance, CBitmapFont* font,
                               const WCHAR* className) {
    m_font = font;
    if (!CBaseWindow::Create(x, y, width, height, parent, instance, className, nullptr,
                             static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))))
        return false;
    // The text window is a child of m_window, so the base window has to exist first.
    return m_textWindow.Create(0, 0, width - GetSystemMetrics(SM_CXVSCROLL), height, m_window, instance, font,
                               kEUCTextWindowClass);
}

void CEUCWndScrollable::Redraw() {
    InvalidateRect(m_window, nullptr, TRUE);
    m_textWindow.Redraw();
}

// Nothing is left to draw here: the background comes from OnEraseBackground and the text from the
// child window.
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
            ScrollBy(-page, SB_THUMBPOSITION);
        return 1;
    }
    if (key == VK_DOWN) {
        if (info.nPos < info.nMax)
            ScrollBy(page, SB_THUMBPOSITION);
        return 1;
    }
    return 0;
}

// The limited position is read back and sent on, so OnVScroll finds it equal to the scroll bar's
// own and only has to move the text window.
void CEUCWndScrollable::ScrollBy(int delta, WORD code) {
    const SCROLLINFO info = ReadScrollInfo(m_window);
    SetScrollPosition(m_window, info.nPos + delta);
    SendMessage(m_window, WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(GetScrollPos(m_window, SB_VERT))), 0);
}

// The platform's scroll bar only reports the pen; the position moves here.
int CEUCWndScrollable::PositionAfter(int code, int position) const {
    // The result may lie outside the range, since SetScrollPosition limits it. Only the two thumb
    // codes use the position carried by the message.
    const SCROLLINFO info = ReadScrollInfo(m_window);
    const int line = m_font != nullptr ? m_font->GetHeight() : kDefaultLineStep;
    const int page = static_cast<int>(info.nPage);
    switch (code) {
        case SB_LINEUP:
            return info.nPos - line;
        case SB_LINEDOWN:
            return info.nPos + line;
        case SB_PAGEUP:
            return info.nPos - page;
        case SB_PAGEDOWN:
            return info.nPos + page;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            return position;
        case SB_TOP:
            return info.nMin;
        case SB_BOTTOM:
            return info.nMax;
        default:
            return info.nPos;
    }
}

// Whatever the notification, the text follows the scroll bar's position.
LRESULT CEUCWndScrollable::OnVScroll(int code, int position) {
    const int wanted = PositionAfter(code, position);
    if (wanted != GetScrollPos(m_window, SB_VERT))
        SetScrollPosition(m_window, wanted);
    // Read again because the platform may have limited the position just set.
    const SCROLLINFO info = ReadScrollInfo(m_window);
    RECT rect = m_textWindow.GetRect();
    // The height stays nMax while the top moves above the parent's client area: with nMax 1000 and
    // position 300 the text window spans -300 to 700.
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
    // The rectangle goes in as the client area and comes back with the height of the laid-out
    // text, which becomes the scroll range below.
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

// The scroll range is not measured again here; only SetText does that.
void CEUCWndScrollable::SetFont(CBitmapFont* font) {
    m_font = font;
    m_textWindow.SetFont(font);
}

void CEUCWndScrollable::SetBitmap(HBITMAP bitmap) {
    m_bitmap = bitmap;
    m_textWindow.SetBitmap(bitmap);
}
