// Creating and destroying windows, in the device's message order:
//   create:  WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, then for WS_VISIBLE
//            WM_SHOWWINDOW and (top-level) the activation
//   destroy: hidden first (activation and focus move away), owned windows destroyed, WM_DESTROY
//            to the window and then to its children, WM_NCDESTROY children first and the
//            window last
#include <algorithm>

#include "platform/gdi/internal/GdiLock.h"
#include "platform/user/internal/Activation.h"
#include "platform/user/internal/Painting.h"
#include "platform/user/internal/Screen.h"
#include "platform/user/internal/ShellHooks.h"
#include "platform/user/internal/TimerTable.h"
#include "platform/user/internal/UserState.h"
#include "platform/user/internal/WindowPosition.h"

namespace wce {

void ForgetWindowInput(HWND window);  // Input.cpp

namespace {

constexpr LONG ERROR_CANNOT_FIND_WND_CLASS = 1407;
constexpr LONG ERROR_TLW_WITH_WSCHILD = 1406;

// CW_USEDEFAULT: the work area for top-level windows, nothing for children.
void ApplyDefaults(bool topLevel, int& x, int& y, int& width, int& height) {
    const RECT work = GetWorkArea();
    // A default x replaces y as well, whatever the caller gave: with a work area starting at (0,
    // 26), x = CW_USEDEFAULT and y = 50 give (0, 26). Width does the same to height. The separate
    // tests of y and height serve an explicit x or width.
    if (x == CW_USEDEFAULT) {
        x = topLevel ? work.left : 0;
        y = topLevel ? work.top : 0;
    }
    if (y == CW_USEDEFAULT)
        y = topLevel ? work.top : 0;
    if (width == CW_USEDEFAULT) {
        width = topLevel ? work.right - work.left : 0;
        height = topLevel ? work.bottom - work.top : 0;
    }
    if (height == CW_USEDEFAULT)
        height = topLevel ? work.bottom - work.top : 0;
}

// FreeWindow calls this with the GDI lock already held, so the lock has to be recursive.
void Unlink(Window& window) {
    GdiLockGuard guard(GdiLock());
    std::vector<HWND>& siblings = SiblingsOf(window);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window.Handle()), siblings.end());
}

// Goes from the parent down. Handlers may destroy windows or change the child list, so the window
// is looked up again after its message and the loop runs over a copy.
void SendDestroy(HWND handle) {
    SendMessage(handle, WM_DESTROY, 0, 0);
    Window* window = FindWindowObject(handle);
    if (window == nullptr)
        return;
    const std::vector<HWND> children = window->m_children;
    for (HWND child : children) {
        if (Window* childWindow = FindWindowObject(child)) {
            // Makes a DestroyWindow call from the child's own handler return FALSE instead of
            // starting a second teardown.
            childWindow->m_destroying = true;
            SendDestroy(child);
        }
    }
}

// Works from the bottom up, so a window gets WM_NCDESTROY after its children are gone. The
// children are copied because each one takes itself out of its sibling list when freed.
void FreeWindow(HWND handle) {
    Window* window = FindWindowObject(handle);
    if (window == nullptr)
        return;
    const std::vector<HWND> children = window->m_children;
    for (HWND child : children)
        FreeWindow(child);
    SendMessage(handle, WM_NCDESTROY, 0, 0);
    window = FindWindowObject(handle);
    if (window == nullptr)
        return;
    TimerTable::Instance().KillAllOf(handle);
    ForgetWindowInput(handle);
    UserState& user = User();
    if (user.focus == handle)
        user.focus = nullptr;
    if (user.capture == handle)
        user.capture = nullptr;
    if (user.active == handle)
        user.active = nullptr;
    if (user.activeBeforeSwitch == handle)
        user.activeBeforeSwitch = nullptr;
    // While m_painting is set the window accounts for one hold on the GDI lock; it is given back
    // here, or the lock would stay held after the window is gone.
    if (window->m_painting) {
        window->m_painting = false;
        GdiLock().unlock();
    }
    GdiLockGuard guard(GdiLock());
    Unlink(*window);
    RemoveHandle<Window>(handle);
}

}  // namespace

// Any message sent here can run a handler that destroys the new window, so the handle is looked up
// again after each one before window is used or the handle returned.
HWND CreateWindowEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID parameter) {
    NoteUiThread();
    auto windowClass = FindWindowClass(className);
    if (windowClass == nullptr) {
        SetLastError(static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
        return nullptr;
    }
    Window* parentWindow = parent != nullptr ? FindWindowObject(parent) : nullptr;
    if ((parent != nullptr && parentWindow == nullptr) || ((style & WS_CHILD) != 0 && parentWindow == nullptr)) {
        SetLastError(static_cast<DWORD>(parent != nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_TLW_WITH_WSCHILD));
        return nullptr;
    }
    const bool child = (style & WS_CHILD) != 0;
    ApplyDefaults(!child, x, y, width, height);

    auto object = std::make_unique<Window>(windowClass);
    Window* window = object.get();
    // WS_VISIBLE is held back so that ShowWindow at the end makes the change to visible; the
    // CREATESTRUCT still carries the full style.
    window->m_style = style & ~WS_VISIBLE;
    window->m_exStyle = exStyle;
    window->m_parent = child ? parent : nullptr;
    // Ownership goes to a top-level window: a popup created with a button as its parent is owned
    // by the window containing that button.
    window->m_owner = child ? nullptr : (parent != nullptr ? TopLevelOf(parent) : nullptr);
    window->m_rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    window->m_client = window->m_rect;
    window->m_id = reinterpret_cast<UINT_PTR>(menuOrId);
    window->m_instance = instance;
    window->m_sequence = User().nextSequence++;
    HWND handle;
    {
        GdiLockGuard guard(GdiLock());
        handle = AddHandle<HWND>(std::move(object));
        PlaceInZOrder(*window, HWND_TOP);
    }

    CREATESTRUCT create{parameter,  instance,  menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
                        windowName, className, exStyle};
    // A refusal here frees the window directly, so it sees WM_NCDESTROY but no WM_DESTROY; -1 from
    // WM_CREATE goes through the whole of DestroyWindow.
    if (!SendMessage(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        if (FindWindowObject(handle) != nullptr)
            FreeWindow(handle);
        return nullptr;
    }
    if (FindWindowObject(handle) == nullptr)
        return nullptr;
    RecalculateClient(*window);
    if (SendMessage(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    if (FindWindowObject(handle) == nullptr)
        return nullptr;
    // Copied before WM_SIZE is sent, so both messages describe the same rectangle even if the
    // handler moves the window: {10, 20, 110, 70} gives size 100 by 50 and position 10, 20.
    const RECT client = window->m_client;
    SendMessage(
        handle, WM_SIZE, SIZE_RESTORED,
        MAKELPARAM(static_cast<WORD>(client.right - client.left), static_cast<WORD>(client.bottom - client.top)));
    if (FindWindowObject(handle) == nullptr)
        return nullptr;
    SendMessage(handle, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(client.left), static_cast<WORD>(client.top)));
    if (FindWindowObject(handle) == nullptr)
        return nullptr;
    if ((style & WS_VISIBLE) != 0)
        ShowWindow(handle, SW_SHOW);
    return FindWindowObject(handle) != nullptr ? handle : nullptr;
}

// A window already being destroyed gives FALSE, which stops handlers from re-entering the
// teardown.
BOOL DestroyWindow(HWND handle) {
    Window* window = WindowOrError(handle);
    if (window == nullptr || window->m_destroying)
        return FALSE;
    window->m_destroying = true;
    if ((window->m_style & WS_VISIBLE) != 0)
        SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (FindWindowObject(handle) == nullptr)
        return TRUE;
    MoveActivationAwayFrom(handle);
    DropFocusAndCaptureIn(handle);
    if (window->IsTopLevel()) {
        // Collected first, because destroying an owned window changes the topLevel list being
        // walked.
        std::vector<HWND> owned;
        for (HWND other : User().topLevel) {
            const Window* candidate = FindWindowObject(other);
            if (candidate != nullptr && candidate->m_owner == handle)
                owned.push_back(other);
        }
        for (HWND other : owned)
            DestroyWindow(other);
    }
    if (FindWindowObject(handle) == nullptr)
        return TRUE;
    SendDestroy(handle);
    FreeWindow(handle);
    return TRUE;
}

}  // namespace wce
