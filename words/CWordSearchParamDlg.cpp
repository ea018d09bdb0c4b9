/*
 * Shows one kanji in large type above two option boxes and keeps the choice as flag bits. The
 * caller sets font, kanji and flags before Run; WM_INITDIALOG then loads the boxes from the flags
 * and places the kanji, and WM_PAINT draws it. OnNext alone turns the boxes back into flags, so
 * leaving by any other command keeps the old ones. The static dialog procedure finds its object
 * through s_live.
 */
#include "words/CWordSearchParamDlg.h"

#include "platform/user/controls/ButtonControl.h"
#include "render/CBitmapFont.h"
#include "resources/ResourceIds.h"
#include "resources/WordSearchIds.h"

using namespace wce;

CWordSearchParamDlg* CWordSearchParamDlg::s_live = nullptr;

CWordSearchParamDlg::CWordSearchParamDlg() {
    s_live = this;
}

CWordSearchParamDlg::~CWordSearchParamDlg() {
    OutputDebugString("~CWordSearchParamDlg()\n");
    // Clears the pointer only if it still names this object, so destroying an older one does not
    // cut off a newer one.
    if (s_live == this) {
        s_live = nullptr;
    }
}

// Must come before Run, because OnDialogStart centres the kanji from the box size worked out here.
// A null font gives an empty box, and OnPaint then draws nothing. The font is not owned and must
// outlive its use here.
void CWordSearchParamDlg::SetFont(CBitmapFont* font) {
    m_font = font;
    m_boxWidth = font != nullptr ? 2 * font->GetWidth() : 0;
    m_boxHeight = font != nullptr ? 2 * font->GetHeight() : 0;
}

int CWordSearchParamDlg::Run(HWND owner, HINSTANCE instance) {
    // Messages go to the object run last, even if another was constructed after it.
    s_live = this;
    return RunDialog(owner, instance, IDD_SEARCH_OPTIONS, WSParamDialogProc);
}

RECT CWordSearchParamDlg::KanjiBox() const {
    return RECT{m_boxLeft, m_boxTop, m_boxLeft + m_boxWidth, m_boxTop + m_boxHeight};
}

void CWordSearchParamDlg::OnPaint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_dialog, &paint);
    if (m_font != nullptr) {
        // The font object is borrowed, so its colours and draw mode are remembered here and put
        // back after drawing; otherwise later text in that font would take on this screen's look.
        const COLORREF ink = m_font->GetInkColor();
        const COLORREF paper = m_font->GetPaperColor();
        m_font->SetColors(GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW));
        const int mode = m_font->SetDrawMode(kDrawModeTransparentPaper);
        const char kanji[2] = {static_cast<char>(m_kanji[0]), static_cast<char>(m_kanji[1])};
        m_font->DrawChar(dc, m_boxLeft, m_boxTop, m_boxWidth, m_boxHeight, kanji, FontAlignCenter);
        m_font->SetDrawMode(mode);
        m_font->SetColors(ink, paper);
    }
    EndPaint(m_dialog, &paint);
}

void CWordSearchParamDlg::OnNext() {
    // Built from zero, so the result holds just these two bits: both boxes ticked give 1 | 2 = 3,
    // and any other bit passed to SetFlags is dropped.
    BYTE flags = 0;
    if (IsDlgButtonChecked(m_dialog, IDC_LIMIT_TO_START) == BST_CHECKED) {
        flags |= kLimitToStartFlag;
    }
    if (IsDlgButtonChecked(m_dialog, IDC_OPTIONS_EXACT) == BST_CHECKED) {
        flags |= kExactMatchFlag;
    }
    m_flags = flags;
    EndScreen(IDM_SELECT);
}

void CWordSearchParamDlg::OnEnd(int command) {
    EndScreen(command);
}

void CWordSearchParamDlg::OnDialogStart() {
    HWND limit = GetDlgItem(m_dialog, IDC_LIMIT_TO_START);
    SetFocus(limit);
    CheckDlgButton(m_dialog, IDC_LIMIT_TO_START, (m_flags & kLimitToStartFlag) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_dialog, IDC_OPTIONS_EXACT, (m_flags & kExactMatchFlag) != 0 ? BST_CHECKED : BST_UNCHECKED);
    RECT client{};
    GetClientRect(m_dialog, &client);
    RECT limitPlace{};
    GetWindowRect(limit, &limitPlace);
    // The box's place comes in screen coordinates and is mapped to the dialog, so it can be
    // compared with the client area.
    MapWindowPoints(nullptr, m_dialog, reinterpret_cast<POINT*>(&limitPlace), 2);
    // Centres the kanji across the client area and in the space above the first option box. With a
    // client width of 240, that box at top 100 and a 48 by 48 kanji, left is (240 - 48) / 2 = 96
    // and top is (100 - 48) / 2 = 26.
    m_boxLeft = (client.right - client.left - m_boxWidth) / 2;
    m_boxTop = (limitPlace.top - client.top - m_boxHeight) / 2;
}

void CWordSearchParamDlg::SetKanji(const BYTE kanji[2]) {
    m_kanji[0] = kanji[0];
    m_kanji[1] = kanji[1];
}

void CWordSearchParamDlg::GetFlags(BYTE* flags) const {
    if (flags != nullptr) {
        *flags = m_flags;
    }
}

void CWordSearchParamDlg::GetKanji(BYTE kanji[2]) const {
    kanji[0] = m_kanji[0];
    kanji[1] = m_kanji[1];
}

void CWordSearchParamDlg::ClearFlags() {
    m_flags = 0;
}

// Takes effect in the boxes at the next run, since OnDialogStart is where they are read from the
// flags.
void CWordSearchParamDlg::SetFlags(BYTE flags) {
    m_flags = flags;
}

BOOL CWordSearchParamDlg::OnCommand(WPARAM wParam) {
    const int command = LOWORD(wParam);
    switch (command) {
        case IDM_SELECT:
            OnNext();
            return TRUE;
        case IDCANCEL:
        case IDM_BACK:
        case IDM_NEW_SEARCH:
            OnEnd(command);
            return TRUE;
        default:
            return FALSE;
    }
}

INT_PTR CWordSearchParamDlg::WSParamDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    OutputDebugString("WSParamDialogProc:\t");
    CWordSearchParamDlg* screen = s_live;
    // With no live object the messages are left to the default handling.
    if (screen == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_INITDIALOG:
            if (screen->SetUpScreen(dialog, IDR_OPTIONS_MENUBAR)) {
                screen->OnDialogStart();
            }
            // FALSE keeps the focus that OnDialogStart gave to the first box.
            return FALSE;
        case WM_PAINT:
            screen->OnPaint();
            return TRUE;
        case WM_COMMAND:
            return screen->OnCommand(wParam);
        case WM_HOTKEY:
            // Back leaves the screen when the key comes up, so one press never leaves two.
            if (IsBackKeyRelease(message, lParam)) {
                screen->OnEnd(IDM_BACK);
            }
            // The press is reported as handled too, though only the release ends the screen.
            return IsBackKey(message, lParam) ? TRUE : FALSE;
        default:
            return FALSE;
    }
}
