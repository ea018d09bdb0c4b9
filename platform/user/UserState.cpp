/*
 * Holds one process-wide UI state, remembers the UI thread's id in it, and picks the main window
 * from its top-level list.
 */
#include "platform/user/internal/UserState.h"

#include "platform/user/internal/Window.h"

namespace wce {

UserState& User() {
    static auto* state = new UserState();  // windows may be touched by static destructors
    return *state;
}

bool OnUiThread() {
    return User().uiThread.load() == std::this_thread::get_id();
}

void NoteUiThread() {
    User().uiThread.store(std::this_thread::get_id());
}

// Picks by lowest m_sequence, not by z-order: among unowned, non-topmost windows numbered 7, 3 and
// 5, the one with 3 wins. With no candidate the result is null.
HWND MainWindow() {
    const Window* main = nullptr;
    for (HWND handle : User().topLevel) {
        const Window* window = FindWindowObject(handle);
        if (window == nullptr || window->m_owner != nullptr || (window->m_exStyle & WS_EX_TOPMOST) != 0 ||
            window->m_destroying)
            continue;
        if (main == nullptr || window->m_sequence < main->m_sequence)
            main = window;
    }
    return main != nullptr ? main->Handle() : nullptr;
}

}  // namespace wce
