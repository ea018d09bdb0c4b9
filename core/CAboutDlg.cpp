/*
 * Runs a dialog whose messages reach the object through the static s_live, set by the constructor
 * and cleared by the destructor. WM_INITDIALOG prepares the screen and the icon, and WM_PAINT
 * draws it. OK, cancel, the Back key and deactivation each call EndScreen with their own code.
 */
#include "core/CAboutDlg.h"

#include "core/BlendedBitmap.h"
#include "resources/ResourceIds.h"

using namespace wce;

CAboutDlg* CAboutDlg::s_live = nullptr;

CAboutDlg::CAboutDlg() : m_windowBrush(CreateSolidBrush(GetSysColor(COLOR_WINDOW))) {
    s_live = this;
}

CAboutDlg::~CAboutDlg() {
    OutputDebugString("~CAboutDlg()\n");
    // A newer object may have taken over s_live, and its pointer must stay.
    if (s_live == this) {
        s_live = nullptr;
    }
}

int CAboutDlg::Run(HWND owner, HINSTANCE instance) {
    const int command = RunDialog(owner, instance, IDD_ABOUT, AboutDlgProc);
    m_icon.reset();
    return command;
}

BOOL CAboutDlg::OnInitDialog(HWND dialog) {
    if (!SetUpScreen(dialog, IDR_OK_MENUBAR)) {
        return TRUE;
    }
    // Hidden, the control still has a rectangle, which OnPaint uses to place the icon.
    ShowWindow(GetDlgItem(dialog, IDC_ABOUT_ICON), SW_HIDE);
    m_icon.reset(LoadBlendedBitmap(m_instance, IDB_ABOUT_ICON));
    return TRUE;
}

void CAboutDlg::OnPaint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_dialog, &paint);
    BITMAP info{};
    if (m_icon && GetObject(m_icon.get(), sizeof info, &info) != 0) {
        RECT place{};
        GetWindowRect(GetDlgItem(m_dialog, IDC_ABOUT_ICON), &place);
        // GetWindowRect gives screen coordinates. The RECT is converted as two points, hence the
        // count of 2.
        MapWindowPoints(nullptr, m_dialog, reinterpret_cast<POINT*>(&place), 2);
        UniqueDC source(CreateCompatibleDC(dc));
        if (source) {
            HGDIOBJ previous = SelectObject(source.get(), static_cast<HGDIOBJ>(m_icon.get()));
            BitBlt(dc, place.left, place.top, info.bmWidth, info.bmHeight, source.get(), 0, 0, SRCCOPY);
            SelectObject(source.get(), previous);
        }
    }
    EndPaint(m_dialog, &paint);
}

BOOL CAboutDlg::OnCommand(WPARAM wParam) {
    const int command = LOWORD(wParam);
    if (command == IDOK || command == IDCANCEL) {
        EndScreen(command);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CAboutDlg::AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    OutputDebugString("AboutDlgProc:\t");
    CAboutDlg* about = s_live;
    if (about == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_INITDIALOG:
            return about->OnInitDialog(dialog);
        case WM_PAINT:
            about->OnPaint();
            return TRUE;
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
            // The text background has to match the brush, or the text would stand on boxes of
            // another colour. The brush stays owned by the object.
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<INT_PTR>(about->m_windowBrush.get());
        case WM_COMMAND:
            return about->OnCommand(wParam);
        case WM_HOTKEY:
            if (IsBackKeyRelease(message, lParam)) {
                about->EndScreen(IDM_BACK);
            }
            return IsBackKey(message, lParam) ? TRUE : FALSE;
        case WM_ACTIVATE:
            // Closing the dialog deactivates it too. The IsEnding check keeps that from replacing
            // an earlier code, such as 1 for OK, with IDM_APP_SWITCHED.
            if (LOWORD(wParam) == WA_INACTIVE && !about->IsEnding()) {
                about->EndScreen(IDM_APP_SWITCHED);
            }
            return FALSE;
        default:
            return FALSE;
    }
}

void RunAbout(HWND owner) {
    CAboutDlg about;
    about.Run(owner, GetModuleHandle(nullptr));
}
