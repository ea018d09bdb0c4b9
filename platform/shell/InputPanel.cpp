/*
 * Keeps one on-screen panel above the bottom bar, with a flag for whether it is up and a window
 * made on first use and then only hidden and shown again. Set drives it: it stores the flag,
 * makes, places and shows the window or hides it, then publishes the work area and broadcasts the
 * setting change. The window procedure finds its state through the single instance and clears the
 * stored handle when the window is destroyed.
 */
#include "platform/shell/internal/InputPanel.h"

#include "platform/gdi/Gdi.h"
#include "platform/shell/internal/ShellDrawing.h"
#include "platform/shell/internal/ShellLook.h"
#include "platform/shell/internal/ShellWindows.h"
#include "platform/user/internal/ShellHooks.h"

namespace wce {

namespace {

constexpr WCHAR kClassName[] = u"shell_input_panel";

}  // namespace

InputPanel& InputPanel::Instance() {
    static InputPanel panel;
    return panel;
}

// The result depends on m_up alone and not on whether a window exists, so Set must store the flag
// before it asks for the area.
RECT InputPanel::WorkArea(int screenWidth, int screenHeight) const {
    RECT area{0, shell_look::kBarHeight, screenWidth, screenHeight};
    if (m_up)
        area.bottom -= shell_look::kInputPanelHeight;
    return area;
}

void InputPanel::Set(bool up) {
    if (up == m_up)
        return;
    m_up = up;
    if (up && MakeWindow()) {
        Place(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        // The window is made hidden at the top of the screen, so it is placed before this call
        // shows it. SWP_NOACTIVATE leaves the active window as it was.
        SetWindowPos(m_window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else if (!up && m_window != nullptr) {
        ShowWindow(m_window, SW_HIDE);
    }
    SetShellWorkArea(WorkArea(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    BroadcastSettingChange(SPI_SETSIPINFO);
}

void InputPanel::Place(int screenWidth, int screenHeight) {
    if (m_window == nullptr)
        return;
    // Leaves one bar height free below the panel. With a screen 320 high, a bar of 26 and a panel
    // of 80, top would be 214.
    const int top = screenHeight - shell_look::kBarHeight - shell_look::kInputPanelHeight;
    MoveWindow(m_window, 0, top, screenWidth, shell_look::kInputPanelHeight, TRUE);
}

void InputPanel::Reset() {
    m_up = false;
    if (m_window != nullptr && IsWindow(m_window))
        ShowWindow(m_window, SW_HIDE);
}

bool InputPanel::MakeWindow() {
    // A stored handle is reused only while its window still exists; a stale one leads to a new
    // window.
    if (m_window != nullptr && IsWindow(m_window))
        return true;
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &InputPanel::WindowProc;
    windowClass.lpszClassName = kClassName;
    RegisterClass(&windowClass);  // fails harmlessly when the class is there already
    m_window = CreateWindowEx(WS_EX_TOPMOST, kClassName, u"", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                              shell_look::kInputPanelHeight, nullptr, nullptr, nullptr, nullptr);
    return m_window != nullptr;
}

LRESULT InputPanel::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    InputPanel& panel = Instance();
    // Messages sent during CreateWindowEx arrive before m_window is stored, so they get default
    // handling.
    if (window != panel.m_window)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT:
            panel.Paint();
            return 0;
        case WM_ACTIVATE:
            GiveBackActivation(wParam, lParam, nullptr);
            return 0;
        case WM_DESTROY:
            panel.m_window = nullptr;
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

void InputPanel::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_window, &paint);
    RECT client{};
    GetClientRect(m_window, &client);
    FillSolid(dc, client, shell_look::kInputPanelFace);
    // One pixel along the top, filled after the face so that it stays visible.
    const RECT edge{client.left, client.top, client.right, client.top + 1};
    FillSolid(dc, edge, shell_look::kInputPanelText);
    DrawLabel(dc, u"Type on the keyboard", client, shell_look::kInputPanelText, DT_CENTER);
    EndPaint(m_window, &paint);
}

}  // namespace wce
