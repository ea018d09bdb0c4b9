/*
 * Turns raw window messages into calls on the object behind the window. The object is looked up by
 * handle in WindowMap or, for a few creation messages, taken from the object now being created;
 * Attach then gives it the handle before a handler runs. The handler's result decides for many
 * messages whether the platform's default processing follows. A message that finds no object goes
 * straight to DefWindowProc.
 */
#include "core/BaseWindowProc.h"

#include "core/CBaseWindow.h"
#include "core/WindowMap.h"
#include "platform/base/Debug.h"

using namespace wce;

namespace {

// Both bounds are inclusive and cover the WM_APP range. WM_USER messages (0x0400-0x7FFF) and
// registered ones (from 0xC000) therefore do not reach OnUserMessage.
constexpr UINT kFirstUserMessage = 0x8000;
constexpr UINT kLastUserMessage = 0xBFFF;

// These can arrive while CreateWindowEx runs, before the window is in the map.
bool ArrivesDuringCreation(UINT message) {
    return message == WM_CREATE || message == WM_ACTIVATE || message == WM_SHOWWINDOW;
}

// The map is asked first, because a window already in it can get WM_ACTIVATE or WM_SHOWWINDOW
// while another one is being created.
CBaseWindow* TargetOf(HWND window, UINT message) {
    if (CBaseWindow* object = WindowMap::Find(window))
        return object;
    if (ArrivesDuringCreation(message))
        return WindowMap::GetCreating();
    return nullptr;
}

// Handled (non-zero) answers 0; otherwise the platform's own processing.
LRESULT HandledOrDefault(LRESULT handled, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The handler's value serves only as a flag: a handler that returns 5 still answers 0 to the
    // sender.
    return handled != 0 ? 0 : DefWindowProc(window, message, wParam, lParam);
}

LRESULT Paint(CBaseWindow& object, HWND window) {
    PAINTSTRUCT paint{};
    // BeginPaint clears the update region, without which WM_PAINT would keep coming. It also sends
    // any pending WM_ERASEBKGND, so OnEraseBackground runs before OnPaint.
    HDC dc = BeginPaint(window, &paint);
    object.OnPaint(dc);
    EndPaint(window, &paint);
    return 0;
}

LRESULT PositionChanged(CBaseWindow& object, LPARAM lParam) {
    const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
    constexpr UINT kNeither = SWP_NOMOVE | SWP_NOSIZE;
    // A change of stacking order alone carries both flags and is skipped. With x 10, y 20, cx 100
    // and cy 50 the handler gets 10, 20, 110, 70.
    if (position != nullptr && (position->flags & kNeither) != kNeither)
        object.OnPositionChanged(position->x, position->y, position->x + position->cx, position->y + position->cy);
    // DefWindowProc is what derives WM_SIZE and WM_MOVE from this message, so handlers learn of a
    // new size through OnPositionChanged.
    return 0;
}

}  // namespace

LRESULT BaseWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    OutputDebugString("BaseWindowProc:\t");
    CBaseWindow* target = TargetOf(window, message);
    if (target == nullptr)
        return DefWindowProc(window, message, wParam, lParam);
    CBaseWindow& object = *target;
    object.Attach(window);

    switch (message) {
        case WM_CREATE:
            object.OnCreate(window, reinterpret_cast<CREATESTRUCT*>(lParam));
            // The answer is fixed, so OnCreate cannot stop the creation by returning -1.
            return 0;
        case WM_DESTROY:
            object.OnDestroy();
            return 0;
        case WM_ACTIVATE:
            return HandledOrDefault(object.OnActivate(window, wParam, lParam), window, message, wParam, lParam);
        case WM_SETFOCUS:
            return HandledOrDefault(object.OnSetFocus(), window, message, wParam, lParam);
        case WM_PAINT:
            return Paint(object, window);
        case WM_ERASEBKGND:
            // Unlike HandledOrDefault, this passes the non-zero value itself back. On zero,
            // DefWindowProc fills the background with the class brush.
            if (LRESULT erased = object.OnEraseBackground(reinterpret_cast<HDC>(wParam)))
                return erased;
            return DefWindowProc(window, message, wParam, lParam);
        case WM_SHOWWINDOW:
            if (wParam != 0)
                object.OnShow();
            else
                object.OnHide();
            return 0;
        case WM_WINDOWPOSCHANGED:
            return PositionChanged(object, lParam);
        case WM_HELP:
            object.OnHelp();
            return 0;
        case WM_KEYDOWN:
            return HandledOrDefault(object.OnKeyDown(wParam, lParam), window, message, wParam, lParam);
        case WM_KEYUP:
            return HandledOrDefault(object.OnKeyUp(wParam, lParam), window, message, wParam, lParam);
        case WM_COMMAND:
            object.OnCommand(wParam, lParam);
            return 0;
        case WM_VSCROLL:
            return HandledOrDefault(object.OnVScroll(LOWORD(wParam), HIWORD(wParam)), window, message, wParam, lParam);
        case WM_CTLCOLORBTN:
            return reinterpret_cast<LRESULT>(
                object.OnCtlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
        // Returned unchanged, because zero is a valid answer here and not a request for default
        // processing.
        case WM_GETDLGCODE:
            return object.OnGetDlgCode();
        // Signed coordinates: with the pen captured they may lie left of or above the window.
        case WM_LBUTTONDOWN:
            object.OnPenDown(wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_LBUTTONUP:
            object.OnPenUp(wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_MOUSEMOVE:
            object.OnPenMove(wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        default:
            break;
    }
    if (message >= kFirstUserMessage && message <= kLastUserMessage)
        return HandledOrDefault(object.OnUserMessage(message, wParam, lParam), window, message, wParam, lParam);
    OutputDebugString("Calling DefWindowProc\n");
    return DefWindowProc(window, message, wParam, lParam);
}
