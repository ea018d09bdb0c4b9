/*
 * Turns window handles into objects and answers questions that depend on a window's ancestors,
 * such as screen position, visibility, enabled state and top-level root. The helpers climb the
 * m_parent handles, looking each one up with FindWindowObject, and stop when a lookup gives
 * nothing. Positions are stored relative to the parent's client area, so screen coordinates are
 * summed along the way up.
 */
#include "platform/user/internal/Window.h"

#include "platform/user/internal/UserState.h"

namespace wce {

Window::Window(std::shared_ptr<const WindowClass> windowClass) : HandleObject(kKind), m_class(std::move(windowClass)) {
    // Copied per window, so SetWindowLongPtr can replace the procedure of one window without
    // touching its class.
    m_proc = m_class->Info().lpfnWndProc;
    m_extraBytes = m_class->Info().cbWndExtra;
}

Window* WindowOrError(HWND handle) {
    Window* window = FindWindowObject(handle);
    if (window == nullptr)
        SetLastError(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    return window;
}

POINT ParentOriginOnScreen(const Window& window) {
    const Window* parent = FindWindowObject(window.m_parent);
    return parent != nullptr ? ClientOriginOnScreen(*parent) : POINT{0, 0};
}

// Recurses with ParentOriginOnScreen until a window has no parent, which counts as (0, 0). With a
// parent client origin of (100, 50) and m_client starting at (10, 20), the result is (110, 70).
POINT ClientOriginOnScreen(const Window& window) {
    const POINT base = ParentOriginOnScreen(window);
    return POINT{base.x + window.m_client.left, base.y + window.m_client.top};
}

RECT ClientRectOnScreen(const Window& window) {
    RECT rect = window.m_client;
    const POINT base = ParentOriginOnScreen(window);
    OffsetRect(&rect, base.x, base.y);
    return rect;
}

RECT WindowRectOnScreen(const Window& window) {
    RECT rect = window.m_rect;
    const POINT base = ParentOriginOnScreen(window);
    OffsetRect(&rect, base.x, base.y);
    return rect;
}

bool IsShownOnScreen(const Window& window) {
    for (const Window* at = &window; at != nullptr; at = FindWindowObject(at->m_parent))
        if ((at->m_style & WS_VISIBLE) == 0)
            return false;
    return true;
}

bool IsEnabledTree(const Window& window) {
    for (const Window* at = &window; at != nullptr; at = FindWindowObject(at->m_parent))
        if ((at->m_style & WS_DISABLED) != 0)
            return false;
    return true;
}

// Owners are not followed, so an owned window without a parent is its own root.
HWND TopLevelOf(HWND handle) {
    Window* window = FindWindowObject(handle);
    while (window != nullptr && window->m_parent != nullptr)
        window = FindWindowObject(window->m_parent);
    return window != nullptr ? window->Handle() : nullptr;
}

bool IsSelfOrDescendant(HWND ancestor, HWND handle) {
    if (ancestor == nullptr)
        return false;
    for (const Window* at = FindWindowObject(handle); at != nullptr; at = FindWindowObject(at->m_parent))
        if (at->Handle() == ancestor)
            return true;
    return false;
}

// The result is the live list, topmost window first, so edits through the reference restack the
// real windows.
std::vector<HWND>& SiblingsOf(const Window& window) {
    Window* parent = FindWindowObject(window.m_parent);
    return parent != nullptr ? parent->m_children : User().topLevel;
}

}  // namespace wce
