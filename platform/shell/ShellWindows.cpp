/*
 * Tells the shell's own windows from those of programs and uses this to list program windows, pass
 * activation on to them and send them setting changes. It also keeps the work area last set by the
 * shell, so that a screen change can compare old and new.
 */
#include "platform/shell/internal/ShellWindows.h"

#include <string>

#include "platform/shell/internal/NavigationBar.h"
#include "platform/user/internal/Activation.h"
#include "platform/user/internal/ShellHooks.h"

namespace wce {

namespace {

// The class names of the shell's own windows.
constexpr const WCHAR* kShellClasses[] = {u"menu_worker", u"shell_menu_popup", u"shell_navigation_bar",
                                          u"shell_input_panel"};

// All zero until the first SetShellWorkArea.
RECT& ShellArea() {
    static RECT area{};
    return area;
}

}  // namespace

void SetShellWorkArea(const RECT& area) {
    ShellArea() = area;
    SetWorkArea(area);
}

RECT LastShellWorkArea() {
    return ShellArea();
}

bool IsShellWindow(HWND window) {
    WCHAR name[64] = {};
    if (GetClassName(window, name, 64) <= 0)
        return false;
    for (const WCHAR* shellClass : kShellClasses) {
        // The view compares the characters; two plain pointers would compare addresses.
        if (std::u16string_view(name) == shellClass)
            return true;
    }
    return false;
}

std::vector<HWND> ProgramTopLevelWindows() {
    std::vector<HWND> windows;
    // The navigation bar is the way into the z-order of top-level windows, so without it the list
    // is empty. The result runs from the topmost window down.
    HWND anchor = NavigationBar::Instance().Window();
    if (anchor == nullptr)
        return windows;
    for (HWND window = GetWindow(anchor, GW_HWNDFIRST); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
        if (!IsShellWindow(window))
            windows.push_back(window);
    }
    return windows;
}

void GiveBackActivation(WPARAM wParam, LPARAM lParam, HWND preferred) {
    // A window that is losing activation has nothing to hand on.
    if (LOWORD(wParam) == WA_INACTIVE)
        return;
    // A live preferred window wins; otherwise lParam names the window that was active before.
    HWND target = IsWindow(preferred) ? preferred : reinterpret_cast<HWND>(lParam);
    // A shell window as target could hand activation straight back, so it is replaced by null, as
    // is a destroyed window.
    if (target != nullptr && (!IsWindow(target) || IsShellWindow(target)))
        target = nullptr;
    ActivateWindow(target, WA_ACTIVE);
}

void BroadcastSettingChange(WPARAM code) {
    for (HWND window : ProgramTopLevelWindows()) {
        // The list was made before the first message, and a handler may have destroyed a window
        // further down it.
        if (IsWindow(window))
            SendMessage(window, WM_SETTINGCHANGE, code, 0);
    }
}

}  // namespace wce
