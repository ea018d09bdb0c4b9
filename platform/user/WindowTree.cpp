// The window tree: relations, searches and hit testing.
#include <algorithm>

#include "platform/base/CaseFold.h"
#include "platform/base/WideString.h"
#include "platform/user/internal/ProcessHooks.h"
#include "platform/user/internal/UserState.h"
#include "platform/user/internal/Window.h"

namespace wce {
namespace {

ProcessHooks g_processHooks;

bool Contains(const RECT& rect, POINT point) {
    return PtInRect(&rect, point) != FALSE;
}

// The shown child of window under point (screen coordinates), top of the z-order first.
Window* ShownChildAt(const Window& window, POINT point, bool skipDisabled) {
    for (HWND handle : window.m_children) {
        Window* child = FindWindowObject(handle);
        if (child == nullptr || (child->m_style & WS_VISIBLE) == 0 || !Contains(WindowRectOnScreen(*child), point))
            continue;
        // A disabled child ends the search rather than letting a sibling beneath it be hit, so the
        // point falls to the parent.
        if (skipDisabled && (child->m_style & WS_DISABLED) != 0)
            return nullptr;
        return child;
    }
    return nullptr;
}

}  // namespace

// Replaces the whole set at once; FindWindow reads it on each call that finds no window of its
// own.
void SetProcessHooks(const ProcessHooks& hooks) {
    g_processHooks = hooks;
}
const ProcessHooks& GetProcessHooks() {
    return g_processHooks;
}

BOOL IsWindow(HWND window) {
    return FindWindowObject(window) != nullptr ? TRUE : FALSE;
}

HWND GetParent(HWND handle) {
    const Window* window = WindowOrError(handle);
    if (window == nullptr)
        return nullptr;
    // An owned top-level window answers its owner, as on the device.
    return window->m_parent != nullptr ? window->m_parent : window->m_owner;
}

// Child and owner come from the window itself, while the other relations are positions in its
// sibling list. First means the top of the z-order, next is one lower and previous one higher.
// Both ends, an unknown relation and an absent handle give null.
HWND GetWindow(HWND handle, UINT relation) {
    const Window* window = WindowOrError(handle);
    if (window == nullptr)
        return nullptr;
    if (relation == GW_CHILD)
        return window->m_children.empty() ? nullptr : window->m_children.front();
    if (relation == GW_OWNER)
        return window->m_owner;
    const std::vector<HWND>& siblings = SiblingsOf(*window);
    auto at = std::find(siblings.begin(), siblings.end(), handle);
    if (at == siblings.end())
        return nullptr;
    switch (relation) {
        case GW_HWNDFIRST:
            return siblings.front();
        case GW_HWNDLAST:
            return siblings.back();
        case GW_HWNDNEXT:
            return at + 1 != siblings.end() ? *(at + 1) : nullptr;
        case GW_HWNDPREV:
            return at != siblings.begin() ? *(at - 1) : nullptr;
        default:
            return nullptr;
    }
}

// Accepts any depth of descent but not the window itself, unlike IsSelfOrDescendant. The climb
// stops at the first window that is not a child.
BOOL IsChild(HWND parent, HWND handle) {
    const Window* window = FindWindowObject(handle);
    if (window == nullptr || parent == nullptr || parent == handle)
        return FALSE;
    for (const Window* at = window; at != nullptr && at->IsChild(); at = FindWindowObject(at->m_parent))
        if (at->m_parent == parent)
            return TRUE;
    return FALSE;
}

// Looks through top-level windows from the top of the z-order down. A null argument matches
// anything, so two nulls give the first window not being destroyed. Class names ignore case, but
// the title must match exactly.
HWND FindWindow(LPCWSTR className, LPCWSTR windowName) {
    for (HWND handle : User().topLevel) {
        const Window* window = FindWindowObject(handle);
        if (window == nullptr || window->m_destroying)
            continue;
        if (className != nullptr && !EqualsIgnoringCase(window->m_class->Name(), className))
            continue;
        if (windowName != nullptr && window->m_text != windowName)
            continue;
        return handle;
    }
    // The hook is asked only after the search above fails, so a local match wins.
    if (g_processHooks.findWindow != nullptr)
        return g_processHooks.findWindow(className, windowName);
    return nullptr;
}

// Finds the highest visible top-level window under the point, then goes down to its deepest shown
// child there. A disabled top-level window can still be the answer, because the disabled test
// applies only to children.
HWND WindowFromPoint(POINT point) {
    for (HWND handle : User().topLevel) {
        Window* window = FindWindowObject(handle);
        if (window == nullptr || (window->m_style & WS_VISIBLE) == 0 || !Contains(WindowRectOnScreen(*window), point))
            continue;
        // Each round goes one level deeper. If a panel holds a disabled button under the point,
        // the button yields null and the panel is returned.
        while (Window* child = ShownChildAt(*window, point, true))
            window = child;
        return window->Handle();
    }
    return nullptr;
}

// Looks one level deep and, unlike WindowFromPoint, also returns disabled children. The point is
// in the parent's client coordinates. Outside the client area the result is null; inside it but
// over no shown child, it is the parent.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
    const Window* window = FindWindowObject(parent);
    if (window == nullptr)
        return nullptr;
    RECT client = {0, 0, window->m_client.right - window->m_client.left,
                   window->m_client.bottom - window->m_client.top};
    if (!Contains(client, point))
        return nullptr;
    const POINT origin = ClientOriginOnScreen(*window);
    // Child rectangles are compared on screen, so the point is moved there first: (5, 5) with a
    // client origin of (100, 50) becomes (105, 55).
    const POINT onScreen{point.x + origin.x, point.y + origin.y};
    Window* child = ShownChildAt(*window, onScreen, false);
    return child != nullptr ? child->Handle() : parent;
}

int GetClassName(HWND handle, LPWSTR buffer, int capacity) {
    const Window* window = WindowOrError(handle);
    if (window == nullptr || buffer == nullptr || capacity <= 0)
        return 0;
    const std::u16string& name = window->m_class->Name();
    // One place is kept for the terminator. A capacity of 4 and a six-letter name copy 3
    // characters, and 3 is returned.
    const int count = std::min<int>(capacity - 1, static_cast<int>(name.size()));
    std::copy(name.begin(), name.begin() + count, buffer);
    buffer[count] = 0;
    return count;
}

// A window that is not a child gives 0 even if its m_id is set, so 0 does not prove that the
// handle was bad.
int GetDlgCtrlID(HWND handle) {
    const Window* window = WindowOrError(handle);
    return window != nullptr && window->IsChild() ? static_cast<int>(window->m_id) : 0;
}

}  // namespace wce
