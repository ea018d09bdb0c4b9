#pragma once
// Internal to the window layer: the window object behind an HWND. Only the UI thread changes a
// window, and it changes geometry, the tree and update regions while holding GdiLock, so that
// a worker thread holding GdiLock (InvalidateRect, GetDC) reads them whole.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/user/User.h"
#include "platform/user/internal/WindowClass.h"

namespace wce {

struct ScrollBarState {
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool tracking = false;  // the thumb is being dragged: it is drawn at trackPos
};

struct Window final : public HandleObject {
    static constexpr HandleKind kKind = HandleKind::Window;

    explicit Window(std::shared_ptr<const WindowClass> windowClass);

    HWND Handle() const { return HandleOf<HWND>(this); }
    bool IsChild() const { return (m_style & WS_CHILD) != 0; }
    bool IsTopLevel() const { return m_parent == nullptr; }
    // The shell's bars and popups stay above everything and never take activation from the
    // window they serve.
    bool IsTopmost() const { return (m_exStyle & WS_EX_TOPMOST) != 0; }

    std::shared_ptr<const WindowClass> m_class;
    WNDPROC m_proc = nullptr;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    HWND m_parent = nullptr;       // null for top-level windows
    HWND m_owner = nullptr;        // top-level windows made with a parent window
    std::vector<HWND> m_children;  // top of the z-order first
    RECT m_rect{};                 // window rectangle, in the parent's client coordinates (screen for top-level)
    RECT m_client{};               // client rectangle, in the same coordinates
    std::u16string m_text;
    UINT_PTR m_id = 0;
    HINSTANCE m_instance = nullptr;
    LONG_PTR m_userData = 0;
    int m_extraBytes = 0;
    std::map<int, LONG_PTR> m_extra;
    UniqueRegion m_update;  // client coordinates; null while nothing needs painting
    bool m_erase = false;
    bool m_frameDirty = false;  // the non-client area (border, scroll bars) needs drawing
    bool m_destroying = false;
    bool m_painting = false;
    ScrollBarState m_vertical;
    ScrollBarState m_horizontal;
    std::uint64_t m_sequence = 0;  // creation order
};

// The live window of a handle, or null.
inline Window* FindWindowObject(HWND handle) {
    return FindHandle<Window>(handle);
}
// The same, setting ERROR_INVALID_WINDOW_HANDLE when there is none.
Window* WindowOrError(HWND handle);

// Geometry in screen coordinates.
POINT ClientOriginOnScreen(const Window& window);
RECT ClientRectOnScreen(const Window& window);
RECT WindowRectOnScreen(const Window& window);
// Where the parent's client (0, 0) is on the screen ({0, 0} for top-level windows).
POINT ParentOriginOnScreen(const Window& window);

// WS_VISIBLE on the window and all its ancestors.
bool IsShownOnScreen(const Window& window);
bool IsEnabledTree(const Window& window);
HWND TopLevelOf(HWND window);
// True when window is ancestor or one of its descendants.
bool IsSelfOrDescendant(HWND ancestor, HWND window);
// The siblings list the window sits in (its parent's children or the top-level windows).
std::vector<HWND>& SiblingsOf(const Window& window);

}  // namespace wce
