// Device contexts on the screen for windows: the client area (or the whole window) as far as
// it shows, siblings above always clipped, children clipped when the window asks for it.
#include "platform/gdi/internal/GdiLock.h"
#include "platform/user/internal/Painting.h"
#include "platform/user/internal/Screen.h"

namespace wce {
namespace {

HDC OpenWindowDc(HWND handle, bool clientOnly) {
    GdiLockGuard guard(GdiLock());
    const Window* window = WindowOrError(handle);
    if (window == nullptr)
        return nullptr;
    const RECT area = clientOnly ? ClientRectOnScreen(*window) : WindowRectOnScreen(*window);
    const POINT origin{area.left, area.top};
    UniqueRegion visible = VisibleRegion(*window, clientOnly);
    RECT box{};
    GetRgnBox(visible.get(), &box);
    OffsetRgn(visible.get(), -origin.x, -origin.y);
    return Screen::Instance().OpenDc(origin, visible.get(), box, handle);
}

}  // namespace

HDC GetDC(HWND handle) {
    if (handle == nullptr) {
        GdiLockGuard guard(GdiLock());
        Screen& screen = Screen::Instance();
        const RECT all{0, 0, screen.GetSurface().Width(), screen.GetSurface().Height()};
        return screen.OpenDc(POINT{0, 0}, nullptr, all, nullptr);
    }
    return OpenWindowDc(handle, true);
}

HDC GetWindowDC(HWND handle) {
    if (handle == nullptr)
        return GetDC(nullptr);
    return OpenWindowDc(handle, false);
}

int ReleaseDC(HWND, HDC dc) {
    return Screen::Instance().CloseDc(dc) ? 1 : 0;
}

}  // namespace wce
