// A window's text and the values of GetWindowLong / SetWindowLong.
#include <algorithm>

#include "platform/base/WideString.h"
#include "platform/gdi/internal/GdiLock.h"
#include "platform/user/internal/Window.h"

namespace wce {
namespace {

// The whole LONG must lie inside the extra bytes. With 8 extra bytes and a 4-byte LONG, index 4
// fits (4 + 4 = 8) and index 5 does not. Negative indexes fail, which also turns away GWL_
// constants the callers' switches leave out.
bool ExtraIndexFits(const Window& window, int index) {
    return index >= 0 && index + static_cast<int>(sizeof(LONG)) <= window.m_extraBytes;
}

bool GetValue(const Window& window, int index, LONG_PTR* value) {
    switch (index) {
        case GWL_WNDPROC:
            *value = reinterpret_cast<LONG_PTR>(window.m_proc);
            return true;
        case GWL_HINSTANCE:
            *value = reinterpret_cast<LONG_PTR>(window.m_instance);
            return true;
        // One index serves both relations: the parent wins, and the owner is given only when there
        // is no parent.
        case GWL_HWNDPARENT:
            *value = reinterpret_cast<LONG_PTR>(window.m_parent != nullptr ? window.m_parent : window.m_owner);
            return true;
        // Goes through the signed LONG, so a style with its top bit set reads as a negative
        // number; casting back to DWORD restores the same bits.
        case GWL_STYLE:
            *value = static_cast<LONG>(window.m_style);
            return true;
        case GWL_EXSTYLE:
            *value = static_cast<LONG>(window.m_exStyle);
            return true;
        case GWL_USERDATA:
            *value = window.m_userData;
            return true;
        case GWL_ID:
            *value = static_cast<LONG_PTR>(window.m_id);
            return true;
        default:
            break;
    }
    if (!ExtraIndexFits(window, index))
        return false;
    // Slots are keyed by exact index and created on first write, so one never written reads as 0.
    auto it = window.m_extra.find(index);
    *value = it != window.m_extra.end() ? it->second : 0;
    return true;
}

// Style changes take effect on screen with the next SWP_FRAMECHANGED or repaint, as on the device.
bool SetValue(Window& window, int index, LONG_PTR value) {
    // Styles are also changed under this lock by SetWindowPos and PlaceInZOrder; keep every write
    // here inside it.
    GdiLockGuard guard(GdiLock());
    switch (index) {
        case GWL_WNDPROC:
            // A null procedure is refused and the old one stays in place.
            if (value == 0)
                return false;
            window.m_proc = reinterpret_cast<WNDPROC>(value);
            return true;
        case GWL_STYLE:
            window.m_style = static_cast<DWORD>(value);
            return true;
        case GWL_EXSTYLE:
            window.m_exStyle = static_cast<DWORD>(value);
            return true;
        case GWL_USERDATA:
            window.m_userData = value;
            return true;
        case GWL_ID:
            window.m_id = static_cast<UINT_PTR>(value);
            return true;
        // GWL_HINSTANCE and GWL_HWNDPARENT end up here and fail the index check because they are
        // negative, which makes them read-only.
        default:
            break;
    }
    if (!ExtraIndexFits(window, index))
        return false;
    window.m_extra[index] = value;
    return true;
}

}  // namespace

// The text travels as a message, so the window's own procedure decides how it is stored and
// whether the call succeeds.
BOOL SetWindowText(HWND window, LPCWSTR text) {
    if (WindowOrError(window) == nullptr)
        return FALSE;
    return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

// The count is whatever the procedure answers to WM_GETTEXT. Zero can mean an empty text as well
// as a bad handle, a null buffer or a capacity below 1.
int GetWindowText(HWND window, LPWSTR buffer, int capacity) {
    if (WindowOrError(window) == nullptr || buffer == nullptr || capacity <= 0)
        return 0;
    return static_cast<int>(
        SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(capacity), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) {
    if (WindowOrError(window) == nullptr)
        return 0;
    return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

// Zero is both a possible value and the failure result. Success leaves the last error as it was,
// so a caller that must tell them apart has to clear it first.
LONG_PTR GetWindowLongPtr(HWND handle, int index) {
    const Window* window = WindowOrError(handle);
    LONG_PTR value = 0;
    if (window == nullptr)
        return 0;
    if (!GetValue(*window, index, &value)) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        return 0;
    }
    return value;
}

LONG_PTR SetWindowLongPtr(HWND handle, int index, LONG_PTR value) {
    Window* window = WindowOrError(handle);
    LONG_PTR previous = 0;
    if (window == nullptr)
        return 0;
    // The old value is read before the write, and a failed read stops the write. With user data 5,
    // storing 9 returns 5.
    if (!GetValue(*window, index, &previous) || !SetValue(*window, index, value)) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        return 0;
    }
    return previous;
}

// The 32-bit forms cannot hold a procedure on this host; they serve styles, ids and numbers.
LONG GetWindowLong(HWND handle, int index) {
    // Refused before the handle is looked up, so even a bad handle reports ERROR_INVALID_PARAMETER
    // here. Other values are cut to a LONG.
    if (index == GWL_WNDPROC || index == GWL_HINSTANCE || index == GWL_HWNDPARENT) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        return 0;
    }
    return static_cast<LONG>(GetWindowLongPtr(handle, index));
}

LONG SetWindowLong(HWND handle, int index, LONG value) {
    if (index == GWL_WNDPROC || index == GWL_HINSTANCE || index == GWL_HWNDPARENT) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        return 0;
    }
    // The value is widened with its sign, so -1 is stored as -1 in the pointer-sized slot.
    return static_cast<LONG>(SetWindowLongPtr(handle, index, value));
}

}  // namespace wce
