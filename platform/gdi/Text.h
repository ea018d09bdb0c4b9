#pragma once
// Public device API (platform/gdi/Gdi.h).
// Drawing text in the DC's font, text colour and background (mode and colour).
#include "platform/gdi/Geometry.h"
#include "platform/gdi/Objects.h"

namespace wce {

// Text alignment of TextOut/ExtTextOut relative to the reference point.
inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);

inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;

// count -1: up to the terminating zero (TextOut and DrawText); ExtTextOut takes a count.
// ETO_OPAQUE fills rect with the background colour first; ETO_CLIPPED clips to rect. In OPAQUE
// background mode the text's cell (extent x height) is filled with the background colour.
// advances (may be null) gives the distance from each character to the next.
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int* advances);
BOOL TextOut(HDC dc, int x, int y, LPCWSTR text, int count);

inline constexpr UINT DT_TOP = 0x00000000;
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_EXPANDTABS = 0x00000040;
inline constexpr UINT DT_TABSTOP = 0x00000080;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_EXTERNALLEADING = 0x00000200;
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_INTERNAL = 0x00001000;
inline constexpr UINT DT_EDITCONTROL = 0x00002000;
inline constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
inline constexpr UINT DT_END_ELLIPSIS = 0x00008000;

// Draws text formatted in rect and returns the height of the text (0 on failure).
// - Lines end at line feeds (a carriage return before one is dropped) unless DT_SINGLELINE,
//   which draws everything on one line.
// - DT_WORDBREAK breaks lines after the last space that fits; a word wider than the rectangle
//   is broken between characters.
// - DT_VCENTER and DT_BOTTOM place a single line; DT_CENTER and DT_RIGHT place each line.
// - "&x" underlines x and "&&" draws "&", unless DT_NOPREFIX.
// - DT_END_ELLIPSIS cuts a line that does not fit and ends it with "...".
// - DT_CALCRECT draws nothing: rect's right becomes left + the widest line and its bottom
//   top + the text height.
// - Unless DT_NOCLIP, drawing is clipped to rect.
int DrawText(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format);

}  // namespace wce
