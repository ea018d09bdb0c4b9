// The shell's public calls: menu bars, the Back key, full-screen dialogs and the input panel.
#include <vector>

#include "platform/shell/Shell.h"
#include "platform/shell/internal/FullScreenWindows.h"
#include "platform/shell/internal/InputPanel.h"
#include "platform/shell/internal/MenuBar.h"
#include "platform/shell/internal/MenuTracker.h"
#include "platform/shell/internal/NavigationBar.h"
#include "platform/user/internal/Activation.h"
#include "platform/user/internal/UserState.h"

namespace wce {

namespace {

// A repeat count of 1 with the bits of a key that was down and is now going up, for the lParam of
// a posted WM_KEYUP.
constexpr LPARAM kKeyReleaseBits = 1 | KF_PREVIOUS_STATE | KF_TRANSITION_STATE;

// A bar's menu from a menu bar resource: one item per button, a popup button's item holding
// its submenu.
HMENU MenuFromBar(const MenuBarResource& resource, std::vector<UINT>& commands) {
    HMENU menu = CreateMenu();
    for (std::size_t i = 0; i < resource.count; ++i) {
        const MenuBarButtonResource& button = resource.buttons[i];
        // Recorded for popup buttons too, so that an index in commands is also the button's
        // position in the menu.
        commands.push_back(button.command);
        if (button.items != nullptr) {
            const MenuResource popup{button.items, button.count};
            // With MF_POPUP the item's id argument carries the submenu handle, and the submenu
            // then belongs to the menu it is appended to.
            AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(LoadMenuIndirect(&popup)), button.text);
        } else {
            AppendMenu(menu, MF_STRING, button.command, button.text);
        }
    }
    return menu;
}

// The same from a menu resource (SHCMBF_HMENU): its top-level items become the buttons.
HMENU MenuFromMenu(const MenuResource& resource, std::vector<UINT>& commands) {
    // A popup item has no command of its own; its 0 keeps the list in step with the item
    // positions.
    for (std::size_t i = 0; i < resource.count; ++i)
        commands.push_back((resource.items[i].flags & MF_POPUP) != 0 ? 0 : resource.items[i].id);
    return LoadMenuIndirect(&resource);
}

HMENU MenuOfResource(const SHMENUBARINFO& info, std::vector<UINT>& commands) {
    // An empty bar needs no resource, so hInstRes and nToolBarId are not read and commands stays
    // empty.
    if ((info.dwFlags & SHCMBF_EMPTYBAR) != 0)
        return CreateMenu();
    const ResourceType type = (info.dwFlags & SHCMBF_HMENU) != 0 ? ResourceType::Menu : ResourceType::MenuBar;
    const ResourceEntry* entry = FindModuleResource(info.hInstRes, type, info.nToolBarId);
    // An entry without data counts as missing. The null returned here makes SHCreateMenuBar fail
    // with this last error still set.
    if (entry == nullptr || entry->data == nullptr) {
        SetLastError(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
        return nullptr;
    }
    if (type == ResourceType::Menu)
        return MenuFromMenu(*static_cast<const MenuResource*>(entry->data), commands);
    return MenuFromBar(*static_cast<const MenuBarResource*>(entry->data), commands);
}

}  // namespace

BOOL SHCreateMenuBar(SHMENUBARINFO* info) {
    // Only a smaller size is refused; a larger cbSize passes.
    if (info == nullptr || info->cbSize < sizeof(SHMENUBARINFO)) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        return FALSE;
    }
    // Cleared before the remaining checks, so a call that fails later leaves null here and not the
    // handle of an earlier bar.
    info->hwndMB = nullptr;
    if (!IsWindow(info->hwndParent)) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        return FALSE;
    }
    std::vector<UINT> commands;
    HMENU menu = MenuOfResource(*info, commands);
    if (menu == nullptr)
        return FALSE;
    HWND bar = MenuBar::Create(info->hwndParent, menu, std::move(commands), (info->dwFlags & SHCMBF_HIDDEN) != 0);
    if (bar == nullptr)
        return FALSE;
    info->hwndMB = bar;
    return TRUE;
}

HWND SHFindMenuBar(HWND owner) {
    // A shown bar wins. When all of the owner's bars are hidden, the one created first is
    // returned.
    if (MenuBar* shown = MenuBar::ShownBarOf(owner))
        return shown->Window();
    const std::vector<MenuBar*> bars = MenuBar::BarsOf(owner);
    return bars.empty() ? nullptr : bars.front()->Window();
}

void SHSendBackToFocusWindow(UINT message, WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    bool release = false;
    // WM_HOTKEY carries the key in the high word of lParam and MOD_KEYUP in the low word. The
    // message ShellKeys posts on release, MAKELPARAM(MOD_KEYUP, VK_TBACK), therefore becomes a
    // WM_KEYUP with VK_BACK. A plain key message tells press from release by its own type, and
    // other messages are ignored.
    if (message == WM_HOTKEY) {
        if (HIWORD(static_cast<std::uintptr_t>(lParam)) != VK_TBACK)
            return;
        release = (LOWORD(static_cast<std::uintptr_t>(lParam)) & MOD_KEYUP) != 0;
    } else if (message == WM_KEYDOWN || message == WM_KEYUP) {
        release = message == WM_KEYUP;
    } else {
        return;
    }
    HWND focus = GetFocus();
    if (focus == nullptr)
        return;
    // Posted, so that the message loop makes the WM_CHAR an edit field deletes with.
    PostMessage(focus, release ? WM_KEYUP : WM_KEYDOWN, VK_BACK, release ? kKeyReleaseBits : 1);
}

void SHNavigateBack() {
    MenuTracker::Instance().Close();
    // As another program coming to the front: a ReturnApp or a tap brings the window back.
    UserState& user = User();
    // Only the first switch records the active window. A second call while the program is already
    // behind would overwrite the window to return to.
    if (!user.switchedAway) {
        user.activeBeforeSwitch = user.active;
        user.switchedAway = true;
    }
    // Comes after the active window is remembered, because this call takes the activation away.
    ActivateWindow(nullptr, WA_INACTIVE);
    NotifyProgramDeactivated();
    NavigationBar::Instance().ShowActive(nullptr);
}

BOOL SHInitDialog(SHINITDLGINFO* info) {
    // dwFlags counts only when the mask names it, and a call without it has nothing to do and is
    // refused.
    if (info == nullptr || (info->dwMask & SHIDIM_FLAGS) == 0) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        return FALSE;
    }
    if (!IsWindow(info->hDlg)) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        return FALSE;
    }
    // Lowered before the sizing below, so that the window is fitted to the work area without the
    // panel.
    if ((info->dwFlags & SHIDIF_SIPDOWN) != 0)
        InputPanel::Instance().Set(false);
    const DWORD sizing = SHIDIF_SIZEDLG | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_FULLSCREENNOMENUBAR;
    // Without a sizing flag the window keeps its size and the call still succeeds.
    // SHIDIF_FULLSCREENNOMENUBAR gives it the whole work area, the other two the part above the
    // menu bar.
    if ((info->dwFlags & sizing) != 0)
        FullScreenWindows::Instance().Add(info->hDlg, (info->dwFlags & SHIDIF_FULLSCREENNOMENUBAR) == 0);
    return TRUE;
}

BOOL SHSipPreference(HWND window, SIPSTATE state) {
    (void)window;
    // Both down states act alike, and the last two leave the panel as it is. A value outside the
    // enumeration matches no case and returns FALSE.
    switch (state) {
        case SIP_UP:
            InputPanel::Instance().Set(true);
            return TRUE;
        case SIP_DOWN:
        case SIP_FORCEDOWN:
            InputPanel::Instance().Set(false);
            return TRUE;
        case SIP_UNCHANGED:
        case SIP_INPUTDIALOG:
            return TRUE;
    }
    return FALSE;
}

}  // namespace wce
