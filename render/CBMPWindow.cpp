/*
 * Paints a borrowed bitmap, centred and enlarged by a whole factor, in a window that may have its
 * own background brush. Create stores both handles before the base creates the window, so a
 * message handled during creation already finds them. Erasing fills the whole client area and
 * painting covers only the scaled bitmap, so the brush shows as the margin around it.
 */
#include "render/CBMPWindow.h"

#include <algorithm>

#include "core/BaseWindowProc.h"

using namespace wce;

CBMPWindow::~CBMPWindow() {
    OutputDebugString("~CBMPWindow()\n");
}

bool CBMPWindow::Create(int x, int y, int width, int height, HBITMAP bitmap, HWND parent, HINSTANCE instance,
                        const WCHAR* className, HBRUSH brush) {
    m_bitmap = bitmap;
    m_brush = brush;
    if (brush != nullptr)
        return CBaseWindow::Create(x, y, width, height, parent, instance, className, BaseWindowProc, brush);
    return CBaseWindow::Create(x, y, width, height, parent, instance, className);
}

void CBMPWindow::OnPaint(HDC dc) {
    BITMAP info{};
    if (m_bitmap == nullptr || GetObject(m_bitmap, sizeof info, &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0)
        return;
    RECT client{};
    GetClientRect(m_window, &client);
    const int clientWidth = client.right - client.left;
    const int clientHeight = client.bottom - client.top;
    // Whole factors only; a window smaller than the bitmap shows nothing.
    const int scale = std::min(clientWidth / info.bmWidth, clientHeight / info.bmHeight);
    // A 240x320 client and a 100x100 bitmap give min(2, 3) = 2. A client 90 wide gives 0, since
    // the division truncates.
    if (scale <= 0)
        return;
    UniqueDC source(CreateCompatibleDC(dc));
    if (!source)
        return;
    HGDIOBJ previous = SelectObject(source.get(), static_cast<HGDIOBJ>(m_bitmap));
    const int scaledWidth = scale * info.bmWidth;
    const int scaledHeight = scale * info.bmHeight;
    // In that 240x320 client the 200x200 image starts at (20, 60).
    StretchBlt(dc, (clientWidth - scaledWidth) / 2, (clientHeight - scaledHeight) / 2, scaledWidth, scaledHeight,
               source.get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    SelectObject(source.get(), previous);
}

LRESULT CBMPWindow::OnEraseBackground(HDC dc) {
    if (m_brush == nullptr)
        return 0;
    RECT client{};
    GetClientRect(m_window, &client);
    FillRect(dc, &client, m_brush);
    return 1;
}
