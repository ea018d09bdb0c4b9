#include "platform/user/internal/ShellHooks.h"

#include "platform/gdi/internal/GdiLock.h"

namespace wce {
namespace {

ShellHooks g_hooks;
bool g_workAreaSet = false;
RECT g_workArea{};

}  // namespace

void SetShellHooks(const ShellHooks& hooks) {
    g_hooks = hooks;
}

const ShellHooks& GetShellHooks() {
    return g_hooks;
}

void SetWorkArea(const RECT& area) {
    GdiLockGuard guard(GdiLock());
    g_workArea = area;
    g_workAreaSet = true;
}

// Until the shell says otherwise: the screen below the navigation bar and above the menu bar.
RECT GetWorkArea() {
    GdiLockGuard guard(GdiLock());
    if (g_workAreaSet)
        return g_workArea;
    return RECT{0, GetSystemMetrics(SM_CYCAPTION), GetSystemMetrics(SM_CXSCREEN),
                GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYMENU)};
}

// The screen turned: the default area follows it until the shell sets its own again.
void ResetWorkArea() {
    GdiLockGuard guard(GdiLock());
    g_workAreaSet = false;
}

BOOL SystemParametersInfo(UINT action, UINT, LPVOID value, UINT) {
    if (action == SPI_GETWORKAREA && value != nullptr) {
        *static_cast<RECT*>(value) = GetWorkArea();
        return TRUE;
    }
    SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    return FALSE;
}

BOOL MessageBeep(UINT) {
    return TRUE;
}

}  // namespace wce
