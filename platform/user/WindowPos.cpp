// Showing, moving, sizing and stacking windows, and their messages.
#include <algorithm>

#include "platform/gdi/internal/GdiLock.h"
#include "platform/user/internal/Activation.h"
#include "platform/user/internal/Painting.h"
#include "platform/user/internal/UserState.h"
#include "platform/user/internal/WindowPosition.h"

namespace wce {
namespace {

bool IsTopmost(HWND handle) {
    const Window* window = FindWindowObject(handle);
    return window != nullptr && (window->m_exStyle & WS_EX_TOPMOST) != 0;
}

bool SameSize(const RECT& a, const RECT& b) {
    return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

// A null handle stands for the screen, whose origin is (0, 0); MapWindowPoints relies on this.
POINT ClientOrigin(HWND handle) {
    const Window* window = FindWindowObject(handle);
    return window != nullptr ? ClientOriginOnScreen(*window) : POINT{0, 0};
}

}  // namespace

// Gives the thickness of the frame on each side, with scroll bars taking space on the right and at
// the bottom. With a border of 1, an edge of 2 and a vertical scroll bar 13 wide, the insets are
// 3, 3, 16, 3. The horizontal metrics are used for all four border sides.
RECT FrameInsets(const Window& window) {
    RECT insets{0, 0, 0, 0};
    int border = (window.m_style & (WS_BORDER | WS_DLGFRAME)) != 0 ? GetSystemMetrics(SM_CXBORDER) : 0;
    if ((window.m_exStyle & WS_EX_CLIENTEDGE) != 0)
        border += GetSystemMetrics(SM_CXEDGE);
    insets = RECT{border, border, border, border};
    if ((window.m_style & WS_VSCROLL) != 0)
        insets.right += GetSystemMetrics(SM_CXVSCROLL);
    if ((window.m_style & WS_HSCROLL) != 0)
        insets.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return insets;
}

// Lets the window procedure cut the client area out of the window rectangle through WM_NCCALCSIZE.
// False means either that the client area is the same or that the window is gone, so callers must
// look the handle up again to know which.
bool RecalculateClient(Window& window) {
    RECT client = window.m_rect;
    SendMessage(window.Handle(), WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    Window* still = FindWindowObject(window.Handle());
    if (still == nullptr)
        return false;
    // A frame thicker than the window would turn the rectangle inside out: left 3 and right 1
    // become 3 and 3, an empty width.
    client.right = std::max(client.left, client.right);
    client.bottom = std::max(client.top, client.bottom);
    // Taken only after the message has returned, so this function does not hold the lock while the
    // window procedure runs.
    GdiLockGuard guard(GdiLock());
    const bool changed = !EqualRect(&client, &window.m_client);
    window.m_client = client;
    return changed;
}

// Siblings are ordered from top to bottom, and among top-level windows the topmost ones form a
// block at the front. The window is taken out, its topmost style updated, and then put back inside
// its own block. With T1, T2, A, B, sending B to HWND_TOP gives T1, T2, B, A.
void PlaceInZOrder(Window& window, HWND insertAfter) {
    GdiLockGuard guard(GdiLock());
    std::vector<HWND>& siblings = SiblingsOf(window);
    const HWND handle = window.Handle();
    // Removal comes first because it invalidates iterators, and so that the positions below are
    // counted without the window itself.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
    if (insertAfter == HWND_TOPMOST)
        window.m_exStyle |= WS_EX_TOPMOST;
    else if (insertAfter == HWND_NOTOPMOST)
        window.m_exStyle &= ~WS_EX_TOPMOST;
    // Marks the end of the topmost block. Child windows have no such block, so for them it stays
    // at the start of the list.
    auto firstPlain = siblings.begin();
    if (window.IsTopLevel())
        while (firstPlain != siblings.end() && IsTopmost(*firstPlain))
            ++firstPlain;
    const bool topmost = window.IsTopLevel() && (window.m_exStyle & WS_EX_TOPMOST) != 0;
    // The default is the top of the window's own block. It also holds when insertAfter is not
    // among the siblings or is the window itself, which has just been removed.
    auto at = topmost ? siblings.begin() : firstPlain;
    if (insertAfter == HWND_BOTTOM) {
        at = topmost ? firstPlain : siblings.end();
    } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
        auto after = std::find(siblings.begin(), siblings.end(), insertAfter);
        if (after != siblings.end())
            at = after + 1;
        // The two clamps keep the blocks apart. In T1, T2, A, a plain window asked to follow T1
        // moves from position 1 to 2, and a topmost one asked to follow A moves back from 3 to 2.
        if (!topmost && at < firstPlain)
            at = firstPlain;
        if (topmost && at > firstPlain)
            at = firstPlain;
    }
    siblings.insert(at, handle);
}

// The common path for moving, sizing, showing, hiding and restacking. The state is updated first,
// then the client area is recalculated, the screen invalidated, activation handled and
// WM_WINDOWPOSCHANGED sent. Coordinates are relative to the parent's client area. Since messages
// can destroy the window, the handle is looked up again between these stages.
BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    Window* window = WindowOrError(handle);
    if (window == nullptr)
        return FALSE;
    const RECT oldRect = window->m_rect;
    // Must be taken before m_rect changes, because it is the area to expose once the window has
    // left it.
    const RECT oldOnScreen = WindowRectOnScreen(*window);
    const bool wasShown = IsShownOnScreen(*window);
    const bool wasVisible = (window->m_style & WS_VISIBLE) != 0;
    RECT newRect = oldRect;
    if ((flags & SWP_NOMOVE) == 0)
        OffsetRect(&newRect, x - oldRect.left, y - oldRect.top);
    if ((flags & SWP_NOSIZE) == 0) {
        // Measured from the new left edge, so a move and a resize combine. Negative sizes become
        // 0.
        newRect.right = newRect.left + std::max(0, width);
        newRect.bottom = newRect.top + std::max(0, height);
    }
    // Narrows the request to what really happens. Moving a window to where it already stands adds
    // SWP_NOMOVE, and showing a visible one drops SWP_SHOWWINDOW; the window is then told these
    // flags, not the caller's.
    UINT done = flags;
    if (newRect.left == oldRect.left && newRect.top == oldRect.top)
        done |= SWP_NOMOVE;
    if (SameSize(newRect, oldRect))
        done |= SWP_NOSIZE;
    const bool showing = (flags & SWP_SHOWWINDOW) != 0 && !wasVisible;
    const bool hiding = (flags & SWP_HIDEWINDOW) != 0 && wasVisible;
    if ((flags & SWP_SHOWWINDOW) != 0 && wasVisible)
        done &= ~SWP_SHOWWINDOW;
    if ((flags & SWP_HIDEWINDOW) != 0 && !wasVisible)
        done &= ~SWP_HIDEWINDOW;
    {
        // Rectangles and visibility change in one hold of the lock, so code that takes it does not
        // see a half-moved window.
        GdiLockGuard guard(GdiLock());
        const int dx = newRect.left - oldRect.left, dy = newRect.top - oldRect.top;
        window->m_rect = newRect;
        // The client rectangle shares the parent's coordinates, so a plain move just shifts it and
        // needs no WM_NCCALCSIZE.
        OffsetRect(&window->m_client, dx, dy);
        if (showing)
            window->m_style |= WS_VISIBLE;
        if (hiding)
            window->m_style &= ~WS_VISIBLE;
    }
    if ((flags & SWP_NOZORDER) == 0)
        PlaceInZOrder(*window, insertAfter);
    // SWP_FRAMECHANGED forces this at an unchanged size, since new style bits can alter the frame.
    if ((done & SWP_NOSIZE) == 0 || (flags & SWP_FRAMECHANGED) != 0)
        RecalculateClient(*window);
    // WM_NCCALCSIZE may have led to the window's destruction; the window pointer must not be used
    // before this check.
    if (FindWindowObject(handle) == nullptr)
        return FALSE;
    const bool shown = IsShownOnScreen(*window);
    const bool changed = (done & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE) || showing || hiding ||
                         (flags & (SWP_FRAMECHANGED)) != 0 || (flags & SWP_NOZORDER) == 0;
    if ((flags & SWP_NOREDRAW) == 0 && changed) {
        // The old area needs repainting only if the window was on screen and has left part of it.
        // Restacking alone just invalidates the window's own tree.
        if (wasShown && (hiding || (done & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)))
            ExposeScreenRect(oldOnScreen);
        if (shown)
            InvalidateWholeTree(*window);
    }
    // Child and topmost windows are not activated from here, nor is one that is hidden.
    if (window->IsTopLevel() && !window->IsTopmost() && shown && (flags & SWP_NOACTIVATE) == 0)
        ActivateWindow(handle, WA_ACTIVE);
    if (FindWindowObject(handle) == nullptr)
        return FALSE;
    WINDOWPOS position{handle,
                       insertAfter,
                       static_cast<int>(newRect.left),
                       static_cast<int>(newRect.top),
                       static_cast<int>(newRect.right - newRect.left),
                       static_cast<int>(newRect.bottom - newRect.top),
                       done};
    SendMessage(handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    // Done after the message, so the window has heard of its hiding before activation goes
    // elsewhere.
    if (hiding && FindWindowObject(handle) != nullptr)
        MoveActivationAwayFrom(handle);
    return TRUE;
}

// Returns whether the window was visible before, not whether the call worked. SW_MINIMIZE is
// handled as a hide.
BOOL ShowWindow(HWND handle, int command) {
    Window* window = WindowOrError(handle);
    if (window == nullptr)
        return FALSE;
    const bool wasVisible = (window->m_style & WS_VISIBLE) != 0;
    if (command == SW_HIDE || command == SW_MINIMIZE) {
        if (!wasVisible)
            return FALSE;
        // Sent while the window still counts as visible; the procedure may destroy it, hence the
        // lookup that follows.
        SendMessage(handle, WM_SHOWWINDOW, FALSE, 0);
        if (FindWindowObject(handle) != nullptr)
            SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }
    const bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && window->IsTopLevel();
    // A visible window goes on only if it must be activated and is not the active one; it is then
    // raised and activated without a second WM_SHOWWINDOW.
    if (wasVisible && (!activate || User().active == handle))
        return TRUE;
    if (!wasVisible)
        SendMessage(handle, WM_SHOWWINDOW, TRUE, 0);
    if (FindWindowObject(handle) == nullptr)
        return FALSE;
    UINT flags = SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE;
    // SWP_NOZORDER makes the HWND_TOP below have no effect, so showing without activation keeps
    // the stacking. Child windows take this path too.
    if (!activate)
        flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, flags);
    return wasVisible ? TRUE : FALSE;
}

BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(handle, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

// Without SWP_NOACTIVATE, a shown plain top-level window is also activated. A plain window still
// stays below the topmost block.
BOOL BringWindowToTop(HWND handle) {
    return SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL IsWindowVisible(HWND handle) {
    const Window* window = FindWindowObject(handle);
    return window != nullptr && IsShownOnScreen(*window) ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND handle, RECT* rect) {
    const Window* window = WindowOrError(handle);
    if (window == nullptr || rect == nullptr)
        return FALSE;
    *rect = WindowRectOnScreen(*window);
    return TRUE;
}

// Always starts at (0, 0): an m_client of (3, 3, 97, 47) gives (0, 0, 94, 44).
BOOL GetClientRect(HWND handle, RECT* rect) {
    const Window* window = WindowOrError(handle);
    if (window == nullptr || rect == nullptr)
        return FALSE;
    *rect = RECT{0, 0, window->m_client.right - window->m_client.left, window->m_client.bottom - window->m_client.top};
    return TRUE;
}

BOOL ScreenToClient(HWND handle, POINT* point) {
    const Window* window = WindowOrError(handle);
    if (window == nullptr || point == nullptr)
        return FALSE;
    // With a client origin of (100, 50), screen point (110, 70) becomes (10, 20). ClientToScreen
    // adds the same origin back.
    const POINT origin = ClientOriginOnScreen(*window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL ClientToScreen(HWND handle, POINT* point) {
    const Window* window = WindowOrError(handle);
    if (window == nullptr || point == nullptr)
        return FALSE;
    const POINT origin = ClientOriginOnScreen(*window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

// A null handle means the screen. The shift is returned with x in the low word and y in the high
// word: from a window at (100, 50) to the screen it is 50 * 65536 + 100 = 3276900. Zero is also
// the answer for a bad handle or for equal origins, and null points still give the shift.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    if ((from != nullptr && WindowOrError(from) == nullptr) || (to != nullptr && WindowOrError(to) == nullptr))
        return 0;
    const POINT a = ClientOrigin(from), b = ClientOrigin(to);
    const int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

}  // namespace wce
