#include "platform/shell/internal/ShellKeys.h"

#include "platform/shell/Shell.h"
#include "platform/shell/internal/MenuBar.h"
#include "platform/shell/internal/MenuTracker.h"

namespace wce {

namespace {

// The menu bar that takes the soft keys and Back: the shown bar of the active window.
MenuBar* ActiveBar() {
    return MenuBar::ShownBarOf(GetActiveWindow());
}

}  // namespace

ShellKeys& ShellKeys::Instance() {
    static ShellKeys keys;
    return keys;
}

bool ShellKeys::Filter(UINT message, UINT key, LPARAM flags) {
    if (message == WM_KEYUP || message == WM_SYSKEYUP)
        return OnRelease(key);
    if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN)
        return false;
    return OnPress(key, (flags & KF_PREVIOUS_STATE) != 0);
}

bool ShellKeys::OnPress(UINT key, bool repeat) {
    MenuTracker& tracker = MenuTracker::Instance();
    if (tracker.IsOpen()) {
        if (!repeat || (key != VK_TSOFT1 && key != VK_TSOFT2 && key != VK_TBACK))
            tracker.OnKeyDown(key);
        m_held[key] = Held{};
        return true;
    }
    if (m_held.count(key) != 0 && repeat) {
        // A key taken on its press stays the shell's until released.
        if (key == VK_TBACK && m_held[key].notify != nullptr)
            return OnBackPress(true);
        return true;
    }
    if (key == VK_TSOFT1 || key == VK_TSOFT2) {
        MenuBar* bar = ActiveBar();
        if (bar == nullptr)
            return false;
        m_held[key] = Held{};
        if (!repeat)
            bar->PressButton(key == VK_TSOFT1 ? 0 : 1, true);
        return true;
    }
    if (key == VK_TBACK)
        return OnBackPress(repeat);
    return false;
}

bool ShellKeys::OnBackPress(bool repeat) {
    MenuBar* bar = ActiveBar();
    if (bar == nullptr) {
        // A release still owed to an owner keeps its record.
        return m_held.count(VK_TBACK) != 0;
    }
    const WORD flags = bar->BackKeyFlags();
    Held held;
    if ((flags & SHMBOF_NOTIFY) != 0) {
        held.notify = bar->Owner();
        PostMessage(held.notify, WM_HOTKEY, 0, MAKELPARAM(0, static_cast<WORD>(VK_TBACK)));
    }
    // The default action waits for the release, so the release cannot reach what comes next.
    held.navigateBack = (flags & SHMBOF_NODEFAULT) == 0 && !repeat;
    if (repeat && m_held.count(VK_TBACK) != 0)
        held.navigateBack = m_held[VK_TBACK].navigateBack;
    m_held[VK_TBACK] = held;
    return true;
}

bool ShellKeys::OnRelease(UINT key) {
    auto found = m_held.find(key);
    if (found == m_held.end())
        return false;
    const Held held = found->second;
    m_held.erase(found);
    if (held.notify != nullptr && IsWindow(held.notify))
        PostMessage(held.notify, WM_HOTKEY, 0, MAKELPARAM(static_cast<WORD>(MOD_KEYUP), static_cast<WORD>(VK_TBACK)));
    if (held.navigateBack)
        SHNavigateBack();
    return true;
}

}  // namespace wce
