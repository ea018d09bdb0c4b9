#pragma once
// Internal to the shell: the sizes and colours of its bars and menus, in one place.
#include "platform/gdi/Color.h"

namespace wce::shell_look {

inline constexpr int kBarHeight = 26;         // the navigation bar and the menu bar
inline constexpr int kInputPanelHeight = 80;  // the input panel, above the menu bar
inline constexpr int kMenuItemPadding = 3;    // above and below an item's text
inline constexpr int kMenuSeparatorHeight = 7;
inline constexpr int kMenuCheckWidth = 14;  // the check mark column left of the text
inline constexpr int kMenuArrowWidth = 14;  // the submenu arrow column right of the text
inline constexpr int kMenuMinimumWidth = 90;

// The navigation bar: a dark blue title band with white text, as the device's shell has it.
inline constexpr COLORREF kNavigationTop = RGB(28, 72, 150);
inline constexpr COLORREF kNavigationBottom = RGB(6, 30, 88);
inline constexpr COLORREF kNavigationText = RGB(255, 255, 255);
inline constexpr COLORREF kNavigationMark = RGB(250, 196, 40);  // the start mark left of the title

// The menu bar: a lighter blue band under the soft keys, white captions, dimmed when greyed.
inline constexpr COLORREF kMenuBarTop = RGB(88, 124, 196);
inline constexpr COLORREF kMenuBarBottom = RGB(36, 70, 138);
inline constexpr COLORREF kMenuBarText = RGB(255, 255, 255);
inline constexpr COLORREF kMenuBarGrayText = RGB(150, 164, 190);
inline constexpr COLORREF kMenuBarPressed = RGB(10, 36, 106);
inline constexpr COLORREF kMenuBarDivider = RGB(160, 184, 228);

// The input panel: a plain grey tray (the host keyboard types).
inline constexpr COLORREF kInputPanelFace = RGB(212, 208, 200);
inline constexpr COLORREF kInputPanelText = RGB(64, 64, 64);

}  // namespace wce::shell_look
