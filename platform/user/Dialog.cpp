// Dialogs: made from templates, run modally by a message pump with an "ended" flag, ended by
// EndDialog, and handled by the dialog class's procedure, which asks the dialog procedure first.
//   DialogBoxParam: the dialog and its controls are made hidden, WM_INITDIALOG is sent, the
//                   owner is disabled, the dialog shown (and activated), then the loop runs.
//   EndDialog:      the owner is enabled, the dialog hidden (WA_INACTIVE to it, WA_ACTIVE to the
//                   owner), a wake-up posted; the loop then destroys the dialog.
#include <map>
#include <mutex>
#include <string>

#include "platform/base/Debug.h"
#include "platform/base/WideString.h"
#include "platform/user/internal/Dialogs.h"
#include "platform/user/internal/MessageQueue.h"
#include "platform/user/internal/ShellHooks.h"
#include "platform/user/internal/UserState.h"
#include "platform/user/internal/Window.h"

namespace wce {
namespace {

constexpr DWORD DS_NOFAILCREATE = 0x0010;
// Written to DWL_MSGRESULT before the dialog procedure runs, so a procedure that answers TRUE
// without setting a result yields 0 and not the value left by an earlier message.
constexpr LONG_PTR kNoResult = 0;

// The map is made on first use and never deleted, so it stays usable while static objects are
// destroyed at exit. Its values are shared pointers so that the modal loop can still read the
// result after WM_NCDESTROY has removed the entry.
std::map<HWND, std::shared_ptr<DialogState>>& Dialogs() {
    static auto* dialogs = new std::map<HWND, std::shared_ptr<DialogState>>();
    return *dialogs;
}

// Handed from MakeDialog to the dialog's WM_NCCREATE: the dialog procedure and the state.
struct PendingDialog {
    DLGPROC procedure = nullptr;
    // Shared with MakeDialog, which goes on using it once the window exists.
    std::shared_ptr<DialogState> state;
};
// Points into the stack frame of a running MakeDialog, so it must not stay set after that call
// returns.
PendingDialog* g_pending = nullptr;

// Tells the messages whose result is the dialog procedure's own return value from those where that
// value only says "handled" and the result is in DWL_MSGRESULT. A brush returned for
// WM_CTLCOLORSTATIC, for example, goes to the sender unchanged.
bool AnswersDirectly(UINT message) {
    switch (message) {
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_INITDIALOG:
        case 0x002E:  // WM_VKEYTOITEM
        case 0x002F:  // WM_CHARTOITEM
        case 0x0037:  // WM_QUERYDRAGICON
        case 0x0039:  // WM_COMPAREITEM
            return true;
        default:
            return false;
    }
}

// Null when the template names no font; MakeDialog then takes the system font.
UniqueFont CreateTemplateFont(const DialogResource& dialogTemplate) {
    if ((dialogTemplate.style & DS_SETFONT) == 0 || dialogTemplate.fontName == nullptr)
        return nullptr;
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    ReleaseDC(nullptr, screen);
    LOGFONT font{};
    // Points to pixels, rounded to nearest by adding half of 72: 8 points at 96 dpi is (768 + 36)
    // / 72 = 11. The minus sign asks for the height of the characters, not of the whole cell.
    font.lfHeight = -static_cast<LONG>((dialogTemplate.pointSize * dpi + 36) / 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    const std::u16string face(dialogTemplate.fontName);
    // Stops one short of the array's end, so the zero from the initialization remains as the
    // terminator.
    face.copy(font.lfFaceName, std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
    return UniqueFont(CreateFontIndirect(&font));
}

// Where the template's (x, y) counts from: the screen with DS_ABSALIGN, else the owner's client
// area, else the work area.
POINT TemplateOrigin(const DialogResource& dialogTemplate, HWND owner) {
    if ((dialogTemplate.style & DS_ABSALIGN) != 0)
        return POINT{0, 0};
    if (const Window* window = FindWindowObject(owner))
        return ClientOriginOnScreen(*window);
    const RECT work = GetWorkArea();
    return POINT{work.left, work.top};
}

// Gives the outer window rectangle for a client area of the template's size. Both the position and
// the size come from dialog units, so the base units of the dialog's font must be known first.
RECT DialogWindowRect(const DialogResource& dialogTemplate, const SIZE& baseUnits, HWND owner, DWORD style,
                      DWORD exStyle) {
    const RECT client =
        DialogUnitsToPixels(baseUnits, dialogTemplate.x, dialogTemplate.y, dialogTemplate.cx, dialogTemplate.cy);
    // The frame the window's style adds around the client area.
    int frame = (style & (WS_BORDER | WS_DLGFRAME)) != 0 ? GetSystemMetrics(SM_CXBORDER) : 0;
    if ((exStyle & WS_EX_CLIENTEDGE) != 0)
        frame += GetSystemMetrics(SM_CXEDGE);
    // The frame is counted on both sides: a client area of 160 by 120 with a frame of 1 needs a
    // window of 162 by 122.
    const int width = client.right - client.left + 2 * frame, height = client.bottom - client.top + 2 * frame;
    POINT at{};
    if ((dialogTemplate.style & DS_CENTER) != 0) {
        const RECT work = GetWorkArea();
        // Centers the outer size and ignores the template's x and y. In a work area from (0, 0) to
        // (240, 320), a window of 162 by 122 goes to (39, 99).
        at = POINT{work.left + (work.right - work.left - width) / 2, work.top + (work.bottom - work.top - height) / 2};
    } else {
        const POINT origin = TemplateOrigin(dialogTemplate, owner);
        at = POINT{origin.x + client.left, origin.y + client.top};
    }
    return RECT{at.x, at.y, at.x + width, at.y + height};
}

// For debug output only: a null text gives an empty string, and each unit outside ASCII becomes
// '?'.
std::string Narrow(LPCWSTR text) {
    std::string narrow;
    for (; text != nullptr && *text != 0; ++text)
        narrow += *text < 0x80 ? static_cast<char>(*text) : '?';
    return narrow;
}

// False means either that the dialog was destroyed or that a control could not be made. MakeDialog
// tells the two apart with IsWindow before it destroys anything.
bool MakeControls(HWND dialog, HINSTANCE instance, const DialogResource& dialogTemplate, const DialogState& state) {
    for (std::size_t index = 0; index < dialogTemplate.itemCount; ++index) {
        const DialogItemResource& item = dialogTemplate.items[index];
        const RECT rect = DialogUnitsToPixels(state.baseUnits, item.x, item.y, item.cx, item.cy);
        // The style is forced to that of a child, whatever the template says. For a child window
        // the menu argument carries the control's id.
        HWND control = CreateWindowEx(item.exStyle, item.className, item.text, (item.style | WS_CHILD) & ~WS_POPUP,
                                      rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, dialog,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance, nullptr);
        // Creating a control sends messages, and their handlers may destroy the dialog. This test
        // comes before the null test so that a vanished dialog ends the loop even with
        // DS_NOFAILCREATE.
        if (!IsWindow(dialog))
            return false;
        if (control == nullptr) {
            OutputDebugString(("Dialog: cannot make control " + std::to_string(item.id) + " of class " +
                               (IS_INTRESOURCE(item.className) ? std::string("#") : Narrow(item.className)) + "\n")
                                  .c_str());
            if ((dialogTemplate.style & DS_NOFAILCREATE) == 0)
                return false;
            continue;
        }
        // Template order is the order of the controls (GW_CHILD first), which is the tab order.
        SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // The control uses the font but does not own it; a font made from the template belongs to
        // the dialog's state. FALSE asks for no redraw, as the dialog is still hidden.
        SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    }
    return true;
}

// The dialog and its controls, hidden, with WM_INITDIALOG handled. Null when it could not be
// made or was destroyed on the way.
HWND MakeDialog(HINSTANCE instance, const DialogResource* dialogTemplate, HWND owner, DLGPROC procedure,
                LPARAM parameter) {
    if (dialogTemplate == nullptr) {
        SetLastError(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
        return nullptr;
    }
    auto state = std::make_shared<DialogState>();
    state->ownedFont = CreateTemplateFont(*dialogTemplate);
    state->font =
        state->ownedFont != nullptr ? state->ownedFont.get() : reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    state->baseUnits = DialogBaseUnitsOf(state->font);
    // Without WS_VISIBLE the dialog stays hidden until its controls exist and WM_INITDIALOG is
    // done. The callers show it afterwards.
    const DWORD style = dialogTemplate->style & ~(WS_CHILD | WS_VISIBLE);
    const RECT rect = DialogWindowRect(*dialogTemplate, state->baseUnits, owner, style, dialogTemplate->exStyle);

    PendingDialog pending{procedure, state};
    // Created clears the pointer when it takes the data. Putting the earlier value back also
    // covers a creation that fails before WM_NCCREATE, which would otherwise leave a pointer to
    // this frame for the next dialog.
    PendingDialog* outer = g_pending;
    g_pending = &pending;
    HWND dialog =
        CreateWindowEx(dialogTemplate->exStyle, WC_DIALOG, dialogTemplate->caption, style, rect.left, rect.top,
                       rect.right - rect.left, rect.bottom - rect.top, owner, nullptr, instance, nullptr);
    g_pending = outer;
    if (dialog == nullptr)
        return nullptr;
    if (!MakeControls(dialog, instance, *dialogTemplate, *state)) {
        if (IsWindow(dialog))
            DestroyWindow(dialog);
        return nullptr;
    }
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    const LRESULT focusFirst = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), parameter);
    // The dialog procedure may have destroyed the dialog during WM_INITDIALOG.
    if (!IsWindow(dialog))
        return nullptr;
    // TRUE: the focus goes to the first tab stop when the dialog is activated; FALSE: the
    // procedure has put it where it wants it.
    if (focusFirst != 0 && state->savedFocus == nullptr)
        state->savedFocus = first;
    return dialog;
}

// Finds templates by number only: a string name fails with an error set. A null instance stands
// for the program's main module.
const DialogResource* FindTemplate(HINSTANCE instance, LPCWSTR name) {
    if (!IS_INTRESOURCE(name)) {
        SetLastError(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
        return nullptr;
    }
    HINSTANCE module = instance != nullptr ? instance : GetModuleHandle(nullptr);
    const ResourceEntry* entry =
        FindModuleResource(module, ResourceType::Dialog, static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name)));
    return entry != nullptr ? static_cast<const DialogResource*>(entry->data) : nullptr;
}

bool QuitPending() {
    MSG quit;
    return MessageQueue::Instance().TakeQuit(&quit, false);
}

// Both EndDialog and the end of the modal loop call this, so the field is cleared first and the
// second call does nothing. Clearing it before EnableWindow also covers a handler that ends the
// dialog again from inside that call.
void EnableOwnerAgain(DialogState& state) {
    HWND owner = state.disabledOwner;
    state.disabledOwner = nullptr;
    if (owner != nullptr && IsWindow(owner))
        EnableWindow(owner, TRUE);
}

// The focus goes where the dialog last had it, else to its first tab stop, else to itself.
void RestoreFocus(HWND dialog, DialogState& state) {
    HWND target = state.savedFocus;
    // The saved control may have been destroyed, moved elsewhere or disabled since. The dialog
    // itself is let through separately, because IsChild is false for a window and itself.
    if (target != nullptr && target != dialog && (!IsChild(dialog, target) || !IsWindowEnabled(target)))
        target = nullptr;
    if (target == nullptr)
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    SetFocus(target != nullptr ? target : dialog);
}

// Asking through WM_CTLCOLORDLG lets the dialog procedure choose the background; if it leaves the
// message, DefWindowProc supplies the brush. COLOR_WINDOW is used only when the answer is null.
void EraseWithDialogBrush(HWND dialog, HDC dc) {
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessage(dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dialog)));
    if (brush == nullptr)
        brush = GetSysColorBrush(COLOR_WINDOW);
    RECT client{};
    GetClientRect(dialog, &client);
    FillRect(dc, &client, brush);
}

void Activated(HWND dialog, WPARAM wParam) {
    const std::shared_ptr<DialogState> state = FindDialogState(dialog);
    if (state == nullptr)
        return;
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        // The focus may already be in another window by now. Saving that one would lose the place
        // in this dialog.
        if (focus != nullptr && (focus == dialog || IsChild(dialog, focus)))
            state->savedFocus = focus;
        return;
    }
    RestoreFocus(dialog, *state);
}

void NextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    HWND target = nullptr;
    // The low word of lParam decides what wParam means: a control's handle when non-zero,
    // otherwise the direction, with non-zero for the previous control.
    if (LOWORD(lParam) != 0)
        target = reinterpret_cast<HWND>(wParam);
    else
        target = GetNextDlgTabItem(dialog, GetFocus(), wParam != 0 ? TRUE : FALSE);
    if (target != nullptr && IsChild(dialog, target))
        SetFocus(target);
}

// What the dialog class does with a message its dialog procedure left.
LRESULT DefaultDialogHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            EraseWithDialogBrush(dialog, reinterpret_cast<HDC>(wParam));
            return 1;
        // Must not fall through to DefWindowProc, which would put the focus on the dialog itself
        // and not on the saved control.
        case WM_ACTIVATE:
            Activated(dialog, wParam);
            return 0;
        // Closing becomes a press of Cancel, so the dialog procedure decides what happens. The
        // command is posted, so WM_CLOSE returns before it is handled.
        case WM_CLOSE:
            PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0),
                        reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
            return 0;
        case WM_NEXTDLGCTL:
            NextControl(dialog, wParam, lParam);
            return 0;
        case WM_GETFONT: {
            const std::shared_ptr<DialogState> state = FindDialogState(dialog);
            return state != nullptr ? reinterpret_cast<LRESULT>(state->font) : 0;
        }
        case DM_GETDEFID: {
            const std::shared_ptr<DialogState> state = FindDialogState(dialog);
            // For the default id 1 this gives 0x534B0001: the marker in the high word, the id in
            // the low one.
            return state != nullptr ? static_cast<LRESULT>(MAKELONG(state->defaultId, DC_HASDEFID)) : 0;
        }
        case DM_SETDEFID:
            if (const std::shared_ptr<DialogState> state = FindDialogState(dialog))
                state->defaultId = static_cast<WORD>(wParam);
            return TRUE;
        case WM_GETDLGCODE:
            return 0;
        default:
            return DefWindowProc(dialog, message, wParam, lParam);
    }
}

// Runs at WM_NCCREATE, so the state and the dialog procedure are in place for the creation
// messages that follow. A window of this class made directly with CreateWindowEx has nothing
// pending and gets a fresh state with the system font and no dialog procedure.
void Created(HWND dialog) {
    PendingDialog* pending = g_pending;
    g_pending = nullptr;  // controls and windows made inside take nothing of it
    auto state = pending != nullptr ? pending->state : std::make_shared<DialogState>();
    if (pending == nullptr) {
        state->font = reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
        state->baseUnits = DialogBaseUnitsOf(state->font);
    }
    Dialogs()[dialog] = state;
    if (pending != nullptr)
        SetWindowLongPtr(dialog, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(pending->procedure));
}

}  // namespace

// Null for a window that is not a dialog, and also when an entry remains but its window object is
// gone. The returned pointer keeps the state alive even if the dialog is destroyed while the
// caller works.
std::shared_ptr<DialogState> FindDialogState(HWND dialog) {
    auto found = Dialogs().find(dialog);
    if (found == Dialogs().end() || FindWindowObject(dialog) == nullptr)
        return nullptr;
    return found->second;
}

ATOM RegisterDialogClass() {
    WNDCLASS info{};
    info.lpfnWndProc = &DefDlgProc;
    // The dialog procedure and its message result are kept in these extra bytes, so DefDlgProc
    // depends on them.
    info.cbWndExtra = DLGWINDOWEXTRA;
    info.lpszClassName = WC_DIALOG;
    return RegisterClass(&info);
}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        Created(dialog);
    // Read again for each message, so a procedure replaced through DWL_DLGPROC takes effect with
    // the next one. WM_NCCREATE has to run Created first, as that stores the pointer, and is not
    // passed to the procedure.
    auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtr(dialog, DWL_DLGPROC));
    LRESULT answer = 0;
    bool handled = false;
    if (procedure != nullptr && message != WM_NCCREATE) {
        SetWindowLongPtr(dialog, DWL_MSGRESULT, kNoResult);
        const INT_PTR said = procedure(dialog, message, wParam, lParam);
        // If the procedure destroyed the dialog, its extra bytes can no longer be read and default
        // handling has no window to work on.
        if (!IsWindow(dialog))
            return AnswersDirectly(message) ? said : 0;
        if (said != FALSE) {
            handled = true;
            answer = AnswersDirectly(message) ? said : GetWindowLongPtr(dialog, DWL_MSGRESULT);
        }
    }
    if (!handled)
        answer = DefaultDialogHandling(dialog, message, wParam, lParam);
    // Comes after the default handling, which may still look up the state.
    if (message == WM_NCDESTROY)
        Dialogs().erase(dialog);
    return answer;
}

INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const DialogResource* dialogTemplate, HWND owner, DLGPROC procedure,
                               LPARAM parameter) {
    NoteUiThread();
    if (owner != nullptr && !IsWindow(owner)) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        return 0;
    }
    // A waiting quit would end the loop at once, so nothing is created. It stays posted for the
    // outer loop.
    if (QuitPending())
        return -1;
    HWND ownerTop = owner != nullptr ? TopLevelOf(owner) : nullptr;
    HWND dialog = MakeDialog(instance, dialogTemplate, ownerTop, procedure, parameter);
    if (dialog == nullptr)
        return -1;
    // This reference keeps the state readable after the dialog is destroyed, which the loop
    // condition and the final result rely on.
    const std::shared_ptr<DialogState> state = FindDialogState(dialog);
    bool quit = false;
    WPARAM exitCode = 0;
    // WM_INITDIALOG may already have called EndDialog. The dialog is then never shown, and the
    // loop below does not run.
    if (!state->ended) {
        // An owner that was disabled beforehand is not recorded, so it stays disabled afterwards.
        if (ownerTop != nullptr && IsWindowEnabled(ownerTop)) {
            state->disabledOwner = ownerTop;
            EnableWindow(ownerTop, FALSE);
        }
        ShowWindow(dialog, SW_SHOW);
        if (IsWindow(dialog) && !state->ended && GetActiveWindow() == dialog) {
            HWND focus = GetFocus();
            // Activation has normally set the focus already. This acts only when it is still
            // outside the dialog.
            if (focus == nullptr || (focus != dialog && !IsChild(dialog, focus)))
                RestoreFocus(dialog, *state);
        }
    }
    while (IsWindow(dialog) && !state->ended) {
        MSG message;
        // The null filter takes messages for all of the thread's windows, so the others keep
        // working while the dialog runs.
        if (!GetMessage(&message, nullptr, 0, 0)) {
            quit = true;
            exitCode = message.wParam;
            break;
        }
        if (!IsDialogMessage(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    // Comes before the dialog is destroyed, because a disabled owner could not be activated in its
    // place. After EndDialog the owner is already enabled and this does nothing.
    EnableOwnerAgain(*state);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    // Posted again only when the dialog is gone, so the outer loop ends with the same exit code.
    if (quit)
        PostQuitMessage(static_cast<int>(exitCode));
    return state->ended ? state->result : -1;
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure, LPARAM parameter) {
    // Tested here as well so that a bad owner gives 0 even when the template is missing, which by
    // itself gives -1.
    if (owner != nullptr && !IsWindow(owner)) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        return 0;
    }
    const DialogResource* dialogTemplate = FindTemplate(instance, templateName);
    if (dialogTemplate == nullptr)
        return -1;
    return DialogBoxIndirectParam(instance, dialogTemplate, owner, procedure, parameter);
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogResource* dialogTemplate, HWND owner, DLGPROC procedure,
                               LPARAM parameter) {
    NoteUiThread();
    if (owner != nullptr && !IsWindow(owner)) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        return nullptr;
    }
    HWND dialog =
        MakeDialog(instance, dialogTemplate, owner != nullptr ? TopLevelOf(owner) : nullptr, procedure, parameter);
    // MakeDialog removes WS_VISIBLE from the window's style, so the template is asked.
    if (dialog != nullptr && dialogTemplate != nullptr && (dialogTemplate->style & WS_VISIBLE) != 0)
        ShowWindow(dialog, SW_SHOW);
    // Showing the dialog runs its procedure, which may destroy it. A failed creation gives null
    // here too.
    return IsWindow(dialog) ? dialog : nullptr;
}

HWND CreateDialogParam(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure, LPARAM parameter) {
    return CreateDialogIndirectParam(instance, FindTemplate(instance, templateName), owner, procedure, parameter);
}

// Marks the dialog as ended and hides it, but leaves destroying it to the modal loop. A later call
// before the loop returns replaces the result without repeating the other steps: 1 and then 2
// returns 2.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    const std::shared_ptr<DialogState> state = FindDialogState(dialog);
    if (state == nullptr) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        return FALSE;
    }
    const bool first = !state->ended;
    // Set before the calls below, whose messages may lead back into EndDialog; the inner call then
    // returns early.
    state->ended = true;
    state->result = result;
    if (!first)
        return TRUE;
    // The owner must be enabled before the dialog is hidden, so that it can take over the
    // activation.
    EnableOwnerAgain(*state);
    ShowWindow(dialog, SW_HIDE);
    // The loop may be waiting for input already (EndDialog from an activation the input made).
    PostMessage(dialog, WM_NULL, 0, 0);
    return TRUE;
}

}  // namespace wce
