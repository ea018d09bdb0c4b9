/*
 * Runs one modal term screen on behalf of a derived class, which supplies the dialog procedure and
 * the storage for the term. RunWithCaption opens the dialog, and the derived procedure passes its
 * messages to HandleMessage, which fills the field on WM_INITDIALOG and afterwards routes
 * commands, sizing, colours and the Back key. Only OnNext writes the field and the box back to the
 * object, so every other exit leaves the last accepted term and box state as they were. The tile
 * brush, its bitmap and the caption belong to a single run.
 */
#include "words/CTermScreen.h"

#include "core/BlendedBitmap.h"
#include "core/EnableMenuBarButton.h"
#include "core/TiledBackground.h"
#include "platform/user/controls/ButtonControl.h"
#include "platform/user/controls/EditControl.h"
#include "platform/user/controls/StaticControl.h"
#include "resources/ResourceIds.h"
#include "resources/WordSearchIds.h"

using namespace wce;

CTermScreen::CTermScreen(UINT templateId, DLGPROC procedure, int fieldId, UINT tileBitmapId)
    : m_templateId(templateId), m_procedure(procedure), m_fieldId(fieldId), m_tileBitmapId(tileBitmapId) {}

CTermScreen::~CTermScreen() {
    OutputDebugString("~CTermScreen()\n");
}

// The caption is kept as a bare pointer, so the caller's text must stay valid until the run ends.
// The brush goes before the bitmap it was made from, and both go only after the dialog has stopped
// painting with them.
int CTermScreen::RunWithCaption(HWND owner, HINSTANCE instance, const WCHAR* caption) {
    m_caption = caption;
    const int command = RunDialog(owner, instance, m_templateId, m_procedure);
    m_caption = nullptr;
    m_tileBrush.reset();
    m_tileBitmap.reset();
    return command;
}

int CTermScreen::Run(HWND owner, HINSTANCE instance) {
    return RunWithCaption(owner, instance, nullptr);
}

HWND CTermScreen::Field() const {
    return GetDlgItem(m_dialog, m_fieldId);
}

bool CTermScreen::FieldIsEmpty() const {
    return GetWindowTextLength(Field()) == 0;
}

// Needs the menu bar in place, so OnInitDialog calls it after SetUpScreen and after the stored
// term is in the field.
void CTermScreen::SetUpButtons() {
    EnableMenuBarButton(m_dialog, IDM_SELECT, !FieldIsEmpty());
    CheckDlgButton(m_dialog, IDC_EXACT_MATCH, m_exact != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void CTermScreen::OnNext() {
    WCHAR text[kTermCapacity] = {};
    GetWindowText(Field(), text, kTermCapacity);
    // An empty field returns before anything is stored, so the earlier term and box state survive
    // and the screen stays open.
    if (text[0] == 0) {
        return;
    }
    StoreFieldText(text);
    m_exact = IsDlgButtonChecked(m_dialog, IDC_EXACT_MATCH) == BST_CHECKED ? 1 : 0;
    EndScreen(IDM_SELECT);
}

void CTermScreen::OnEnd(int command) {
    EndScreen(command);
}

void CTermScreen::OnTextChange() {
    EnableMenuBarButton(m_dialog, IDM_SELECT, !FieldIsEmpty());
}

// GetWindowRect answers in screen coordinates, so the rectangle is mapped to the dialog as two
// points before use. A control at left 8 in a client area 240 wide becomes 240 - 2 * 8 = 224 wide;
// its top and height stay as they are.
void CTermScreen::WidenToClient(HWND control) const {
    RECT client{};
    GetClientRect(m_dialog, &client);
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, m_dialog, reinterpret_cast<POINT*>(&place), 2);
    MoveWindow(control, place.left, place.top, client.right - 2 * place.left, place.bottom - place.top, TRUE);
}

void CTermScreen::OnSize() {
    WidenToClient(Field());
}

void CTermScreen::OnPaint() {
    PAINTSTRUCT paint{};
    // The BeginPaint and EndPaint pair marks the window as painted. HandleMessage reports WM_PAINT
    // as handled, so without the pair the message would keep coming.
    BeginPaint(m_dialog, &paint);
    EndPaint(m_dialog, &paint);
}

BOOL CTermScreen::OnInitDialog(HWND dialog) {
    m_tileBitmap.reset(LoadBlendedBitmap(m_instance, m_tileBitmapId));
    if (m_tileBitmap) {
        m_tileBrush.reset(CreatePatternBrush(m_tileBitmap.get()));
    }
    if (!SetUpScreen(dialog, IDR_TERM_MENUBAR)) {
        return TRUE;
    }
    if (m_caption != nullptr) {
        SetWindowText(dialog, m_caption);
    }
    HWND field = Field();
    // The limit is one less than the capacity, leaving room for the terminator when OnNext reads
    // the text into its buffer.
    SendMessage(field, EM_LIMITTEXT, kTermCapacity - 1, 0);
    SetWindowText(field, StoredFieldText());
    const int end = GetWindowTextLength(field);
    // Equal start and end select nothing and put the caret behind the stored term, ready for more
    // typing.
    SendMessage(field, EM_SETSEL, static_cast<WPARAM>(end), end);
    OnSize();
    SetUpButtons();
    SetFocus(field);
    // FALSE tells the dialog manager to keep the focus just set on the field.
    return FALSE;
}

BOOL CTermScreen::OnCommand(WPARAM wParam) {
    const int command = LOWORD(wParam);
    // The field's id is a member set by the derived class, not a constant, so it is tested ahead
    // of the switch.
    if (command == m_fieldId) {
        if (HIWORD(wParam) == EN_CHANGE) {
            OnTextChange();
        }
        return TRUE;
    }
    switch (command) {
        case IDOK:
        case IDM_SELECT:
            OnNext();
            return TRUE;
        case IDCANCEL:
        case IDM_NEW_SEARCH:
            OnEnd(command);
            return TRUE;
        case IDC_EXACT_LABEL:
            // The label ticks its box as the box itself does.
            if (HIWORD(wParam) == STN_CLICKED) {
                const bool checked = IsDlgButtonChecked(m_dialog, IDC_EXACT_MATCH) == BST_CHECKED;
                CheckDlgButton(m_dialog, IDC_EXACT_MATCH, checked ? BST_UNCHECKED : BST_CHECKED);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

// The brush returned here stays owned by the object and must live as long as the dialog can paint.
HBRUSH CTermScreen::OnCtlColor(UINT message, HDC dc, HWND control) const {
    return TiledBackgroundBrush(m_tileBrush.get(), m_dialog, message, dc, control);
}

INT_PTR CTermScreen::HandleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog(dialog);
        case WM_COMMAND:
            return OnCommand(wParam);
        case WM_SIZE:
            OnSize();
            return FALSE;
        case WM_PAINT:
            OnPaint();
            return TRUE;
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            // For the colour messages a dialog procedure returns the brush itself as its result,
            // not TRUE or FALSE.
            return reinterpret_cast<INT_PTR>(
                OnCtlColor(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
        case WM_HOTKEY:
            // Back belongs to the field, where it deletes a character (press and release both go).
            if (IsBackKey(message, lParam)) {
                SHSendBackToFocusWindow(message, wParam, lParam);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}
