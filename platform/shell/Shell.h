#pragma once
// Public device API: the Pocket PC shell as the system's screens use it: full-screen dialogs,
// menu bars at the bottom of the screen and their soft keys, the hardware Back key, navigating
// back to the previous program, and the input panel.
#include "platform/base/Types.h"
#include "platform/gdi/Color.h"
#include "platform/shell/MenuBarResource.h"
#include "platform/user/Menu.h"
#include "platform/user/User.h"

namespace wce {

// Menu bars.
struct SHMENUBARINFO {
    DWORD cbSize;
    HWND hwndParent;  // the owner: gets the bar's WM_COMMAND and WM_HOTKEY messages
    DWORD dwFlags;    // SHCMBF_*
    UINT nToolBarId;  // a ResourceType::MenuBar resource of hInstRes (a Menu one with SHCMBF_HMENU)
    HINSTANCE hInstRes;
    int nBmpId;
    int cBmpImages;
    HWND hwndMB;  // out: the menu bar
    COLORREF clrBk;
};

inline constexpr DWORD SHCMBF_EMPTYBAR = 0x0001;
inline constexpr DWORD SHCMBF_HIDDEN = 0x0002;
inline constexpr DWORD SHCMBF_HIDESIPBUTTON = 0x0004;
inline constexpr DWORD SHCMBF_COLORBK = 0x0008;
inline constexpr DWORD SHCMBF_HMENU = 0x0010;

// Fills info->hwndMB. Fails (FALSE, with the last error) for a bad size or owner, or a missing
// resource (ERROR_RESOURCE_NAME_NOT_FOUND). The bar belongs to its owner and is destroyed with it.
BOOL SHCreateMenuBar(SHMENUBARINFO* info);
// The owner's menu bar (the shown one when it has two), or null.
HWND SHFindMenuBar(HWND owner);

// Messages to a menu bar.
inline constexpr UINT TB_ENABLEBUTTON = WM_USER + 1;     // wParam command, lParam MAKELONG(enable, 0)
inline constexpr UINT TB_ISBUTTONENABLED = WM_USER + 9;  // wParam command
inline constexpr UINT SHCMBM_SETSUBMENU = WM_USER + 400;
inline constexpr UINT SHCMBM_GETSUBMENU = WM_USER + 401;   // lParam the button's command or position
inline constexpr UINT SHCMBM_GETMENU = WM_USER + 402;      // the bar's menu: one item per button
inline constexpr UINT SHCMBM_OVERRIDEKEY = WM_USER + 403;  // wParam key, lParam MAKELPARAM(mask, flags)

// SHCMBM_OVERRIDEKEY flags: NODEFAULT drops the key's own action (Back: navigate back); NOTIFY
// sends the owner WM_HOTKEY on press and on release (MOD_KEYUP), the key in the high word.
inline constexpr WORD SHMBOF_NODEFAULT = 0x0001;
inline constexpr WORD SHMBOF_NOTIFY = 0x0002;

// Gives the Back key of a WM_HOTKEY to the focused window as VK_BACK key presses and releases,
// so that an edit field deletes a character.
void SHSendBackToFocusWindow(UINT message, WPARAM wParam, LPARAM lParam);
// The program goes behind: its active window becomes inactive until it is activated again.
void SHNavigateBack();

// Full-screen dialogs.
struct SHINITDLGINFO {
    DWORD dwMask;
    HWND hDlg;
    DWORD dwFlags;
};
inline constexpr DWORD SHIDIM_FLAGS = 0x0001;
inline constexpr DWORD SHIDIF_DONEBUTTON = 0x0001;
inline constexpr DWORD SHIDIF_SIZEDLG = 0x0002;
inline constexpr DWORD SHIDIF_SIZEDLGFULLSCREEN = 0x0004;
inline constexpr DWORD SHIDIF_SIPDOWN = 0x0008;
inline constexpr DWORD SHIDIF_FULLSCREENNOMENUBAR = 0x0010;

// Sizes the window to the work area above the menu bar (240 x 268 on the portrait screen) and
// keeps it so when the screen turns; SHIDIF_SIPDOWN lowers the input panel.
BOOL SHInitDialog(SHINITDLGINFO* info);

// The input panel.
enum SIPSTATE { SIP_UP = 0, SIP_DOWN = 1, SIP_FORCEDOWN = 2, SIP_UNCHANGED = 3, SIP_INPUTDIALOG = 4 };
BOOL SHSipPreference(HWND window, SIPSTATE state);

}  // namespace wce
