/*
 * Starts the shell and connects it to the window system. InitializeShell clears what an earlier
 * start left, makes the navigation bar and work area, and then installs three hooks. Through
 * these, key messages, changes of the active window and changes of the screen size reach the
 * shell's single instances.
 */
#include "platform/shell/internal/ShellSetup.h"

#include "platform/gdi/Gdi.h"
#include "platform/shell/internal/FullScreenWindows.h"
#include "platform/shell/internal/InputPanel.h"
#include "platform/shell/internal/MenuBar.h"
#include "platform/shell/internal/MenuPopup.h"
#include "platform/shell/internal/MenuTracker.h"
#include "platform/shell/internal/NavigationBar.h"
#include "platform/shell/internal/ShellKeys.h"
#include "platform/shell/internal/ShellWindows.h"
#include "platform/user/internal/ShellHooks.h"

namespace wce {

namespace {

// True means that the shell has taken the key.
bool FilterKey(UINT message, UINT key, LPARAM flags) {
    return ShellKeys::Instance().Filter(message, key, flags);
}

void ActiveChanged(HWND active) {
    MenuBar::DestroyOrphans();
    MenuTracker& tracker = MenuTracker::Instance();
    // A popup stays open while its owner is still the active window.
    if (tracker.IsOpen() && tracker.Owner() != active)
        tracker.Close();
    NavigationBar::Instance().ShowActive(active);
    // The active window's bars come over those of the windows behind it.
    for (MenuBar* bar : MenuBar::BarsOf(active))
        SetWindowPos(bar->Window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ScreenChanged(int width, int height) {
    MenuTracker::Instance().Close();
    // Read before SetShellWorkArea overwrites it, because Follow needs both the old and the new
    // area.
    const RECT before = LastShellWorkArea();
    NavigationBar::Instance().Place(width);
    for (MenuBar* bar : MenuBar::All())
        bar->Place(width, height);
    InputPanel& panel = InputPanel::Instance();
    panel.Place(width, height);
    // Computed from the new size and the panel's present state, so a raised panel stays accounted
    // for when the screen turns.
    const RECT after = panel.WorkArea(width, height);
    SetShellWorkArea(after);
    FullScreenWindows::Instance().Follow(before, after);
}

}  // namespace

void InitializeShell() {
    MenuTracker::Instance().Close();
    ShellKeys::Instance().Reset();
    InputPanel::Instance().Reset();
    MenuBar::DestroyOrphans();
    MenuBar::RegisterWindowClass();
    MenuPopup::RegisterWindowClass();
    NavigationBar::Instance().Create();
    // The hooks are not installed yet, so a window that is already active has to be shown by a
    // direct call.
    NavigationBar::Instance().ShowActive(GetActiveWindow());
    SetShellWorkArea(InputPanel::Instance().WorkArea(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    ShellHooks hooks;
    hooks.filterKey = &FilterKey;
    hooks.activeChanged = &ActiveChanged;
    hooks.screenChanged = &ScreenChanged;
    // Installed last, so that no event comes in through these hooks before the window classes, the
    // bar and the work area are ready.
    SetShellHooks(hooks);
}

void ToggleInputPanel() {
    InputPanel::Instance().Toggle();
}

}  // namespace wce
