/*
 * Keeps one process-wide table of system colours, which starts as a copy of the default scheme,
 * and hands out its entries as colours or as system brushes. The public functions take the GDI
 * lock before they touch the table and turn the caller's index into a table position through one
 * shared helper. A change made by SetSysColors therefore shows in the next read, until
 * ResetSysColors copies the defaults back.
 */
#include "platform/gdi/SystemColors.h"

#include <array>

#include "platform/base/HandleTable.h"
#include "platform/gdi/engine/GdiBrush.h"
#include "platform/gdi/engine/StockObjects.h"
#include "platform/gdi/internal/GdiLock.h"

namespace wce {

namespace {

// The device's default scheme, by index.
constexpr std::array<COLORREF, C_SYS_COLOR_TYPES> kDefaultScheme = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(223, 223, 223),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(255, 255, 255),  // COLOR_STATIC
    RGB(0, 0, 0),        // COLOR_STATICTEXT
    RGB(16, 132, 208),   // COLOR_GRADIENTACTIVECAPTION
    RGB(181, 181, 181),  // COLOR_GRADIENTINACTIVECAPTION
};

// Built from kDefaultScheme on first use. The reference is to shared, mutable data, so callers
// hold the GDI lock while they use it.
std::array<COLORREF, C_SYS_COLOR_TYPES>& Scheme() {
    static std::array<COLORREF, C_SYS_COLOR_TYPES> scheme = kDefaultScheme;
    return scheme;
}

// Clears the flag bit, so 0x40000005 and 5 both give 5. An index of 29 or a negative one gives -1.
int Position(int index) {
    const int position = index & ~SYS_COLOR_INDEX_FLAG;
    return (position >= 0 && position < C_SYS_COLOR_TYPES) ? position : -1;
}

}  // namespace

COLORREF GetSysColor(int index) {
    GdiLockGuard guard(GdiLock());
    const int position = Position(index);
    return position < 0 ? 0 : Scheme()[static_cast<std::size_t>(position)];
}

HBRUSH GetSysColorBrush(int index) {
    GdiLockGuard guard(GdiLock());
    const int position = Position(index);
    if (position < 0)
        return nullptr;
    // The table's current colour goes along with each request, so a request after SetSysColors
    // carries the new colour.
    const GdiBrush* brush =
        StockObjects::Instance().SystemColorBrush(position, Scheme()[static_cast<std::size_t>(position)]);
    return HandleOf<HBRUSH>(brush);
}

BOOL SetSysColors(int count, const int* indexes, const COLORREF* colors) {
    GdiLockGuard guard(GdiLock());
    // Null arrays are accepted when count is 0; the call then succeeds and changes nothing.
    if (count < 0 || (count > 0 && (indexes == nullptr || colors == nullptr)))
        return FALSE;
    // Unknown indexes are skipped without failing the call, and when an index occurs twice the
    // later colour wins.
    for (int i = 0; i < count; ++i) {
        const int position = Position(indexes[i]);
        if (position >= 0)
            Scheme()[static_cast<std::size_t>(position)] = colors[i] & 0xFFFFFF;
    }
    return TRUE;
}

void ResetSysColors() {
    GdiLockGuard guard(GdiLock());
    Scheme() = kDefaultScheme;
}

}  // namespace wce
