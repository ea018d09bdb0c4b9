/*
 * Keeps the screen's pixels in one surface that device contexts draw into, and passes the changed
 * area on to the backend. OpenDc records the box each context may draw in, and that box is marked
 * dirty at CloseDc and at each Present while the context stays open. Changes gather in one dirty
 * rectangle, which Present clips, clears and sends. The wait cursor never touches the main
 * surface; Present lays it over a second one. Methods holding the GDI lock call others that take
 * it again, so the lock has to be re-entrant.
 */
#include "platform/user/internal/Screen.h"

#include <algorithm>

#include "platform/backend/Backend.h"
#include "platform/gdi/internal/GdiLock.h"
#include "platform/user/internal/MessageQueue.h"
#include "platform/user/internal/UserState.h"

namespace wce {
namespace {

// The wait cursor: an hourglass of our own, 15 x 21, '#' outline, '.' glass, 's' sand.
constexpr const char* kHourglass[] = {
    "###############", "#.............#", " #sssssssssss# ", " #.sssssssss.# ", "  #..sssssss#  ", "   #..sssss#   ",
    "    #..sss#    ", "     #..s#     ", "      #s#      ", "      #s#      ", "      #s#      ", "     #.s.#     ",
    "    #..s..#    ", "   #...s...#   ", "  #....s....#  ", " #.....s.....# ", " #....sss....# ", " #..sssssss..# ",
    "#sssssssssssss#", "#sssssssssssss#", "###############",
};
constexpr int kCursorWidth = 15;
constexpr int kCursorHeight = static_cast<int>(sizeof kHourglass / sizeof kHourglass[0]);
constexpr std::uint32_t kOutline = 0x000000;
constexpr std::uint32_t kGlass = 0xFFFFFF;
constexpr std::uint32_t kSand = 0xC08000;

RECT Clipped(const RECT& rect, const Surface& surface) {
    const RECT all{0, 0, surface.Width(), surface.Height()};
    RECT inside{};
    IntersectRect(&inside, &rect, &all);
    return inside;
}

}  // namespace

Screen& Screen::Instance() {
    static auto* screen = new Screen();
    return *screen;
}

Screen::Screen() : m_surface(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)), m_composed(0, 0) {
    const COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
    // COLORREF keeps red in its low byte while the surface wants it in the high one, so 0x112233
    // is filled in as 0x332211.
    m_surface.Fill(GetRValue(desktop) << 16 | GetGValue(desktop) << 8 | GetBValue(desktop));
    MarkAllDirty();
}

void Screen::Resize(int width, int height) {
    GdiLockGuard guard(GdiLock());
    m_surface.Resize(width, height);
    const COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
    m_surface.Fill(GetRValue(desktop) << 16 | GetGValue(desktop) << 8 | GetBValue(desktop));
    // This has to follow the surface's resize, because the dirty rectangle is built from its
    // current size.
    MarkAllDirty();
}

void Screen::MarkDirty(const RECT& rect) {
    GdiLockGuard guard(GdiLock());
    if (IsRectEmpty(&rect))
        return;
    RECT merged{};
    // The result is one bounding box, not a list: corners {0,0,10,10} and {90,90,100,100} together
    // make the whole 100 x 100 area dirty.
    UnionRect(&merged, &m_dirty, &rect);
    m_dirty = merged;
}

void Screen::MarkAllDirty() {
    MarkDirty(RECT{0, 0, m_surface.Width(), m_surface.Height()});
}

HDC Screen::OpenDc(POINT origin, HRGN visible, const RECT& box, HWND window) {
    GdiLockGuard guard(GdiLock());
    HDC dc = CreateDCForSurface(&m_surface, origin, visible);
    if (dc != nullptr)
        m_open[dc] = OpenContext{box, window};
    return dc;
}

BOOL Screen::CloseDc(HDC dc) {
    {
        GdiLockGuard guard(GdiLock());
        auto it = m_open.find(dc);
        if (it == m_open.end())
            return FALSE;
        // The box is read through the iterator, so it must be marked before the entry is erased.
        MarkDirty(it->second.box);
        m_open.erase(it);
        DeleteDC(dc);
    }
    if (!OnUiThread())
        WakeUiThread();  // what a worker drew is presented by the UI thread
    return TRUE;
}

HWND Screen::WindowOfDc(HDC dc) const {
    GdiLockGuard guard(GdiLock());
    auto it = m_open.find(dc);
    return it != m_open.end() ? it->second.window : nullptr;
}

RECT Screen::CursorRect() const {
    // The middle cell lies on the pointer: at (100, 100) the picture covers x 93 to 107 and y 90
    // to 110.
    const int left = m_cursorAt.x - kCursorWidth / 2, top = m_cursorAt.y - kCursorHeight / 2;
    return RECT{left, top, left + kCursorWidth, top + kCursorHeight};
}

void Screen::SetWaitCursor(bool shown, POINT position) {
    GdiLockGuard guard(GdiLock());
    // While the cursor stays hidden a new position is neither stored nor drawn; while it is shown,
    // only a real move goes on.
    if (shown == m_waitShown && (!shown || (position.x == m_cursorAt.x && position.y == m_cursorAt.y)))
        return;
    // CursorRect reads m_cursorAt, so the old place must be marked before the new position is
    // stored, or the old hourglass would stay on the screen.
    if (m_waitShown)
        MarkDirty(CursorRect());
    m_waitShown = shown;
    m_cursorAt = position;
    if (m_waitShown)
        MarkDirty(CursorRect());
}

void Screen::DrawWaitCursor(Surface& target) const {
    const RECT at = CursorRect();
    for (int row = 0; row < kCursorHeight; ++row) {
        const int y = at.top + row;
        if (y < 0 || y >= target.Height())
            continue;
        for (int column = 0; column < kCursorWidth; ++column) {
            const int x = at.left + column;
            const char cell = kHourglass[row][column];
            if (x < 0 || x >= target.Width() || cell == ' ')
                continue;
            target.Row(y)[x] = cell == '#' ? kOutline : cell == 's' ? kSand : kGlass;
        }
    }
}

void Screen::Present() {
    GdiLockGuard guard(GdiLock());
    // A context still open may have been drawn on since the last call, so its box counts as
    // changed every time.
    for (const auto& open : m_open)
        MarkDirty(open.second.box);
    // Marked boxes may reach past the surface; the row copy below needs bounds that lie inside it.
    const RECT dirty = Clipped(m_dirty, m_surface);
    m_dirty = RECT{};
    Backend* backend = CurrentBackend();
    if (backend == nullptr || IsRectEmpty(&dirty))
        return;
    if (!m_waitShown) {
        backend->Present(m_surface, dirty);
        return;
    }
    if (m_composed.Width() != m_surface.Width() || m_composed.Height() != m_surface.Height())
        m_composed.Resize(m_surface.Width(), m_surface.Height());
    // Only the dirty part is refreshed, so m_composed can be stale elsewhere. That is enough
    // because the backend is given the same rectangle.
    for (int y = dirty.top; y < dirty.bottom; ++y)
        std::copy(m_surface.Row(y) + dirty.left, m_surface.Row(y) + dirty.right, m_composed.Row(y) + dirty.left);
    DrawWaitCursor(m_composed);
    backend->Present(m_composed, dirty);
}

}  // namespace wce
