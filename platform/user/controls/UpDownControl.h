#pragma once
// Public device API (platform/user/User.h).
// The up-down control (class "msctls_updown32"): messages, styles and its notification, with the
// device's values.
#include "platform/base/Types.h"
#include "platform/user/User.h"
#include "platform/user/controls/Notify.h"

namespace wce {

inline const WCHAR* const UPDOWN_CLASS = u"msctls_updown32";

inline constexpr int UD_MAXVAL = 0x7FFF;
inline constexpr int UD_MINVAL = -UD_MAXVAL;

// Styles.
inline constexpr DWORD UDS_WRAP = 0x0001;
inline constexpr DWORD UDS_SETBUDDYINT = 0x0002;
inline constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
inline constexpr DWORD UDS_ALIGNLEFT = 0x0008;
inline constexpr DWORD UDS_AUTOBUDDY = 0x0010;
inline constexpr DWORD UDS_ARROWKEYS = 0x0020;
inline constexpr DWORD UDS_HORZ = 0x0040;
inline constexpr DWORD UDS_NOTHOUSANDS = 0x0080;

// Messages.
inline constexpr UINT UDM_SETRANGE = WM_USER + 101;  // lParam MAKELONG(upper, lower)
inline constexpr UINT UDM_GETRANGE = WM_USER + 102;  // answers MAKELONG(upper, lower)
inline constexpr UINT UDM_SETPOS = WM_USER + 103;    // lParam low word; answers the old position
inline constexpr UINT UDM_GETPOS = WM_USER + 104;    // low word the position, high word nonzero on error
inline constexpr UINT UDM_SETBUDDY = WM_USER + 105;  // answers the old buddy
inline constexpr UINT UDM_GETBUDDY = WM_USER + 106;
inline constexpr UINT UDM_SETRANGE32 = WM_USER + 111;  // wParam lower, lParam upper
inline constexpr UINT UDM_GETRANGE32 = WM_USER + 112;  // wParam int* lower, lParam int* upper
inline constexpr UINT UDM_SETPOS32 = WM_USER + 113;
inline constexpr UINT UDM_GETPOS32 = WM_USER + 114;  // lParam BOOL* error (may be null)

// Notifications (WM_NOTIFY codes).
inline constexpr UINT UDN_FIRST = static_cast<UINT>(0U - 721U);
inline constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1;

// lParam of UDN_DELTAPOS: the position before the step and the step proposed. A nonzero answer
// keeps the position.
struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};
using LPNMUPDOWN = NMUPDOWN*;

}  // namespace wce
