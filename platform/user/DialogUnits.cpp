// Dialog units: a quarter of the dialog font's average character width across, an eighth of its
// height down. The average width is that of the 52 letters, rounded, as the device measures it.
#include "platform/base/WideString.h"
#include "platform/user/internal/Dialogs.h"

namespace wce {
namespace {

constexpr WCHAR kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kLetterCount = 52;

int Scale(int units, int base, int divisor) {
    return static_cast<int>((static_cast<long long>(units) * base + (units >= 0 ? divisor / 2 : -divisor / 2)) /
                            divisor);
}

}  // namespace

SIZE DialogBaseUnitsOf(HFONT font) {
    HDC dc = GetDC(nullptr);
    if (dc == nullptr)
        return SIZE{0, 0};
    HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(font != nullptr ? font : GetStockObject(SYSTEM_FONT)));
    TEXTMETRIC metrics{};
    SIZE letters{0, 0};
    GetTextMetrics(dc, &metrics);
    GetTextExtentPoint32(dc, kLetters, kLetterCount, &letters);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return SIZE{(letters.cx / (kLetterCount / 2) + 1) / 2, metrics.tmHeight};
}

RECT DialogUnitsToPixels(const SIZE& baseUnits, int x, int y, int cx, int cy) {
    const int left = Scale(x, baseUnits.cx, 4), top = Scale(y, baseUnits.cy, 8);
    return RECT{left, top, left + Scale(cx, baseUnits.cx, 4), top + Scale(cy, baseUnits.cy, 8)};
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
    const std::shared_ptr<DialogState> state = FindDialogState(dialog);
    if (state == nullptr || rect == nullptr) {
        SetLastError(static_cast<DWORD>(state == nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER));
        return FALSE;
    }
    // Each edge is mapped on its own, as the device does.
    const SIZE base = state->baseUnits;
    *rect = RECT{Scale(rect->left, base.cx, 4), Scale(rect->top, base.cy, 8), Scale(rect->right, base.cx, 4),
                 Scale(rect->bottom, base.cy, 8)};
    return TRUE;
}

LONG GetDialogBaseUnits() {
    static const SIZE units = DialogBaseUnitsOf(nullptr);
    return static_cast<LONG>(MAKELONG(static_cast<WORD>(units.cx), static_cast<WORD>(units.cy)));
}

}  // namespace wce
