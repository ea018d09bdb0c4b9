/*
 * Shows a stored text in a dialog and returns the command that closed it. The dialog procedure is
 * static and finds its object through s_live, which Run sets before the dialog starts.
 * WM_INITDIALOG builds the viewer from the stored text, font and logo, and WM_DESTROY discards it,
 * so the setters here do not change a viewer already on screen. Menu commands and the back key
 * both end in EndScreen.
 */
#include "render/CJpnTextDlg.h"

#include <vector>

#include "render/CEUCWndScrollable.h"
#include "resources/ResourceIds.h"

using namespace wce;

namespace {

constexpr const WCHAR* kViewerClass = u"EUCWNDSCROLLABLE";
// The viewer leaves two pixels of the dialog free at the bottom.
constexpr int kViewerBottomGap = 2;
constexpr WPARAM kWorkAreaChangeBits = 0x2F;

}  // namespace

CJpnTextDlg* CJpnTextDlg::s_live = nullptr;

CJpnTextDlg::CJpnTextDlg(CBitmapFont* font)
    : m_font(font), m_logo(LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDB_WAVES))) {
    s_live = this;
}

CJpnTextDlg::~CJpnTextDlg() {
    OutputDebugString("~CJpnTextDlg()\n");
    // The viewer holds the logo's handle without owning it. Members are destroyed in reverse
    // order, which would delete m_logo first, so the viewer is discarded here.
    m_viewer.reset();
    // Another object may have become the live one since; its pointer must stay.
    if (s_live == this) {
        s_live = nullptr;
    }
}

const char* CJpnTextDlg::GetText() const {
    return m_text.c_str();
}

// Null becomes an empty text, because a std::string cannot be assigned a null pointer.
void CJpnTextDlg::SetText(const char* text) {
    m_text = text != nullptr ? text : "";
}

void CJpnTextDlg::SetTextFromWide(const WCHAR* text) {
    if (text == nullptr) {
        m_text.clear();
        return;
    }
    // With length -1 the count includes the terminating zero, so "ab" needs 3 bytes. A failed
    // conversion reports 0 and leaves the one-byte buffer, hence an empty text.
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::vector<char> narrow(static_cast<std::size_t>(bytes > 0 ? bytes : 1), '\0');
    if (bytes > 0) {
        WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), bytes, nullptr, nullptr);
    }
    m_text = narrow.data();
}

void CJpnTextDlg::SetWord(const char* word) {
    m_word = word != nullptr ? word : "";
}

void CJpnTextDlg::SetFont(CBitmapFont* font) {
    m_font = font;
}

const char* CJpnTextDlg::GetWord() const {
    return m_word.c_str();
}

int CJpnTextDlg::Run(HWND owner, HINSTANCE instance, UINT menuBarId) {
    m_menuBarId = menuBarId;
    // Set again because another object may have been constructed since this one.
    s_live = this;
    return RunDialog(owner, instance, IDD_TEXT_SCREEN, JpnTextDlgProc);
}

int CJpnTextDlg::Run(HWND owner, HINSTANCE instance) {
    return Run(owner, instance, IDR_NO_MATCHES_MENUBAR);
}

void CJpnTextDlg::OnNewSearch(int command) {
    EndScreen(command);
}

void CJpnTextDlg::OnEndCommand(int command) {
    EndScreen(command);
}

void CJpnTextDlg::OnPaint() {
    PAINTSTRUCT paint{};
    // BeginPaint marks the window as painted; without it the system would keep sending WM_PAINT.
    BeginPaint(m_dialog, &paint);
    EndPaint(m_dialog, &paint);
}

BOOL CJpnTextDlg::OnDestroy() {
    m_viewer.reset();
    return TRUE;
}

BOOL CJpnTextDlg::OnInitDialog(HWND dialog) {
    if (!SetUpScreen(dialog, m_menuBarId)) {
        return TRUE;
    }
    MakeViewer();
    // FALSE tells the dialog manager to leave the focus alone, since MakeViewer has given it to
    // the viewer.
    return FALSE;
}

void CJpnTextDlg::MakeViewer() {
    if (m_busy) {
        return;
    }
    m_busy = true;
    m_viewer.reset();
    RECT client{};
    GetClientRect(m_dialog, &client);
    // Kept in a local until Create succeeds, so after a failure m_viewer is null, which
    // OnSettingChange and OnFocus check for.
    auto viewer = std::make_unique<CEUCWndScrollable>();
    if (viewer->Create(0, 0, client.right, client.bottom - kViewerBottomGap, m_dialog, m_instance, m_font,
                       kViewerClass)) {
        viewer->SetText(m_text.c_str());
        if (m_logo) {
            viewer->SetBitmap(m_logo.get());
        }
        // m_viewer is still empty at this point, so an OnFocus arriving during the call does not
        // set the focus a second time.
        SetFocus(viewer->GetHandle());
        m_viewer = std::move(viewer);
    }
    m_busy = false;
}

void CJpnTextDlg::OnSettingChange(WPARAM code) {
    if ((code & kWorkAreaChangeBits) == 0 || m_viewer == nullptr) {
        return;
    }
    RECT client{};
    GetClientRect(m_dialog, &client);
    m_viewer->Move(0, 0, client.right, client.bottom - kViewerBottomGap);
}

// Passes the dialog's focus on so that the Up and Down keys reach the viewer.
void CJpnTextDlg::OnFocus() {
    if (m_viewer != nullptr) {
        SetFocus(m_viewer->GetHandle());
    }
}

BOOL CJpnTextDlg::OnCommand(WPARAM wParam) {
    const int command = LOWORD(wParam);
    switch (command) {
        case IDM_SEARCH:
            OnNewSearch(command);
            return TRUE;
        case IDCANCEL:
        case IDM_BACK:
        case IDM_DEVICE:
        case IDM_STORAGE_CARD:
        case IDM_ANALYZE_KANJI:
            OnEndCommand(command);
            return TRUE;
        default:
            return FALSE;
    }
}

INT_PTR CJpnTextDlg::JpnTextDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    OutputDebugString("JpnTextDlgProc:\t");
    CJpnTextDlg* screen = s_live;
    if (screen == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_INITDIALOG:
            return screen->OnInitDialog(dialog);
        case WM_PAINT:
            screen->OnPaint();
            return TRUE;
        case WM_DESTROY:
            return screen->OnDestroy();
        case WM_SETTINGCHANGE:
            screen->OnSettingChange(wParam);
            return FALSE;
        case WM_SETFOCUS:
            screen->OnFocus();
            return TRUE;
        case WM_COMMAND:
            return screen->OnCommand(wParam);
        case WM_HOTKEY:
            // The screen ends on the key's release, while other back key messages are still
            // reported as handled.
            if (IsBackKeyRelease(message, lParam)) {
                screen->OnEndCommand(IDM_BACK);
            }
            return IsBackKey(message, lParam) ? TRUE : FALSE;
        default:
            return FALSE;
    }
}
