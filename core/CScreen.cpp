/*
 * Runs a modal dialog for a derived screen and keeps its handles while it is up. RunDialog passes
 * the object as lParam; the derived class calls SetUpScreen from WM_INITDIALOG and EndScreen to
 * finish, and the command given there becomes RunDialog's result.
 */
#include "core/CScreen.h"

using namespace wce;

namespace {

constexpr int kGenericFailure = static_cast<int>(0x80004005);
constexpr DWORD kWin32FailureFacility = 0x80070000;

}  // namespace

CScreen::~CScreen() {
    OutputDebugString("~CScreen()\n");
}

int CScreen::SetUpFailureResult() {
    const DWORD error = GetLastError();
    if (error == 0) {
        return kGenericFailure;
    }
    // Keeps the low 16 bits of the error: 5 becomes 0x80070005, negative as an int and so distinct
    // from command numbers.
    return static_cast<int>((error & 0xFFFF) | kWin32FailureFacility);
}

bool CScreen::IsBackKey(UINT message, LPARAM lParam) {
    // WM_HOTKEY carries the key code in the high word of lParam and the modifier flags in the low
    // word.
    return message == WM_HOTKEY && HIWORD(lParam) == VK_TBACK;
}

bool CScreen::IsBackKeyRelease(UINT message, LPARAM lParam) {
    return IsBackKey(message, lParam) && (LOWORD(lParam) & MOD_KEYUP) != 0;
}

int CScreen::RunDialog(HWND owner, HINSTANCE instance, UINT templateId, DLGPROC procedure) {
    m_instance = instance;
    const int result = static_cast<int>(
        DialogBoxParam(instance, MAKEINTRESOURCE(templateId), owner, procedure, reinterpret_cast<LPARAM>(this)));
    m_dialog = nullptr;
    m_menuBar = nullptr;
    return result;
}

bool CScreen::SetUpScreen(HWND dialog, UINT menuBarId) {
    m_dialog = dialog;
    m_ending = false;
    SHINITDLGINFO init{};
    init.dwMask = SHIDIM_FLAGS;
    init.hDlg = dialog;
    init.dwFlags = SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN;
    SHMENUBARINFO bar{};
    bar.cbSize = sizeof bar;
    bar.hwndParent = dialog;
    bar.nToolBarId = menuBarId;
    bar.hInstRes = m_instance != nullptr ? m_instance : GetModuleHandle(nullptr);
    // Cleared so that SetUpFailureResult cannot pick up an error left by an earlier call.
    SetLastError(0);
    if (!SHInitDialog(&init) || !SHCreateMenuBar(&bar)) {
        m_ending = true;
        EndDialog(dialog, SetUpFailureResult());
        return false;
    }
    m_menuBar = bar.hwndMB;
    SendMessage(m_menuBar, SHCMBM_OVERRIDEKEY, VK_TBACK,
                MAKELPARAM(SHMBOF_NODEFAULT | SHMBOF_NOTIFY, SHMBOF_NODEFAULT | SHMBOF_NOTIFY));
    return true;
}

void CScreen::EndScreen(int command) {
    // Set before EndDialog, so handlers that run while the dialog closes already see IsEnding as
    // true.
    m_ending = true;
    EndDialog(m_dialog, command);
}
