/*
 * Makes pens and registers them in the handle table. CreatePenIndirect only unpacks its structure
 * and calls CreatePen, so both share the lock and the style check, which returns null for unlisted
 * styles.
 */
#include "platform/gdi/Pen.h"

#include "platform/base/HandleTable.h"
#include "platform/gdi/engine/GdiPen.h"
#include "platform/gdi/internal/GdiLock.h"

namespace wce {

HPEN CreatePen(int style, int width, COLORREF color) {
    GdiLockGuard guard(GdiLock());
    if (style != PS_SOLID && style != PS_DASH && style != PS_NULL)
        return nullptr;
    return AddHandle<HPEN>(std::make_unique<GdiPen>(style, width, color));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    if (pen == nullptr)
        return nullptr;
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

}  // namespace wce
