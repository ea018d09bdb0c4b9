/*
 * Keeps one top-most strip across the top of the screen that shows the active window's title, or a
 * fixed text when there is none. ShowActive stores the window with a copy of its title and
 * invalidates the strip; the WM_PAINT that follows draws from that copy. The window procedure is
 * static and reaches this state through the single instance, so it handles messages only for the
 * window recorded in m_window. Activation that lands on the strip is handed on to a program
 * window.
 */
#include "platform/shell/internal/NavigationBar.h"

#include "platform/gdi/Gdi.h"
#include "platform/shell/internal/ShellDrawing.h"
#include "platform/shell/internal/ShellLook.h"
#include "platform/shell/internal/ShellWindows.h"

namespace wce {

namespace {

constexpr WCHAR kClassName[] = u"shell_navigation_bar";
constexpr int kMarkLeft = 5;
constexpr int kMarkSize = 14;
// 5 + 14 + 6 = 25, which leaves a gap of 6 pixels between the mark and the title.
constexpr int kTextLeft = kMarkLeft + kMarkSize + 6;

std::u16string TitleOf(HWND window) {
    const int length = GetWindowTextLength(window);
    if (length <= 0)
        return {};
    // GetWindowText also writes a terminating null, so the buffer has one unit more than the
    // title: 6 for a title of 5. The resize below cuts it to the units really copied, which drops
    // the null and gives an empty string on failure.
    std::u16string title(static_cast<std::size_t>(length) + 1, u'\0');
    const int copied = GetWindowText(window, title.data(), length + 1);
    title.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return title;
}

}  // namespace

NavigationBar& NavigationBar::Instance() {
    static NavigationBar bar;
    return bar;
}

bool NavigationBar::Create() {
    // A repeated call keeps a live strip; a handle whose window is gone leads to a new one.
    if (m_window != nullptr && IsWindow(m_window))
        return true;
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &NavigationBar::WindowProc;
    windowClass.lpszClassName = kClassName;
    RegisterClass(&windowClass);  // fails harmlessly when the class is there already
    m_active = nullptr;
    m_title.clear();
    // m_window gets its value only after this call returns, so messages sent during creation fail
    // the window check in WindowProc and take the default handling.
    m_window = CreateWindowEx(WS_EX_TOPMOST, kClassName, u"", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                              shell_look::kBarHeight, nullptr, nullptr, nullptr, nullptr);
    if (m_window == nullptr)
        return false;
    // Shown without activation, so that the program in front stays active.
    SetWindowPos(m_window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return true;
}

void NavigationBar::ShowActive(HWND active) {
    m_active = active;
    // The title is copied now, so a later change of the window's text appears only after another
    // ShowActive.
    m_title = active != nullptr ? TitleOf(active) : std::u16string();
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, FALSE);
}

void NavigationBar::Place(int screenWidth) {
    if (m_window != nullptr)
        MoveWindow(m_window, 0, 0, screenWidth, shell_look::kBarHeight, TRUE);
}

std::u16string NavigationBar::Text() const {
    return m_active != nullptr ? m_title : kNoProgramText;
}

LRESULT NavigationBar::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    NavigationBar& bar = Instance();
    if (window != bar.m_window)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT:
            bar.Paint();
            return 0;
        case WM_ACTIVATE:
            GiveBackActivation(wParam, lParam, nullptr);
            return 0;
        case WM_DESTROY:
            // With the handle cleared, ShowActive and Place leave the window alone and Create can
            // make a new one.
            bar.m_window = nullptr;
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

void NavigationBar::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_window, &paint);
    RECT client{};
    GetClientRect(m_window, &client);
    FillVerticalGradient(dc, client, shell_look::kNavigationTop, shell_look::kNavigationBottom);
    // Our start mark: a small diamond, the shell's own sign.
    const int middle = client.bottom / 2;
    // With the mark at 5 and a size of 14, the corners lie at x = 12, 19, 12 and 5, and reach 7
    // pixels above and below the middle.
    const POINT diamond[4] = {{kMarkLeft + kMarkSize / 2, middle - kMarkSize / 2},
                              {kMarkLeft + kMarkSize, middle},
                              {kMarkLeft + kMarkSize / 2, middle + kMarkSize / 2},
                              {kMarkLeft, middle}};
    UniqueBrush brush(CreateSolidBrush(shell_look::kNavigationMark));
    // Restoring this state takes the brush out of the context before UniqueBrush deletes it; a
    // brush must not be deleted while it is selected.
    const int savedLevel = SaveDC(dc);
    SelectObject(dc, brush.get());
    SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, diamond, 4);
    RestoreDC(dc, savedLevel);
    RECT text = client;
    text.left = kTextLeft;
    text.right -= 4;
    DrawLabel(dc, Text().c_str(), text, shell_look::kNavigationText, DT_LEFT);
    EndPaint(m_window, &paint);
}

}  // namespace wce
