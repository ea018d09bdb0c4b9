/*
 * Draws solid fills, vertical gradients and one-line labels for the shell's windows, and measures
 * the system font. The helpers that select a font save the device context first and restore it
 * afterwards, so the caller's own selections and colors survive.
 */
#include "platform/shell/internal/ShellDrawing.h"

#include "platform/user/User.h"

namespace wce {

namespace {

// Works in int because the difference is negative when the color gets darker: from 200 to 100 at
// step 1 of 3 gives 200 - 33 = 167.
BYTE Blend(BYTE from, BYTE to, int step, int steps) {
    return static_cast<BYTE>(from + (static_cast<int>(to) - static_cast<int>(from)) * step / steps);
}

}  // namespace

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    UniqueBrush brush(CreateSolidBrush(color));
    FillRect(dc, &rect, brush.get());
}

void FillVerticalGradient(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom) {
    const int rows = rect.bottom - rect.top;
    for (int row = 0; row < rows; ++row) {
        // Dividing by rows - 1 makes the last row exactly the bottom color. A single row would
        // divide by zero, so it uses 1 and gets the top color; an empty rectangle draws nothing.
        const int steps = rows > 1 ? rows - 1 : 1;
        const COLORREF color = RGB(Blend(GetRValue(top), GetRValue(bottom), row, steps),
                                   Blend(GetGValue(top), GetGValue(bottom), row, steps),
                                   Blend(GetBValue(top), GetBValue(bottom), row, steps));
        const RECT line{rect.left, rect.top + row, rect.right, rect.top + row + 1};
        FillSolid(dc, line, color);
    }
}

void DrawLabel(HDC dc, LPCWSTR text, RECT rect, COLORREF color, UINT align) {
    const int savedLevel = SaveDC(dc);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    DrawText(dc, text, -1, &rect, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    RestoreDC(dc, savedLevel);
}

int SystemFontHeight() {
    HDC dc = GetDC(nullptr);
    const int savedLevel = SaveDC(dc);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    RestoreDC(dc, savedLevel);
    ReleaseDC(nullptr, dc);
    // metrics starts zeroed, so when no height is filled in the callers still get a usable one.
    return metrics.tmHeight > 0 ? metrics.tmHeight : 13;
}

}  // namespace wce
