#pragma once
// Internal to the window layer (the host program and the test driver read it too): the one
// screen surface that windows draw on, what changed on it since it was last presented, the
// device contexts handed out on it, and the wait cursor drawn over what is presented. All of it
// is guarded by GdiLock.
#include <map>

#include "platform/gdi/internal/Surface.h"
#include "platform/user/User.h"

namespace wce {

class Screen {
public:
    static Screen& Instance();

    Surface& GetSurface() { return m_surface; }
    void Resize(int width, int height);
    void MarkDirty(const RECT& rect);  // screen coordinates
    void MarkAllDirty();

    // Device contexts on the surface; box is what the DC may draw (screen coordinates).
    HDC OpenDc(POINT origin, HRGN visible, const RECT& box, HWND window);
    // FALSE when dc was not opened here.
    BOOL CloseDc(HDC dc);
    HWND WindowOfDc(HDC dc) const;

    // The wait cursor: drawn centred at position while shown.
    void SetWaitCursor(bool shown, POINT position);
    // Shows what changed through the back end (no back end: forgets it).
    void Present();

private:
    Screen();
    RECT CursorRect() const;
    void DrawWaitCursor(Surface& target) const;

    Surface m_surface;
    Surface m_composed;  // the surface with the wait cursor over it
    RECT m_dirty{};
    struct OpenContext {
        RECT box;
        HWND window;
    };
    std::map<HDC, OpenContext> m_open;
    bool m_waitShown = false;
    POINT m_cursorAt{0, 0};
};

}  // namespace wce
