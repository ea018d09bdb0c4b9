#pragma once
// Public device API: the STATIC control (a label, a picture, or a hidden placeholder). It asks
// its parent for its colours with WM_CTLCOLORSTATIC and draws nothing but its text or picture
// over the answered brush.
#include "platform/user/User.h"

namespace wce {

inline constexpr const WCHAR* WC_STATIC = u"STATIC";

// Static styles (the low bits are the kind).
inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
inline constexpr DWORD SS_ICON = 0x0003;
inline constexpr DWORD SS_BITMAP = 0x000E;  // text MAKEINTRESOURCE(id): the module's bitmap, or STM_SETIMAGE
inline constexpr DWORD SS_TYPEMASK = 0x001F;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
inline constexpr DWORD SS_NOPREFIX = 0x0080;
inline constexpr DWORD SS_NOTIFY = 0x0100;  // a tap sends STN_CLICKED to the parent
inline constexpr DWORD SS_CENTERIMAGE = 0x0200;

// Messages and notifications.
inline constexpr UINT STM_SETIMAGE = 0x0172;  // wParam IMAGE_BITMAP, lParam the bitmap (not owned); answers the old one
inline constexpr UINT STM_GETIMAGE = 0x0173;
inline constexpr WPARAM IMAGE_BITMAP = 0;
inline constexpr WORD STN_CLICKED = 0;

}  // namespace wce
