/*
 * Shows a text in a modal dialog and returns the command that ended it. Run publishes the object
 * in s_live before the dialog exists; WM_INITDIALOG finds it through lParam and later messages
 * find it through s_live. OnInitDialog sets up the screen, fills the field and gives the dialog
 * itself the focus, so that key releases reach OnKeyUp. Answers, the Back key and loss of
 * activation end the box through EndScreen.
 */
#include "core/CMessageBoxDlg.h"

#include "core/MessageBox.h"
#include "resources/ResourceIds.h"

using namespace wce;

namespace {

constexpr int kFieldLeft = 2;

}  // namespace

CMessageBoxDlg* CMessageBoxDlg::s_live = nullptr;

CMessageBoxDlg::CMessageBoxDlg(const WCHAR* text, const WCHAR* caption, UINT kind)
    : m_text(text != nullptr ? text : u""), m_caption(caption != nullptr ? caption : u""), m_kind(kind) {}

CMessageBoxDlg::~CMessageBoxDlg() {
    OutputDebugString("~CMessageBoxDlg()\n");
    // After a nested Run, s_live may already name the outer box, which must stay registered.
    if (s_live == this) {
        s_live = nullptr;
    }
}

int CMessageBoxDlg::Run(HWND owner, HINSTANCE instance) {
    // Boxes nest (a failure inside a question); the outer one is live again afterwards.
    CMessageBoxDlg* outer = s_live;
    // Set before the dialog opens, so the outer box's WM_ACTIVATE no longer matches s_live and
    // does not cancel it.
    s_live = this;
    const int answer = RunDialog(owner, instance, IDD_MESSAGE_BOX, MessageBoxProc);
    s_live = outer;
    return answer;
}

HWND CMessageBoxDlg::Field() const {
    return GetDlgItem(m_dialog, IDC_MESSAGE_TEXT);
}

BOOL CMessageBoxDlg::OnInitDialog(HWND dialog) {
    // On failure SetUpScreen has already ended the dialog, so nothing more is filled in.
    if (!SetUpScreen(dialog, m_kind == MB_YESNO ? IDR_YES_NO_MENUBAR : IDR_OK_MENUBAR)) {
        return TRUE;
    }
    SetWindowText(dialog, m_caption.c_str());
    SetDlgItemText(dialog, IDC_MESSAGE_TEXT, m_text.c_str());
    LayOut();
    FitScrollBar();
    // The keys page the text from the dialog itself, not from the field.
    SetFocus(dialog);
    // FALSE tells the dialog manager to leave the focus where it was just set.
    return FALSE;
}

void CMessageBoxDlg::FitScrollBar() {
    HWND field = Field();
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(field, SB_VERT, &info);
    const LONG style = GetWindowLong(field, GWL_STYLE);
    // The range is inclusive: 0 to 9 with a page of 10 fits (9 < 10), while 0 to 10 does not and
    // keeps its bar.
    if (info.nMax < info.nMin + static_cast<int>(info.nPage) && (style & WS_VSCROLL) != 0) {
        SetWindowLong(field, GWL_STYLE, style & ~static_cast<LONG>(WS_VSCROLL));
        // A style change alone does not redo the frame; SWP_FRAMECHANGED makes the field
        // recalculate it without the bar.
        SetWindowPos(field, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
}

void CMessageBoxDlg::LayOut() {
    RECT client{};
    GetClientRect(m_dialog, &client);
    MoveWindow(Field(), kFieldLeft, 0, client.right - kFieldLeft, client.bottom, TRUE);
}

bool CMessageBoxDlg::OnKeyUp(WPARAM key) {
    if (key != VK_UP && key != VK_DOWN) {
        return false;
    }
    HWND field = Field();
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(field, SB_VERT, &info);
    // The highest position that still shows a full page: a range of 0 to 29 with a page of 10
    // gives 20, where Down stops paging.
    const int lastTop = info.nMax - static_cast<int>(info.nPage) + 1;
    if (key == VK_UP && info.nPos > info.nMin) {
        SendMessage(field, WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0), 0);
    } else if (key == VK_DOWN && info.nPos < lastTop) {
        SendMessage(field, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    }
    SetFocus(m_dialog);
    return true;
}

BOOL CMessageBoxDlg::OnCommand(WPARAM wParam) {
    const int command = LOWORD(wParam);
    switch (command) {
        case IDOK:
        case IDCANCEL:
        case IDRETRY:
        case IDYES:
        case IDNO:
            EndScreen(command);
            return TRUE;
        default:
            return FALSE;
    }
}

INT_PTR CMessageBoxDlg::MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    OutputDebugString("MessageBoxProc:\t");
    if (message == WM_INITDIALOG) {
        return reinterpret_cast<CMessageBoxDlg*>(lParam)->OnInitDialog(dialog);
    }
    CMessageBoxDlg* box = s_live;
    // Messages for another box's dialog, or arriving before SetUpScreen has stored m_dialog, get
    // default handling.
    if (box == nullptr || box->m_dialog != dialog) {
        return FALSE;
    }
    switch (message) {
        case WM_SIZE:
        case WM_WINDOWPOSCHANGED:
            box->LayOut();
            return FALSE;
        case WM_KEYUP:
            return box->OnKeyUp(wParam) ? TRUE : FALSE;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            // For the colour messages a dialog procedure returns the brush itself as its result.
            return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
        }
        case WM_COMMAND:
            return box->OnCommand(wParam);
        case WM_HOTKEY:
            // The box closes on the release, but the press is reported as handled too.
            if (IsBackKeyRelease(message, lParam)) {
                box->EndScreen(IDM_BACK);
            }
            return IsBackKey(message, lParam) ? TRUE : FALSE;
        case WM_ACTIVATE:
            // Ending the dialog deactivates it as well; without the IsEnding test, IDCANCEL could
            // replace the chosen answer.
            if (LOWORD(wParam) == WA_INACTIVE && !box->IsEnding()) {
                box->EndScreen(IDCANCEL);
            }
            return FALSE;
        default:
            return FALSE;
    }
}
