// The default window procedure: what a window does with a message it does not handle itself.
#include <algorithm>

#include "platform/base/WideString.h"
#include "platform/user/internal/Painting.h"
#include "platform/user/internal/ShellHooks.h"
#include "platform/user/internal/UserState.h"
#include "platform/user/internal/WindowPosition.h"

namespace wce {
namespace {

// Stores the text before calling the hook, so a hook that reads the title sees the new one. A null
// text becomes an empty one, and the hook runs only for the active top-level window. WM_NCCREATE
// writes m_text directly instead, so a window's first title does not call the hook from here.
void StoreText(HWND handle, LPCWSTR text) {
    Window* window = FindWindowObject(handle);
    if (window == nullptr)
        return;
    window->m_text = text != nullptr ? std::u16string(text) : std::u16string();
    // The navigation bar shows the active window's title.
    if (window->IsTopLevel() && User().active == handle)
        if (auto hook = GetShellHooks().activeChanged)
            hook(handle);
}

LRESULT CopyText(HWND handle, WPARAM capacity, LPARAM buffer) {
    const Window* window = FindWindowObject(handle);
    auto* out = reinterpret_cast<WCHAR*>(buffer);
    if (window == nullptr || out == nullptr || capacity == 0)
        return 0;
    // The capacity counts the terminator: with room for 5, "Settings" gives "Sett" and a 0 in
    // out[4], and 4 is returned. Capacity 0 has to be turned away above, because the unsigned
    // capacity - 1 would wrap to a huge count.
    const std::size_t count = std::min<std::size_t>(capacity - 1, window->m_text.size());
    std::copy(window->m_text.begin(), window->m_text.begin() + static_cast<std::ptrdiff_t>(count), out);
    out[count] = 0;
    return static_cast<LRESULT>(count);
}

// The answer tells the sender whether the background was filled. A class without a brush gives 0
// and leaves the pixels alone.
LRESULT EraseBackground(HWND handle, HDC dc) {
    const Window* window = FindWindowObject(handle);
    if (window == nullptr || dc == nullptr)
        return 0;
    HBRUSH brush = window->m_class->Background();
    if (brush == nullptr)
        return 0;
    RECT client{};
    GetClientRect(handle, &client);
    // The DC's brush origin (0, 0) is the client origin: patterns start there.
    FillRect(dc, &client, brush);
    return 1;
}

// Turns a window rectangle into its client rectangle in place. With insets of 1 on each side, (0,
// 0, 100, 50) becomes (1, 1, 99, 49).
void CalculateClient(HWND handle, RECT* rect) {
    const Window* window = FindWindowObject(handle);
    if (window == nullptr || rect == nullptr)
        return;
    const RECT insets = FrameInsets(*window);
    rect->left += insets.left;
    rect->top += insets.top;
    rect->right -= insets.right;
    rect->bottom -= insets.bottom;
}

void PositionChanged(HWND handle, const WINDOWPOS* position) {
    const Window* window = FindWindowObject(handle);
    if (window == nullptr || position == nullptr)
        return;
    // Copied because a WM_SIZE handler may destroy the window, which would leave the pointer
    // unusable for WM_MOVE. A client area of (10, 20, 110, 70) sends size 100 by 50, then position
    // (10, 20).
    const RECT client = window->m_client;
    // The flags are negative: a clear SWP_NOSIZE means the size changed. A changed frame also
    // sends WM_SIZE, since new insets can alter the client area while the window keeps its size.
    if ((position->flags & SWP_NOSIZE) == 0 || (position->flags & SWP_FRAMECHANGED) != 0)
        SendMessage(
            handle, WM_SIZE, SIZE_RESTORED,
            MAKELPARAM(static_cast<WORD>(client.right - client.left), static_cast<WORD>(client.bottom - client.top)));
    if ((position->flags & SWP_NOMOVE) == 0 && FindWindowObject(handle) != nullptr)
        SendMessage(handle, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(client.left), static_cast<WORD>(client.top)));
}

LRESULT ControlColor(UINT message, HDC dc) {
    const bool scrollBar = message == WM_CTLCOLORSCROLLBAR;
    const int back = scrollBar                                                       ? COLOR_SCROLLBAR
                     : (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX) ? COLOR_WINDOW
                                                                                     : COLOR_STATIC;
    SetTextColor(dc, GetSysColor(message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORDLG ? COLOR_STATICTEXT
                                                                                           : COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(back));
    // The brush has the same system color as the text background set above, so text cells blend
    // into the control's fill. It is a system brush, which the receiver must not delete.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(back));
}

}  // namespace

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: {
            const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
            // The name may be a resource number carried in the pointer, which must not be read as
            // a string.
            if (create != nullptr && create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName))
                if (Window* object = FindWindowObject(window))
                    object->m_text = create->lpszName;
            // FALSE here would stop the creation of the window.
            return TRUE;
        }
        case WM_NCCALCSIZE:
            CalculateClient(window, reinterpret_cast<RECT*>(lParam));
            return 0;
        case WM_NCPAINT:
            if (Window* object = FindWindowObject(window))
                PaintFrame(*object);
            return 0;
        // The empty BeginPaint and EndPaint pair validates the update region. Without it, WM_PAINT
        // would keep coming back.
        case WM_PAINT: {
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return EraseBackground(window, reinterpret_cast<HDC>(wParam));
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_SETTEXT:
            StoreText(window, reinterpret_cast<LPCWSTR>(lParam));
            return TRUE;
        case WM_GETTEXT:
            return CopyText(window, wParam, lParam);
        // Counts UTF-16 units without the terminator, so a caller needs one more than this for
        // WM_GETTEXT.
        case WM_GETTEXTLENGTH: {
            const Window* object = FindWindowObject(window);
            return object != nullptr ? static_cast<LRESULT>(object->m_text.size()) : 0;
        }
        case WM_WINDOWPOSCHANGED:
            PositionChanged(window, reinterpret_cast<const WINDOWPOS*>(lParam));
            return 0;
        case WM_ACTIVATE:
            // Only the low word is the activation state; the high word tells whether the window is
            // minimized.
            if (LOWORD(wParam) != WA_INACTIVE)
                SetFocus(window);
            return 0;
        // A parent that leaves the message here passes it on to its own parent, so it climbs until
        // one answers or a window without a parent returns FALSE.
        case WM_SETCURSOR:
            // The parent may choose the cursor first; the stylus device shows none of its own.
            if (const Window* object = FindWindowObject(window); object != nullptr && object->m_parent != nullptr)
                return SendMessage(object->m_parent, WM_SETCURSOR, wParam, lParam);
            return FALSE;
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            return ControlColor(message, reinterpret_cast<HDC>(wParam));
        case WM_CANCELMODE:
            // The capture may belong to another window, which must keep it.
            if (GetCapture() == window)
                ReleaseCapture();
            return 0;
        case WM_GETDLGCODE:
            return 0;
        default:
            return 0;
    }
}

}  // namespace wce
