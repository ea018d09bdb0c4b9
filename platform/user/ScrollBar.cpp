// Window scroll bars. A bar shows while its range does not fit in its page (max - min + 1 >
// page) and the position stays in [min, max - page + 1]; showing or hiding it changes the
// client area (WM_SIZE follows). Held arrows and page areas repeat after 500 ms, every 100 ms.
#include <algorithm>

#include "platform/backend/Backend.h"
#include "platform/base/Time.h"
#include "platform/gdi/internal/GdiLock.h"
#include "platform/user/internal/MessageQueue.h"
#include "platform/user/internal/ScrollBars.h"
#include "platform/user/internal/WindowPosition.h"

namespace wce {
namespace {

// Keeps the thumb large enough to grab when the page is a tiny share of the range.
constexpr int kMinimumThumb = 8;
constexpr DWORD kFirstRepeat = 500;
constexpr DWORD kRepeat = 100;

enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };

// A bar's parts in window coordinates; "along" is y for the vertical bar, x for the horizontal.
struct Layout {
    bool vertical = true;
    RECT bar{};
    RECT up{};
    RECT down{};
    RECT shaft{};
    RECT thumb{};
    // When this is true, travel is at least 1; otherwise thumb is empty and travel is 0.
    bool hasThumb = false;
    int travel = 0;  // pixels the thumb can move
};

ScrollBarState& StateOf(Window& window, int bar) {
    // Every value other than SB_HORZ means the vertical bar, so the public functions check
    // ValidBar before they come here.
    return bar == SB_HORZ ? window.m_horizontal : window.m_vertical;
}
const ScrollBarState& StateOf(const Window& window, int bar) {
    return bar == SB_HORZ ? window.m_horizontal : window.m_vertical;
}
DWORD StyleOf(int bar) {
    return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
}

int Along(const RECT& rect, bool vertical, bool start) {
    return vertical ? (start ? rect.top : rect.bottom) : (start ? rect.left : rect.right);
}

int HighestPosition(const ScrollBarState& state) {
    // For 0 to 99 with a page of 10 the last position is 90; a page of 0 counts as 1 and gives 99.
    // The outer max keeps the result from falling below min, which std::clamp needs of its bounds.
    return std::max(state.min, state.max - static_cast<int>(std::max<UINT>(state.page, 1)) + 1);
}

// Works out the bar afresh from the window's size and scroll state. Drawing, hit testing and
// dragging all use it, so what the pen hits is what was drawn.
Layout LayoutOf(const Window& window, int bar) {
    Layout layout;
    layout.vertical = bar != SB_HORZ;
    const int width = window.m_rect.right - window.m_rect.left, height = window.m_rect.bottom - window.m_rect.top;
    const RECT insets = FrameInsets(window);
    const int border = insets.left;
    const int thickness = layout.vertical ? GetSystemMetrics(SM_CXVSCROLL) : GetSystemMetrics(SM_CYHSCROLL);
    if (layout.vertical)
        layout.bar = RECT{width - border - thickness, border, width - border, height - insets.bottom};
    else
        layout.bar = RECT{border, height - border - thickness, width - insets.right, height - border};
    const int length = Along(layout.bar, layout.vertical, false) - Along(layout.bar, layout.vertical, true);
    // A bar too short for two full arrows shares its length between them: thickness 13 and length
    // 20 give arrows of 10, an empty shaft and so no thumb.
    const int arrow = std::min(thickness, length / 2);
    layout.up = layout.down = layout.shaft = layout.bar;
    if (layout.vertical) {
        layout.up.bottom = layout.bar.top + arrow;
        layout.down.top = layout.bar.bottom - arrow;
        layout.shaft = RECT{layout.bar.left, layout.up.bottom, layout.bar.right, layout.down.top};
    } else {
        layout.up.right = layout.bar.left + arrow;
        layout.down.left = layout.bar.right - arrow;
        layout.shaft = RECT{layout.up.right, layout.bar.top, layout.down.left, layout.bar.bottom};
    }
    const ScrollBarState& state = StateOf(window, bar);
    const int shaftLength = Along(layout.shaft, layout.vertical, false) - Along(layout.shaft, layout.vertical, true);
    const long range = static_cast<long>(state.max) - state.min + 1;
    if (range <= 0 || shaftLength <= 0)
        return layout;
    const long page = state.page == 0 ? 1 : state.page;
    // The thumb takes the page's share of the shaft. A shaft of 60 with a range of 100 and a page
    // of 10 gives 6, which is raised to 8.
    const int thumbLength = std::max<int>(kMinimumThumb, static_cast<int>(shaftLength * std::min(page, range) / range));
    // A thumb that would fill the shaft has nowhere to go, so the bar is left without one.
    if (thumbLength >= shaftLength)
        return layout;
    layout.travel = shaftLength - thumbLength;
    const int positions = HighestPosition(state) - state.min;
    // During a drag the thumb follows the pen through trackPos, while pos stays as the window last
    // set it.
    const int shown = state.tracking ? state.trackPos : state.pos;
    // Scales the position to pixels: with a shaft of 60, a thumb of 8, and positions 0 to 90,
    // travel is 52 and position 45 lands at 26. A single possible position would divide by zero,
    // hence the test.
    const int offset =
        positions > 0 ? static_cast<int>(static_cast<long>(layout.travel) * (shown - state.min) / positions) : 0;
    layout.thumb = layout.shaft;
    // The clamp keeps the thumb on the shaft even if trackPos falls outside a range that was
    // changed during the drag.
    const int start = Along(layout.shaft, layout.vertical, true) + std::clamp(offset, 0, layout.travel);
    if (layout.vertical) {
        layout.thumb.top = start;
        layout.thumb.bottom = start + thumbLength;
    } else {
        layout.thumb.left = start;
        layout.thumb.right = start + thumbLength;
    }
    layout.hasThumb = true;
    return layout;
}

void DrawArrow(HDC dc, const RECT& box, bool vertical, bool towardsStart) {
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    // The triangle is a quarter of the box's shorter side, but at least 2. In a 13 x 13 box at the
    // origin, size is 3 and the upward arrow has its tip at (6, 4) and its base at y 7.
    const int size = std::max<int>(2, std::min(box.right - box.left, box.bottom - box.top) / 4);
    POINT points[3];
    if (vertical) {
        const int tip = towardsStart ? cy - size / 2 - 1 : cy + size / 2 + 1;
        const int base = towardsStart ? tip + size : tip - size;
        points[0] = POINT{cx, tip};
        points[1] = POINT{cx - size, base};
        points[2] = POINT{cx + size, base};
    } else {
        const int tip = towardsStart ? cx - size / 2 - 1 : cx + size / 2 + 1;
        const int base = towardsStart ? tip + size : tip - size;
        points[0] = POINT{tip, cy};
        points[1] = POINT{base, cy - size};
        points[2] = POINT{base, cy + size};
    }
    HBRUSH text = GetSysColorBrush(COLOR_BTNTEXT);
    HGDIOBJ oldBrush = SelectObject(dc, static_cast<HGDIOBJ>(text));
    // Without a pen only the fill is drawn, so the triangle gets no outline.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, points, 3);
    // The former pen and brush go back in, so the caller's context leaves here as it came.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

void DrawBar(HDC dc, const Window& window, int bar) {
    const Layout layout = LayoutOf(window, bar);
    FillRect(dc, &layout.shaft, GetSysColorBrush(COLOR_SCROLLBAR));
    DrawArrow(dc, layout.up, layout.vertical, true);
    DrawArrow(dc, layout.down, layout.vertical, false);
    if (layout.hasThumb) {
        FillRect(dc, &layout.thumb, GetSysColorBrush(COLOR_BTNFACE));
        FrameRect(dc, &layout.thumb, GetSysColorBrush(COLOR_WINDOWFRAME));
    }
}

bool Shown(const Window& window, int bar) {
    return (window.m_style & StyleOf(bar)) != 0;
}

void RedrawBars(HWND handle) {
    const Window* window = FindWindowObject(handle);
    if (window == nullptr || !IsShownOnScreen(*window))
        return;
    // A window context has its origin at the window's corner, which matches the coordinates
    // LayoutOf uses.
    HDC dc = GetWindowDC(handle);
    DrawScrollBars(dc, *window);
    ReleaseDC(handle, dc);
}

// Changes the style bit and then has the frame worked out again. Window code may run during that,
// so a caller must not rely on its Window reference afterwards without looking the handle up
// again.
void SetShown(Window& window, int bar, bool show) {
    if (Shown(window, bar) == show)
        return;
    {
        // The lock covers only the style change and is released before SetWindowPos, so it is not
        // held by this function while messages are handled.
        GdiLockGuard guard(GdiLock());
        if (show)
            window.m_style |= StyleOf(bar);
        else
            window.m_style &= ~StyleOf(bar);
    }
    SetWindowPos(window.Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool ValidBar(int bar) {
    return bar == SB_VERT || bar == SB_HORZ;
}

// The pen on a bar.
struct Tracking {
    HWND window = nullptr;
    int bar = SB_VERT;
    Part part = Part::None;
    int grab = 0;  // where on the thumb the pen took it
    DWORD repeatDue = 0;
    POINT pen{0, 0};
};
Tracking g_tracking;

POINT ToWindow(const Window& window, POINT point) {
    const RECT rect = WindowRectOnScreen(window);
    return POINT{point.x - rect.left, point.y - rect.top};
}

Part HitPart(const Window& window, int bar, POINT inWindow) {
    const Layout layout = LayoutOf(window, bar);
    if (!PtInRect(&layout.bar, inWindow))
        return Part::None;
    if (PtInRect(&layout.up, inWindow))
        return Part::LineUp;
    if (PtInRect(&layout.down, inWindow))
        return Part::LineDown;
    // On a bar without a thumb the shaft reports None, the same as a miss; ScrollBarPenDown tells
    // the two apart by testing the bar itself.
    if (!layout.hasThumb)
        return Part::None;
    if (PtInRect(&layout.thumb, inWindow))
        return Part::Thumb;
    const int along = layout.vertical ? inWindow.y : inWindow.x;
    // The point is on the shaft beside the thumb here, so comparing it with the thumb's start is
    // enough to choose the direction.
    return along < Along(layout.thumb, layout.vertical, true) ? Part::PageUp : Part::PageDown;
}

WORD CodeOf(Part part) {
    switch (part) {
        case Part::LineUp:
            return SB_LINEUP;
        case Part::LineDown:
            return SB_LINEDOWN;
        case Part::PageUp:
            return SB_PAGEUP;
        case Part::PageDown:
            return SB_PAGEDOWN;
        // The callers pass only arrows and page areas; Thumb and None have no step code of their
        // own.
        default:
            return SB_ENDSCROLL;
    }
}

void Notify(WORD code, int position = 0) {
    const UINT message = g_tracking.bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    // The message is posted, so the handler runs later from the queue and not inside the pen code.
    // Only the low 16 bits of the position fit: 70000 arrives as 4464, and GetScrollInfo with
    // SIF_TRACKPOS gives the full value while the drag lasts.
    PostMessage(g_tracking.window, message, MAKEWPARAM(code, static_cast<WORD>(position)), 0);
}

}  // namespace

void DrawScrollBars(HDC dc, const Window& window) {
    if (Shown(window, SB_VERT))
        DrawBar(dc, window, SB_VERT);
    if (Shown(window, SB_HORZ))
        DrawBar(dc, window, SB_HORZ);
    // With both bars shown a square is left where they meet, which belongs to neither and is
    // filled here.
    if (Shown(window, SB_VERT) && Shown(window, SB_HORZ)) {
        const Layout vertical = LayoutOf(window, SB_VERT), horizontal = LayoutOf(window, SB_HORZ);
        const RECT corner{vertical.bar.left, horizontal.bar.top, vertical.bar.right, horizontal.bar.bottom};
        FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
}

// SetScrollPos and SetScrollRange also go through here, so the limits are kept in one place.
// Range, page and position are applied in that order because each is limited by the ones before
// it. Returns the position after clamping, or 0 on failure.
int SetScrollInfo(HWND handle, int bar, const SCROLLINFO* info, BOOL redraw) {
    Window* window = WindowOrError(handle);
    if (window == nullptr || info == nullptr || !ValidBar(bar))
        return 0;
    ScrollBarState& state = StateOf(*window, bar);
    if ((info->fMask & SIF_RANGE) != 0) {
        state.min = info->nMin;
        // A maximum below the minimum is raised to it, so the range holds at least one value.
        state.max = std::max(info->nMin, info->nMax);
    }
    if ((info->fMask & SIF_PAGE) != 0)
        state.page = std::min<UINT>(info->nPage, static_cast<UINT>(state.max - state.min + 1));
    if ((info->fMask & SIF_POS) != 0)
        state.pos = info->nPos;
    // This runs even without SIF_POS, since a new range or page can strand the old position: at 95
    // in 0 to 99, a page of 20 moves it back to 80.
    state.pos = std::clamp(state.pos, state.min, HighestPosition(state));
    // Range 0 to 9 fits a page of 10 but not one of 9. A range of one value fits whatever the
    // page.
    const bool fits = state.max <= state.min || state.page > static_cast<UINT>(state.max - state.min);
    // The flag keeps a bar that is already visible; it does not bring up a hidden one.
    const bool keepDisabled = (info->fMask & SIF_DISABLENOSCROLL) != 0 && Shown(*window, bar);
    const bool wasShown = Shown(*window, bar);
    SetShown(*window, bar, !fits || keepDisabled);
    // SetShown may have run window code that destroyed the window, so the pointer is fetched again
    // before use.
    window = FindWindowObject(handle);
    if (window == nullptr)
        return 0;
    // A bar that has just appeared or gone already went through a frame change; only an unchanged
    // one needs drawing here.
    if (redraw && wasShown == Shown(*window, bar))
        RedrawBars(handle);
    return StateOf(*window, bar).pos;
}

BOOL GetScrollInfo(HWND handle, int bar, SCROLLINFO* info) {
    const Window* window = WindowOrError(handle);
    if (window == nullptr || info == nullptr || !ValidBar(bar))
        return FALSE;
    const ScrollBarState& state = StateOf(*window, bar);
    if ((info->fMask & SIF_RANGE) != 0) {
        info->nMin = state.min;
        info->nMax = state.max;
    }
    if ((info->fMask & SIF_PAGE) != 0)
        info->nPage = state.page;
    if ((info->fMask & SIF_POS) != 0)
        info->nPos = state.pos;
    if ((info->fMask & SIF_TRACKPOS) != 0)
        info->nTrackPos = state.tracking ? state.trackPos : state.pos;
    return TRUE;
}

int SetScrollPos(HWND handle, int bar, int position, BOOL redraw) {
    const Window* window = WindowOrError(handle);
    if (window == nullptr || !ValidBar(bar))
        return 0;
    // Read before the update, because the caller gets the old position and not the new one.
    const int previous = StateOf(*window, bar).pos;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, position, 0};
    SetScrollInfo(handle, bar, &info, redraw);
    return previous;
}

int GetScrollPos(HWND handle, int bar) {
    const Window* window = WindowOrError(handle);
    // A failure also gives 0, so the result alone does not tell it from a position of 0.
    return window != nullptr && ValidBar(bar) ? StateOf(*window, bar).pos : 0;
}

BOOL SetScrollRange(HWND handle, int bar, int minimum, int maximum, BOOL redraw) {
    if (WindowOrError(handle) == nullptr || !ValidBar(bar))
        return FALSE;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minimum, maximum, 0, 0, 0};
    SetScrollInfo(handle, bar, &info, redraw);
    return TRUE;
}

BOOL ShowScrollBar(HWND handle, int bar, BOOL show) {
    Window* window = WindowOrError(handle);
    if (window == nullptr || !ValidBar(bar))
        return FALSE;
    // Only visibility changes here; the next SetScrollInfo call decides it again from range and
    // page.
    SetShown(*window, bar, show != FALSE);
    return TRUE;
}

// Returns true when a bar has taken the pen, even if nothing scrolls, so the caller can tell it
// from a press elsewhere. The point is in screen coordinates.
bool ScrollBarPenDown(HWND handle, POINT point) {
    const Window* window = FindWindowObject(handle);
    if (window == nullptr)
        return false;
    for (int bar : {SB_VERT, SB_HORZ}) {
        if (!Shown(*window, bar))
            continue;
        const POINT inWindow = ToWindow(*window, point);
        const Part part = HitPart(*window, bar, inWindow);
        if (part == Part::None) {
            const Layout layout = LayoutOf(*window, bar);
            if (PtInRect(&layout.bar, inWindow))
                return true;  // a bar without a thumb takes the pen and does nothing
            continue;
        }
        g_tracking = Tracking{handle, bar, part, 0, GetTickCount() + kFirstRepeat, point};
        if (part == Part::Thumb) {
            Window* target = FindWindowObject(handle);
            ScrollBarState& state = StateOf(*target, bar);
            const Layout layout = LayoutOf(*target, bar);
            // Remembers how far into the thumb the pen landed: pen at 40 and thumb start at 34
            // give 6. Without it the thumb would jump to put its edge under the pen.
            g_tracking.grab = (layout.vertical ? inWindow.y : inWindow.x) - Along(layout.thumb, layout.vertical, true);
            state.tracking = true;
            // From here on LayoutOf places the thumb by trackPos, so it must start out equal to
            // pos.
            state.trackPos = state.pos;
        } else {
            // The first step is posted at once; later ones come from ScrollBarRepeat when
            // repeatDue is reached.
            Notify(CodeOf(part));
        }
        return true;
    }
    return false;
}

bool ScrollBarTracking() {
    return g_tracking.window != nullptr;
}

void ScrollBarPenMove(POINT point) {
    // Stored for every part, since ScrollBarRepeat tests whether a held arrow or page area is
    // still under the pen.
    g_tracking.pen = point;
    Window* window = FindWindowObject(g_tracking.window);
    if (window == nullptr || g_tracking.part != Part::Thumb)
        return;
    ScrollBarState& state = StateOf(*window, g_tracking.bar);
    const Layout layout = LayoutOf(*window, g_tracking.bar);
    if (layout.travel <= 0)
        return;
    const POINT inWindow = ToWindow(*window, point);
    const int start = (layout.vertical ? inWindow.y : inWindow.x) - g_tracking.grab;
    // A pen beyond either end of the shaft holds the thumb at that end.
    const int offset = std::clamp(start - Along(layout.shaft, layout.vertical, true), 0, layout.travel);
    const int positions = HighestPosition(state) - state.min;
    // The reverse of the scaling in LayoutOf, with half of travel added to round to the nearest
    // position: offset 26 of 52 over 90 positions gives 2366 / 52, which is 45.
    const int position = state.min + (offset * positions + layout.travel / 2) / layout.travel;
    // Small pen moves within the same position cause neither drawing nor messages.
    if (position == state.trackPos)
        return;
    state.trackPos = position;
    RedrawBars(g_tracking.window);
    Notify(SB_THUMBTRACK, position);
}

void ScrollBarPenUp(POINT point) {
    // The release point counts as a last move, so the final position includes it.
    ScrollBarPenMove(point);
    if (Window* window = FindWindowObject(g_tracking.window)) {
        ScrollBarState& state = StateOf(*window, g_tracking.bar);
        if (g_tracking.part == Part::Thumb) {
            Notify(SB_THUMBPOSITION, state.trackPos);
            // From now on the thumb is placed by pos again, so the drag lasts only if the window
            // sets its own position in response.
            state.tracking = false;
        }
        Notify(SB_ENDSCROLL);
    }
    g_tracking = Tracking{};
}

// Posts the next step of a held arrow or page area when it is due. Returns true when the due time
// was used up, even if the pen has slid off the part and no message was posted; sliding back on
// resumes the steps.
bool ScrollBarRepeat(DWORD now) {
    if (g_tracking.window == nullptr || g_tracking.part == Part::Thumb ||
        static_cast<std::int32_t>(g_tracking.repeatDue - now) > 0)
        return false;
    // Counted from now and not from the missed time, so a late call yields one step and no burst.
    g_tracking.repeatDue = now + kRepeat;
    const Window* window = FindWindowObject(g_tracking.window);
    if (window == nullptr)
        return false;
    // A page area stops repeating once the thumb has reached the pen.
    if (HitPart(*window, g_tracking.bar, ToWindow(*window, g_tracking.pen)) != g_tracking.part)
        return true;
    Notify(CodeOf(g_tracking.part));
    return true;
}

DWORD ScrollBarTimeToNext(DWORD now) {
    if (g_tracking.window == nullptr || g_tracking.part == Part::Thumb)
        return Backend::kInfinite;
    // The signed difference survives the wrap of the tick count, and an overdue step gives 0,
    // exactly when ScrollBarRepeat would act.
    return static_cast<DWORD>(std::max<std::int32_t>(0, static_cast<std::int32_t>(g_tracking.repeatDue - now)));
}

void ScrollBarForget(HWND handle) {
    // Drops the hold without posting anything, and leaves a hold on another window alone.
    if (g_tracking.window == handle)
        g_tracking = Tracking{};
}

}  // namespace wce
