#pragma once
// Public device API (platform/user/User.h).
// What the common controls share with their parents: the WM_NOTIFY header and the owner-draw
// control types of WM_DELETEITEM / WM_DRAWITEM.
#include "platform/base/Types.h"
#include "platform/user/User.h"

namespace wce {

// lParam of WM_NOTIFY; wParam is the control's id.
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
using LPNMHDR = NMHDR*;

// Owner-draw control types (CtlType).
inline constexpr UINT ODT_MENU = 1;
inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODT_COMBOBOX = 3;
inline constexpr UINT ODT_BUTTON = 4;
inline constexpr UINT ODT_STATIC = 5;

}  // namespace wce
