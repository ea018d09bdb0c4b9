/*
 * Region calls on handles. Each one takes the drawing lock, turns its handles into PixelRegion
 * pointers through Live, and leaves the geometry to that class. Calls that change or measure a
 * region return its type afterwards, or ERROR for a bad handle; the yes-or-no calls return FALSE
 * instead.
 */
#include "platform/gdi/Region.h"

#include "platform/base/HandleTable.h"
#include "platform/gdi/engine/GdiRegion.h"
#include "platform/gdi/internal/GdiLock.h"

namespace wce {

namespace {
// Borrowed pointer into the region object, null for an unknown handle. It is good only while the
// caller holds the lock, since a deletion could free the region.
PixelRegion* Live(HRGN region) {
    GdiRegion* found = FindHandle<GdiRegion>(region);
    return found != nullptr ? &found->Region() : nullptr;
}
}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    GdiLockGuard guard(GdiLock());
    return AddHandle<HRGN>(std::make_unique<GdiRegion>(RECT{left, top, right, bottom}));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    if (rect == nullptr)
        return nullptr;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    GdiLockGuard guard(GdiLock());
    PixelRegion* target = Live(region);
    if (target == nullptr)
        return FALSE;
    // Changes the region in place, so the caller's handle stays the same.
    target->SetRect(RECT{left, top, right, bottom});
    return TRUE;
}

int CombineRgn(HRGN destination, HRGN first, HRGN second, int mode) {
    GdiLockGuard guard(GdiLock());
    PixelRegion* target = Live(destination);
    const PixelRegion* a = Live(first);
    // A copy has no use for second, which may then be null. Pointing b at a lets the shared null
    // check pass and gives Combine a valid reference.
    const PixelRegion* b = mode == RGN_COPY ? a : Live(second);
    // The range test relies on the mode values running without gaps from RGN_AND to RGN_COPY. All
    // checks come before Combine, so a refused call leaves the destination as it was.
    if (target == nullptr || a == nullptr || b == nullptr || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    // A caller may name the destination as a source too, so target can be the same region as a or
    // b.
    target->Combine(*a, *b, mode);
    return target->Type();
}

int OffsetRgn(HRGN region, int dx, int dy) {
    GdiLockGuard guard(GdiLock());
    PixelRegion* target = Live(region);
    if (target == nullptr)
        return ERROR;
    target->Offset(dx, dy);
    return target->Type();
}

int GetRgnBox(HRGN region, RECT* box) {
    GdiLockGuard guard(GdiLock());
    const PixelRegion* target = Live(region);
    if (target == nullptr || box == nullptr)
        return ERROR;
    *box = target->Box();
    return target->Type();
}

BOOL PtInRegion(HRGN region, int x, int y) {
    GdiLockGuard guard(GdiLock());
    const PixelRegion* target = Live(region);
    // FALSE covers both a point outside and an unknown region; callers can't tell them apart.
    return target != nullptr && target->Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
    GdiLockGuard guard(GdiLock());
    const PixelRegion* target = Live(region);
    return target != nullptr && rect != nullptr && target->Intersects(*rect) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN first, HRGN second) {
    GdiLockGuard guard(GdiLock());
    const PixelRegion* a = Live(first);
    const PixelRegion* b = Live(second);
    return a != nullptr && b != nullptr && a->Equals(*b) ? TRUE : FALSE;
}

}  // namespace wce
