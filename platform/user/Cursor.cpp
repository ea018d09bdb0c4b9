// Cursors. The stylus device draws no arrow; the wait cursor is drawn over the presented screen
// while it is set, and shows at once (the UI thread is usually busy while it is up).
#include "platform/base/HandleTable.h"
#include "platform/gdi/internal/GdiLock.h"
#include "platform/user/internal/Screen.h"
#include "platform/user/internal/UserState.h"

namespace wce {
namespace {

struct Cursor final : public HandleObject {
    static constexpr HandleKind kKind = HandleKind::Cursor;
    explicit Cursor(bool wait) : HandleObject(kKind), m_wait(wait) {}
    bool m_wait;
};

struct SystemCursors {
    HCURSOR arrow = AddHandle<HCURSOR>(std::make_unique<Cursor>(false));
    HCURSOR wait = AddHandle<HCURSOR>(std::make_unique<Cursor>(true));
    HCURSOR current = arrow;
};

SystemCursors& Cursors() {
    static auto* cursors = new SystemCursors();
    return *cursors;
}

bool IsWait(HCURSOR cursor) {
    const Cursor* object = FindHandle<Cursor>(cursor);
    return object != nullptr && object->m_wait;
}

void ShowCursorState() {
    Screen& screen = Screen::Instance();
    screen.SetWaitCursor(IsWait(Cursors().current), User().messagePos);
    if (OnUiThread())
        screen.Present();
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCWSTR name) {
    if (instance != nullptr || !IS_INTRESOURCE(name))
        return nullptr;
    if (name == IDC_WAIT)
        return Cursors().wait;
    if (name == IDC_ARROW)
        return Cursors().arrow;
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    GdiLockGuard guard(GdiLock());
    SystemCursors& cursors = Cursors();
    const HCURSOR previous = cursors.current;
    cursors.current = cursor;
    ShowCursorState();
    return previous;
}

HCURSOR GetCursor() {
    return Cursors().current;
}

BOOL SetCursorPos(int x, int y) {
    GdiLockGuard guard(GdiLock());
    User().messagePos = POINT{x, y};
    ShowCursorState();
    return TRUE;
}

BOOL GetCursorPos(POINT* point) {
    if (point == nullptr)
        return FALSE;
    *point = User().messagePos;
    return TRUE;
}

}  // namespace wce
