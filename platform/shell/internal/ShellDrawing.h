#pragma once
// Internal to the shell: small drawing steps its bars and menus share.
#include "platform/gdi/Gdi.h"

namespace wce {

// Fills rect with a top-to-bottom blend of two colours, one row at a time.
void FillVerticalGradient(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom);
void FillSolid(HDC dc, const RECT& rect, COLORREF color);
// One line of text in the system font, transparent, vertically centred in rect.
void DrawLabel(HDC dc, LPCWSTR text, RECT rect, COLORREF color, UINT align);
// The system font's line height.
int SystemFontHeight();

}  // namespace wce
