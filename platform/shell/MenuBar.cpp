/*
 * Draws and runs the bar of soft keys at the bottom of the screen, each button being an item of a
 * menu that the bar owns. A static list owns the bar objects, and the window procedure looks up
 * the object by window handle for each message. Pen input and enable requests change the pressed
 * state or the menu, and painting reads both back. A button with a popup is handed to the menu
 * tracker, while a plain one posts its command to the owner window. Destroying the window is what
 * removes the bar from the list and frees its menu.
 */
#include "platform/shell/internal/MenuBar.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/shell/Shell.h"
#include "platform/shell/internal/MenuTracker.h"
#include "platform/shell/internal/ShellDrawing.h"
#include "platform/shell/internal/ShellLook.h"
#include "platform/shell/internal/ShellWindows.h"

namespace wce {

namespace {

constexpr WCHAR kClassName[] = u"menu_worker";

// Every live bar, in creation order; a bar leaves the list when its window is destroyed.
std::vector<std::unique_ptr<MenuBar>>& Bars() {
    // The list owns the bars, so the raw pointers given out by the lookups hold only until the
    // bar's window is destroyed.
    static std::vector<std::unique_ptr<MenuBar>> bars;
    return bars;
}

}  // namespace

void MenuBar::RegisterWindowClass() {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &MenuBar::WindowProc;
    windowClass.lpszClassName = kClassName;
    RegisterClass(&windowClass);  // fails harmlessly when the class is there already
}

// Takes over the menu from the start: it is freed with the bar, whether creation fails here or the
// window is destroyed later. Returns null on failure.
HWND MenuBar::Create(HWND owner, HMENU menu, std::vector<UINT> commands, bool hidden) {
    RegisterWindowClass();
    std::unique_ptr<MenuBar> bar(new MenuBar(owner, menu, std::move(commands)));
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    HWND window = CreateWindowEx(WS_EX_TOPMOST, kClassName, u"", WS_POPUP, 0, height - shell_look::kBarHeight, width,
                                 shell_look::kBarHeight, owner, nullptr, nullptr, nullptr);
    if (window == nullptr)
        return nullptr;  // the bar's destructor frees the menu
    bar->m_window = window;
    // Until this line From does not find the bar, so messages sent while the window is being
    // created go to DefWindowProc.
    Bars().push_back(std::move(bar));
    if (!hidden)
        ShowWindow(window, SW_SHOWNA);
    return window;
}

MenuBar::MenuBar(HWND owner, HMENU menu, std::vector<UINT> commands)
    : m_owner(owner), m_menu(menu), m_commands(std::move(commands)) {}

MenuBar::~MenuBar() {
    // DestroyMenu also frees the submenus, so no popup may still be using one of them when a bar
    // goes.
    DestroyMenu(m_menu);
}

MenuBar* MenuBar::From(HWND window) {
    if (window == nullptr)
        return nullptr;
    for (auto& bar : Bars()) {
        if (bar->m_window == window)
            return bar.get();
    }
    return nullptr;
}

std::vector<MenuBar*> MenuBar::BarsOf(HWND owner) {
    std::vector<MenuBar*> found;
    for (auto& bar : Bars()) {
        // A null owner matches no bar, not even the bars that were created without an owner.
        if (owner != nullptr && bar->m_owner == owner)
            found.push_back(bar.get());
    }
    return found;
}

// When several bars of the owner are visible, the one created last wins, because the loop keeps
// overwriting the result in creation order.
MenuBar* MenuBar::ShownBarOf(HWND owner) {
    MenuBar* shown = nullptr;
    for (MenuBar* bar : BarsOf(owner)) {
        if (bar->IsShown())
            shown = bar;
    }
    return shown;
}

std::vector<MenuBar*> MenuBar::All() {
    std::vector<MenuBar*> all;
    for (auto& bar : Bars())
        all.push_back(bar.get());
    return all;
}

void MenuBar::DestroyOrphans() {
    // Bars whose window went without a WM_DESTROY (the window layer started afresh) just go.
    auto& bars = Bars();
    bars.erase(std::remove_if(bars.begin(), bars.end(), [](const auto& bar) { return !IsWindow(bar->m_window); }),
               bars.end());
    // Handles are gathered first because DestroyWindow sends WM_DESTROY, whose handler erases from
    // Bars() and would upset a loop still running over it. A bar with a null owner counts as an
    // orphan too.
    std::vector<HWND> orphans;
    for (auto& bar : Bars()) {
        if (!IsWindow(bar->m_owner))
            orphans.push_back(bar->m_window);
    }
    for (HWND window : orphans)
        DestroyWindow(window);
}

bool MenuBar::IsShown() const {
    return IsWindowVisible(m_window) != FALSE;
}

int MenuBar::ButtonCount() const {
    // GetMenuItemCount gives -1 on failure, which becomes an empty bar here.
    return std::max(0, GetMenuItemCount(m_menu));
}

// Button 0 gets the left half and other indexes get the right half; the index is not checked. An
// odd pixel goes to the right: a width of 241 splits into 0 to 120 and 120 to 241.
RECT MenuBar::ButtonRect(int button) const {
    RECT client{};
    GetClientRect(m_window, &client);
    const int half = client.right / 2;
    if (button == 0)
        return RECT{0, 0, half, client.bottom};
    return RECT{half, 0, client.right, client.bottom};
}

std::u16string MenuBar::ButtonText(int button) const {
    // The first call, with no buffer, only asks for the length. The second is given length + 1
    // because it also writes the terminating null, which lands on the string's own terminator.
    const int length = GetMenuString(m_menu, static_cast<UINT>(button), nullptr, 0, MF_BYPOSITION);
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    if (length > 0)
        GetMenuString(m_menu, static_cast<UINT>(button), text.data(), length + 1, MF_BYPOSITION);
    return text;
}

UINT MenuBar::ButtonCommand(int button) const {
    if (button < 0 || static_cast<std::size_t>(button) >= m_commands.size())
        return 0;
    return m_commands[static_cast<std::size_t>(button)];
}

bool MenuBar::IsButtonEnabled(int button) const {
    // GetMenuState returns 0xFFFFFFFF for an item that does not exist, so a bad index counts as
    // disabled.
    const UINT state = GetMenuState(m_menu, static_cast<UINT>(button), MF_BYPOSITION);
    return state != 0xFFFFFFFF && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

HMENU MenuBar::ButtonPopup(int button) const {
    return GetSubMenu(m_menu, button);
}

// The right edge is exclusive, so the middle pixel belongs to the right button alone. On a bar
// with a single button the right half gives -1.
int MenuBar::ButtonAt(int x) const {
    for (int button = 0; button < ButtonCount(); ++button) {
        const RECT rect = ButtonRect(button);
        if (x >= rect.left && x < rect.right)
            return button;
    }
    return -1;
}

int MenuBar::ButtonOfCommand(UINT command) const {
    // ButtonCommand returns 0 when a button has no command, so searching for 0 would otherwise hit
    // such a button.
    if (command == 0)
        return -1;
    for (int button = 0; button < ButtonCount(); ++button) {
        if (ButtonCommand(button) == command)
            return button;
    }
    return -1;
}

// Shared end of a pen tap and a key press. Missing or disabled buttons are ignored, and pressing
// the button whose popup is already open closes it again.
void MenuBar::PressButton(int button, bool byKey) {
    if (button < 0 || button >= ButtonCount() || !IsButtonEnabled(button))
        return;
    MenuTracker& tracker = MenuTracker::Instance();
    if (ButtonPopup(button) != nullptr) {
        if (tracker.IsOpenFor(m_window, button))
            tracker.Close();
        else
            tracker.Open(*this, button, byKey);
        return;
    }
    // Posted, so that a screen the command opens runs after the key or tap is done with.
    PostMessage(m_owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ButtonCommand(button)), 0), 0);
}

void MenuBar::Redraw() {
    InvalidateRect(m_window, nullptr, FALSE);
}

void MenuBar::Place(int screenWidth, int screenHeight) {
    MoveWindow(m_window, 0, screenHeight - shell_look::kBarHeight, screenWidth, shell_look::kBarHeight, TRUE);
}

LRESULT MenuBar::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MenuBar* bar = From(window);
    if (bar == nullptr)
        return DefWindowProc(window, message, wParam, lParam);
    if (message == WM_DESTROY) {
        MenuTracker& tracker = MenuTracker::Instance();
        // The -1 stands for whichever button is open. The popup has to close before the erase
        // below, since that frees the menu the popup is reading from.
        if (tracker.IsOpenFor(window, -1))
            tracker.Close();
        auto& bars = Bars();
        // This deletes the bar object, so bar must not be used after it; the return below works
        // from the window handle only.
        bars.erase(std::remove_if(bars.begin(), bars.end(), [&](const auto& entry) { return entry.get() == bar; }),
                   bars.end());
        return DefWindowProc(window, message, wParam, lParam);
    }
    return bar->OnMessage(message, wParam, lParam);
}

LRESULT MenuBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_LBUTTONDOWN:
            OnPenDown(GET_X_LPARAM(lParam));
            return 0;
        case WM_MOUSEMOVE:
            OnPenMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_LBUTTONUP:
            OnPenUp(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_CAPTURECHANGED:
            // Another window taking the capture cancels the press without a command. A normal
            // release has already set m_pressed to -1, so nothing happens here then.
            if (m_pressed >= 0) {
                m_pressed = -1;
                Redraw();
            }
            return 0;
        case WM_ACTIVATE:
            GiveBackActivation(wParam, lParam, m_owner);
            return 0;
        case TB_ENABLEBUTTON:
            return OnEnableButton(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)) != 0);
        case TB_ISBUTTONENABLED: {
            const int button = ButtonOfCommand(static_cast<UINT>(wParam));
            return button >= 0 && IsButtonEnabled(button) ? TRUE : FALSE;
        }
        case SHCMBM_GETSUBMENU:
            return OnGetSubMenu(lParam);
        case SHCMBM_GETMENU:
            // The handle is only lent: the bar goes on owning the menu and destroys it with
            // itself.
            return reinterpret_cast<LRESULT>(m_menu);
        case SHCMBM_OVERRIDEKEY:
            return OnOverrideKey(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)),
                                 HIWORD(static_cast<std::uintptr_t>(lParam)));
        default:
            return DefWindowProc(m_window, message, wParam, lParam);
    }
}

LRESULT MenuBar::OnEnableButton(UINT command, bool enable) {
    const int button = ButtonOfCommand(command);
    if (button < 0)
        return FALSE;
    // The enabled state lives in the menu item itself, where IsButtonEnabled reads it back for
    // drawing and for presses.
    EnableMenuItem(m_menu, static_cast<UINT>(button), MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
    MenuTracker& tracker = MenuTracker::Instance();
    // A popup must not stay open under a button that has just been disabled.
    if (!enable && tracker.IsOpenFor(m_window, button))
        tracker.Close();
    Redraw();
    return TRUE;
}

// The argument is tried as a command first and as a button index second. With buttons whose
// commands are 1 and 500, the value 1 finds the first button by command, not the second by index.
LRESULT MenuBar::OnGetSubMenu(LPARAM buttonOrCommand) const {
    int button = ButtonOfCommand(static_cast<UINT>(buttonOrCommand));
    if (button < 0 && buttonOrCommand >= 0 && buttonOrCommand < ButtonCount())
        button = static_cast<int>(buttonOrCommand);
    return button >= 0 ? reinterpret_cast<LRESULT>(ButtonPopup(button)) : 0;
}

LRESULT MenuBar::OnOverrideKey(UINT key, WORD mask, WORD flags) {
    if (key != VK_TBACK)
        return FALSE;
    const WORD known = SHMBOF_NODEFAULT | SHMBOF_NOTIFY;
    // Only bits set in mask change; the others keep their value. If NODEFAULT is set and a call
    // passes NOTIFY in both mask and flags, both end up set; passing both in mask with flags 0
    // clears both.
    m_backKeyFlags = static_cast<WORD>((m_backKeyFlags & ~(mask & known)) | (flags & mask & known));
    return TRUE;
}

void MenuBar::OnPaint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_window, &paint);
    RECT client{};
    GetClientRect(m_window, &client);
    FillVerticalGradient(dc, client, shell_look::kMenuBarTop, shell_look::kMenuBarBottom);
    for (int button = 0; button < ButtonCount(); ++button)
        DrawButton(dc, button);
    // The line marks the border between two halves, so a single button gets none.
    if (ButtonCount() == 2) {
        const RECT divider{client.right / 2, 4, client.right / 2 + 1, client.bottom - 4};
        FillSolid(dc, divider, shell_look::kMenuBarDivider);
    }
    EndPaint(m_window, &paint);
}

void MenuBar::DrawButton(HDC dc, int button) const {
    const RECT rect = ButtonRect(button);
    // A button looks pressed while the pen holds it, or for as long as its popup is open. The
    // tracker therefore redraws the bar when it opens or closes.
    const bool down = (button == m_pressed && m_pressedInside) || MenuTracker::Instance().IsOpenFor(m_window, button);
    if (down)
        FillSolid(dc, rect, shell_look::kMenuBarPressed);
    const COLORREF color = IsButtonEnabled(button) ? shell_look::kMenuBarText : shell_look::kMenuBarGrayText;
    DrawLabel(dc, ButtonText(button).c_str(), rect, color, DT_CENTER);
}

void MenuBar::OnPenDown(int x) {
    const int button = ButtonAt(x);
    if (button < 0 || !IsButtonEnabled(button))
        return;
    // Popups open as soon as the pen goes down. Command buttons wait for the pen to lift, so
    // sliding off before that cancels them.
    if (ButtonPopup(button) != nullptr) {
        PressButton(button, false);
        return;
    }
    m_pressed = button;
    m_pressedInside = true;
    // With the capture, moves and the release still arrive after the pen has left the bar.
    SetCapture(m_window);
    Redraw();
}

void MenuBar::OnPenMove(int x, int y) {
    if (m_pressed < 0)
        return;
    // Captured positions can lie outside the window, even at negative coordinates, so y is checked
    // as well as x.
    const bool inside = ButtonAt(x) == m_pressed && y >= 0 && y < shell_look::kBarHeight;
    if (inside != m_pressedInside) {
        m_pressedInside = inside;
        Redraw();
    }
}

void MenuBar::OnPenUp(int x, int y) {
    if (m_pressed < 0)
        return;
    // Brings m_pressedInside up to date with the release position, which may differ from the last
    // move.
    OnPenMove(x, y);
    const int button = m_pressed;
    const bool inside = m_pressedInside;
    // Cleared before ReleaseCapture, because that sends WM_CAPTURECHANGED and its handler would
    // take a button still held for a cancelled press.
    m_pressed = -1;
    m_pressedInside = false;
    if (GetCapture() == m_window)
        ReleaseCapture();
    Redraw();
    if (inside)
        PressButton(button, false);
}

}  // namespace wce
