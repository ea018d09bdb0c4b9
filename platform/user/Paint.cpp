// Update regions and the paint cycle: invalidation merges into one region per window (from any
// thread, under GdiLock), BeginPaint erases first when asked and clips to what was invalid.
#include "platform/gdi/internal/GdiLock.h"
#include "platform/user/internal/MessageQueue.h"
#include "platform/user/internal/Painting.h"
#include "platform/user/internal/Screen.h"
#include "platform/user/internal/UserState.h"
#include "platform/user/internal/WindowPosition.h"

namespace wce {
namespace {

// Moved to the window's own client coordinates, in which update regions are kept. An m_client of
// 10,20 to 110,70 gives 0,0 to 100,50.
RECT ClientArea(const Window& window) {
    return RECT{0, 0, window.m_client.right - window.m_client.left, window.m_client.bottom - window.m_client.top};
}

bool HasFrame(const Window& window) {
    const RECT insets = FrameInsets(window);
    return insets.left != 0 || insets.top != 0 || insets.right != 0 || insets.bottom != 0;
}

void AddOwnUpdate(Window& window, const RECT& rect, bool erase) {
    RECT area = ClientArea(window), part{};
    if (!IntersectRect(&part, &area, &rect))
        return;
    if (window.m_update == nullptr)
        window.m_update.reset(CreateRectRgnIndirect(&part));
    else {
        UniqueRegion add(CreateRectRgnIndirect(&part));
        CombineRgn(window.m_update.get(), window.m_update.get(), add.get(), RGN_OR);
    }
    // An earlier request to erase survives a later one without it.
    window.m_erase = window.m_erase || erase;
}

// rect in screen coordinates; the window and all its shown children.
void InvalidateScreenArea(Window& window, const RECT& rect) {
    const RECT whole = WindowRectOnScreen(window);
    RECT part{};
    if (!IntersectRect(&part, &whole, &rect))
        return;
    // A frame has only a flag and no region, so touching the window anywhere repaints its frame
    // whole.
    if (HasFrame(window))
        window.m_frameDirty = true;
    const POINT origin = ClientOriginOnScreen(window);
    OffsetRect(&part, -origin.x, -origin.y);
    AddOwnUpdate(window, part, true);
    // Children get the same screen rectangle and each clips it to its own bounds. WS_CLIPCHILDREN
    // makes no difference here, unlike in AddToUpdate.
    for (HWND handle : window.m_children)
        if (Window* child = FindWindowObject(handle); child != nullptr && (child->m_style & WS_VISIBLE) != 0)
            InvalidateScreenArea(*child, rect);
}

// A dirty frame alone is enough, so WM_PAINT can come without an update region. BeginPaint then
// hands out a context clipped to nothing.
bool NeedsPaint(const Window& window) {
    if (window.m_frameDirty)
        return true;
    RECT box{};
    return window.m_update != nullptr && GetRgnBox(window.m_update.get(), &box) != NULLREGION;
}

// Depth first and parent before child, so that a parent's background does not cover what a child
// has already drawn. A hidden window keeps its whole subtree out of the search.
HWND FindIn(const std::vector<HWND>& windows) {
    for (HWND handle : windows) {
        const Window* window = FindWindowObject(handle);
        if (window == nullptr || (window->m_style & WS_VISIBLE) == 0)
            continue;
        if (NeedsPaint(*window))
            return handle;
        if (HWND found = FindIn(window->m_children))
            return found;
    }
    return nullptr;
}

void SubtractFromRegion(HRGN region, const RECT& rect) {
    UniqueRegion cut(CreateRectRgnIndirect(&rect));
    CombineRgn(region, region, cut.get(), RGN_DIFF);
}

void IntersectRegion(HRGN region, const RECT& rect) {
    UniqueRegion keep(CreateRectRgnIndirect(&rect));
    CombineRgn(region, region, keep.get(), RGN_AND);
}

// Relies on SiblingsOf listing windows from the top down: the loop stops at the window itself, so
// only those before it are cut out.
void SubtractSiblingsAbove(const Window& window, HRGN region) {
    for (HWND handle : SiblingsOf(window)) {
        if (handle == window.Handle())
            break;
        const Window* sibling = FindWindowObject(handle);
        if (sibling != nullptr && (sibling->m_style & WS_VISIBLE) != 0)
            SubtractFromRegion(region, WindowRectOnScreen(*sibling));
    }
}

// A UI thread asleep in its wait would otherwise not notice the new update region until something
// else woke it.
void WakeIfElsewhere() {
    if (!OnUiThread())
        WakeUiThread();
}

}  // namespace

// Calls itself for each shown child and takes the lock again every time, so GdiLock must allow the
// same thread to enter repeatedly. A null rect stands for the whole client area.
void AddToUpdate(Window& window, const RECT* rect, bool erase) {
    GdiLockGuard guard(GdiLock());
    RECT part = rect != nullptr ? *rect : ClientArea(window);
    AddOwnUpdate(window, part, erase);
    if ((window.m_style & WS_CLIPCHILDREN) != 0)
        return;
    for (HWND handle : window.m_children) {
        Window* child = FindWindowObject(handle);
        if (child == nullptr || (child->m_style & WS_VISIBLE) == 0)
            continue;
        RECT inChild = part;
        // From parent to child coordinates: a left edge of 30 in the parent becomes 10 in a child
        // whose client area starts at 20.
        OffsetRect(&inChild, -child->m_client.left, -child->m_client.top);
        AddToUpdate(*child, &inChild, erase);
    }
}

// Handles two kinds of area. Desktop that no shown window covers is filled here at once, since no
// window will paint it; the windows are only invalidated and paint later.
void ExposeScreenRect(const RECT& rect) {
    GdiLockGuard guard(GdiLock());
    Screen& screen = Screen::Instance();
    UniqueRegion desktop(CreateRectRgnIndirect(&rect));
    for (HWND handle : User().topLevel)
        if (const Window* window = FindWindowObject(handle); window != nullptr && (window->m_style & WS_VISIBLE) != 0)
            SubtractFromRegion(desktop.get(), WindowRectOnScreen(*window));
    RECT box{};
    if (GetRgnBox(desktop.get(), &box) != NULLREGION) {
        HDC dc = screen.OpenDc(POINT{0, 0}, desktop.get(), box, nullptr);
        FillRect(dc, &box, GetSysColorBrush(COLOR_BACKGROUND));
        screen.CloseDc(dc);
    }
    for (HWND handle : User().topLevel)
        if (Window* window = FindWindowObject(handle); window != nullptr && (window->m_style & WS_VISIBLE) != 0)
            InvalidateScreenArea(*window, rect);
}

void InvalidateWholeTree(Window& window) {
    GdiLockGuard guard(GdiLock());
    InvalidateScreenArea(window, WindowRectOnScreen(window));
}

// With a filter only that window is looked at, not its children. Without one the top-level windows
// and their children are searched.
HWND FindWindowToPaint(HWND filter) {
    GdiLockGuard guard(GdiLock());
    if (filter != nullptr) {
        const Window* window = FindWindowObject(filter);
        return window != nullptr && IsShownOnScreen(*window) && NeedsPaint(*window) ? filter : nullptr;
    }
    return FindIn(User().topLevel);
}

UniqueRegion VisibleRegion(const Window& window, bool clientOnly) {
    GdiLockGuard guard(GdiLock());
    const RECT area = clientOnly ? ClientRectOnScreen(window) : WindowRectOnScreen(window);
    UniqueRegion region(CreateRectRgnIndirect(&area));
    if (!IsShownOnScreen(window)) {
        SetRectRgn(region.get(), 0, 0, 0, 0);
        return region;
    }
    // Each step up clips to the parent's client area and takes out the siblings above, because a
    // window that covers an ancestor covers this one too. For a top-level window only the siblings
    // count.
    for (const Window* at = &window; at != nullptr; at = FindWindowObject(at->m_parent)) {
        if (const Window* parent = FindWindowObject(at->m_parent))
            IntersectRegion(region.get(), ClientRectOnScreen(*parent));
        SubtractSiblingsAbove(*at, region.get());
    }
    // A whole-window region leaves out the shown children whatever the style; a client region does
    // so only with WS_CLIPCHILDREN.
    if (!clientOnly || (window.m_style & WS_CLIPCHILDREN) != 0)
        for (HWND handle : window.m_children)
            if (const Window* child = FindWindowObject(handle); child != nullptr && (child->m_style & WS_VISIBLE) != 0)
                SubtractFromRegion(region.get(), WindowRectOnScreen(*child));
    return region;
}

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
    GdiLockGuard guard(GdiLock());
    // A null handle invalidates the top-level windows with their frames and children; rect and
    // erase are not used.
    if (handle == nullptr) {
        for (HWND top : User().topLevel)
            if (Window* window = FindWindowObject(top))
                InvalidateWholeTree(*window);
        WakeIfElsewhere();
        return TRUE;
    }
    Window* window = WindowOrError(handle);
    if (window == nullptr)
        return FALSE;
    AddToUpdate(*window, rect, erase != FALSE);
    WakeIfElsewhere();
    return TRUE;
}

BOOL InvalidateRgn(HWND handle, HRGN region, BOOL erase) {
    if (region == nullptr)
        return InvalidateRect(handle, nullptr, erase);
    GdiLockGuard guard(GdiLock());
    Window* window = WindowOrError(handle);
    if (window == nullptr)
        return FALSE;
    RECT box{};
    if (GetRgnBox(region, &box) == NULLREGION)
        return TRUE;
    // The window's own update takes the exact region; children take its box.
    UniqueRegion part(CreateRectRgn(0, 0, 0, 0));
    // Copied first, because the region belongs to the caller and the clipping below would change
    // it.
    CombineRgn(part.get(), region, nullptr, RGN_COPY);
    IntersectRegion(part.get(), ClientArea(*window));
    if (window->m_update == nullptr)
        window->m_update = std::move(part);
    else
        CombineRgn(window->m_update.get(), window->m_update.get(), part.get(), RGN_OR);
    window->m_erase = window->m_erase || erase != FALSE;
    if ((window->m_style & WS_CLIPCHILDREN) == 0)
        for (HWND child : window->m_children)
            if (Window* childWindow = FindWindowObject(child)) {
                RECT inChild = box;
                OffsetRect(&inChild, -childWindow->m_client.left, -childWindow->m_client.top);
                AddToUpdate(*childWindow, &inChild, erase != FALSE);
            }
    WakeIfElsewhere();
    return TRUE;
}

BOOL ValidateRect(HWND handle, const RECT* rect) {
    GdiLockGuard guard(GdiLock());
    Window* window = WindowOrError(handle);
    if (window == nullptr)
        return FALSE;
    if (window->m_update == nullptr)
        return TRUE;
    if (rect == nullptr) {
        window->m_update.reset();
    } else {
        SubtractFromRegion(window->m_update.get(), *rect);
        RECT box{};
        if (GetRgnBox(window->m_update.get(), &box) == NULLREGION)
            window->m_update.reset();
    }
    // A pending erase lapses once nothing is left to paint; while some area remains it is kept.
    if (window->m_update == nullptr)
        window->m_erase = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND handle, RECT* rect, BOOL erase) {
    GdiLockGuard guard(GdiLock());
    Window* window = WindowOrError(handle);
    if (window == nullptr)
        return FALSE;
    RECT box{};
    if (window->m_update != nullptr)
        GetRgnBox(window->m_update.get(), &box);
    if (rect != nullptr)
        *rect = box;
    const bool any = !IsRectEmpty(&box);
    if (any && erase && window->m_erase) {
        // Cleared before the message is sent, so neither a nested call from the handler nor a
        // later BeginPaint erases the same area again.
        window->m_erase = false;
        HDC dc = GetDC(handle);
        IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
        SendMessage(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ReleaseDC(handle, dc);
    }
    return any ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND handle) {
    Window* window = WindowOrError(handle);
    if (window == nullptr)
        return FALSE;
    bool needs;
    {
        // The lock covers only the check and is released before WM_PAINT is sent, so the window
        // procedure is not entered with this guard held.
        GdiLockGuard guard(GdiLock());
        needs = IsShownOnScreen(*window) && NeedsPaint(*window);
    }
    if (needs)
        SendMessage(handle, WM_PAINT, 0, 0);
    // Painting may have destroyed the window, so the pointer is looked up again before its
    // children are read.
    window = FindWindowObject(handle);
    if (window == nullptr)
        return TRUE;
    const std::vector<HWND> children = window->m_children;
    for (HWND child : children)
        if (FindWindowObject(child) != nullptr)
            UpdateWindow(child);
    return TRUE;
}

BOOL RedrawWindow(HWND handle, const RECT* rect, HRGN region, UINT flags) {
    if ((flags & RDW_INVALIDATE) != 0) {
        const BOOL erase = (flags & RDW_ERASE) != 0 ? TRUE : FALSE;
        if (region != nullptr)
            InvalidateRgn(handle, region, erase);
        else
            InvalidateRect(handle, rect, erase);
        Window* window = FindWindowObject(handle);
        // The calls above stop at a parent with WS_CLIPCHILDREN, so only then do the children have
        // to be added here. They get their whole client area, whatever rect or region was given.
        if (window != nullptr && (flags & RDW_ALLCHILDREN) != 0 && (window->m_style & WS_CLIPCHILDREN) != 0) {
            GdiLockGuard guard(GdiLock());
            for (HWND child : window->m_children)
                if (Window* childWindow = FindWindowObject(child))
                    AddToUpdate(*childWindow, nullptr, erase);
        }
    }
    if ((flags & RDW_UPDATENOW) != 0)
        UpdateWindow(handle);
    return TRUE;
}

// Takes over the update region, intersects it with what is visible and opens a context clipped to
// the result. Pair it with EndPaint on the same thread, since that call releases the lock.
HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
    Window* window = WindowOrError(handle);
    if (window == nullptr || paint == nullptr)
        return nullptr;
    // A nested BeginPaint for the same window does not lock again, so the single unlock in
    // EndPaint matches.
    if (!window->m_painting) {
        GdiLock().lock();  // held until EndPaint: a paint is one drawing step
        window->m_painting = true;
    }
    if (window->m_frameDirty) {
        window->m_frameDirty = false;
        SendMessage(handle, WM_NCPAINT, 1, 0);
        if (FindWindowObject(handle) == nullptr)
            return nullptr;
    }
    // Taken over here, so anything invalidated during painting starts a new region and leads to
    // another WM_PAINT.
    UniqueRegion update = std::move(window->m_update);
    const bool erase = window->m_erase;
    window->m_erase = false;
    const POINT origin = ClientOriginOnScreen(*window);
    UniqueRegion visible = VisibleRegion(*window, true);
    RECT paintBox{};
    if (update != nullptr) {
        GetRgnBox(update.get(), &paintBox);
        // The update is kept in client coordinates and the visible region in screen coordinates,
        // so one must be shifted before they are combined. With the client origin at 100,50, an
        // update starting at 0,0 moves to 100,50.
        OffsetRgn(update.get(), origin.x, origin.y);
        CombineRgn(visible.get(), visible.get(), update.get(), RGN_AND);
    } else {
        SetRectRgn(visible.get(), 0, 0, 0, 0);
    }
    RECT box{};
    GetRgnBox(visible.get(), &box);
    // Back to client coordinates for OpenDc, while box, measured before the shift, stays in screen
    // coordinates.
    OffsetRgn(visible.get(), -origin.x, -origin.y);
    HDC dc = Screen::Instance().OpenDc(origin, visible.get(), box, handle);
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = paintBox;
    if (erase) {
        const LRESULT erased = SendMessage(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        paint->fErase = erased == 0 ? TRUE : FALSE;
    }
    return dc;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT* paint) {
    // The context is closed before the lock is released, so no other thread can draw between the
    // two.
    if (paint != nullptr)
        Screen::Instance().CloseDc(paint->hdc);
    Window* window = FindWindowObject(handle);
    if (window != nullptr && window->m_painting) {
        window->m_painting = false;
        GdiLock().unlock();
    }
    return TRUE;
}

}  // namespace wce
