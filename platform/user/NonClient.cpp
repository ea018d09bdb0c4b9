// The non-client area: the border and the window's scroll bars.
#include "platform/user/internal/Painting.h"
#include "platform/user/internal/ScrollBars.h"
#include "platform/user/internal/WindowPosition.h"

namespace wce {

// Works from the outside in: each edge drawn shrinks outer, so the next one lands just inside it.
void PaintFrame(Window& window) {
    const HWND handle = window.Handle();
    HDC dc = GetWindowDC(handle);
    if (dc == nullptr)
        return;
    // Window coordinates, with 0,0 at the outer corner, because the context covers the frame as
    // well as the client area.
    RECT outer{0, 0, window.m_rect.right - window.m_rect.left, window.m_rect.bottom - window.m_rect.top};
    if ((window.m_style & (WS_BORDER | WS_DLGFRAME)) != 0) {
        FrameRect(dc, &outer, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&outer, -GetSystemMetrics(SM_CXBORDER), -GetSystemMetrics(SM_CYBORDER));
    }
    // Two nested rectangles, the shadow outside and the light one inside.
    if ((window.m_exStyle & WS_EX_CLIENTEDGE) != 0) {
        FrameRect(dc, &outer, GetSysColorBrush(COLOR_BTNSHADOW));
        InflateRect(&outer, -1, -1);
        FrameRect(dc, &outer, GetSysColorBrush(COLOR_3DLIGHT));
    }
    DrawScrollBars(dc, window);
    ReleaseDC(handle, dc);
}

}  // namespace wce
