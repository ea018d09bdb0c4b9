/*
 * Turns the public block-transfer calls into Blitter::Blit calls, which do the pixel work. The
 * DC-to-DC forms all end in Stretch, which looks up the handles and describes the source as a
 * Blitter::Source; the bitmap form of TransparentImage builds that view itself. The GDI lock is
 * taken before handles are looked up and held until the blit returns, because the raw pointers
 * found are used all that time. Transparency travels as a pointer to a key pixel, null when there
 * is none.
 */
#include "platform/gdi/Blit.h"

#include "platform/base/HandleTable.h"
#include "platform/gdi/engine/Blitter.h"
#include "platform/gdi/engine/DeviceContext.h"
#include "platform/gdi/engine/GdiBitmap.h"
#include "platform/gdi/internal/GdiLock.h"

namespace wce {

namespace {

// The offset adds the two shifts between logical source coordinates and surface pixels: a viewport
// origin of (10, 5) and a target offset of (100, 50) give (110, 55).
Blitter::Source SourceOf(DeviceContext* dc) {
    Blitter::Source source;
    source.pixels = dc->Target();
    const POINT viewport = dc->State().viewportOrigin;
    const POINT target = dc->TargetOffset();
    source.offset = POINT{viewport.x + target.x, viewport.y + target.y};
    // A monochrome bitmap with its own colour table keeps those colours; only one without a table
    // borrows the DC's.
    source.takesDcColors = source.pixels->IsMono() && !source.pixels->HasColorTable();
    source.background = PixelFromColor(dc->State().bkColor);
    return source;
}

// The caller must already hold the GDI lock. A key is in surface pixel order, not a COLORREF.
BOOL Stretch(HDC destinationHandle, int x, int y, int width, int height, HDC sourceHandle, int sourceX, int sourceY,
             int sourceWidth, int sourceHeight, DWORD rop, const std::uint32_t* key) {
    DeviceContext* destination = FindHandle<DeviceContext>(destinationHandle);
    if (destination == nullptr)
        return FALSE;
    // A key has to be compared with source pixels, so it demands a source whatever the operation.
    // Without either need, sourceHandle is not looked up, and a null or stale one does no harm to
    // a PATCOPY.
    const bool needsSource = RopUsesSource(rop) || key != nullptr;
    DeviceContext* source = needsSource ? FindHandle<DeviceContext>(sourceHandle) : nullptr;
    if (needsSource && source == nullptr)
        return FALSE;
    Blitter::Source view;
    if (needsSource)
        view = SourceOf(source);
    return Blitter::Blit(*destination, x, y, width, height, needsSource ? &view : nullptr, sourceX, sourceY,
                         sourceWidth, sourceHeight, RopIndex(rop), key)
               ? TRUE
               : FALSE;
}

}  // namespace

// The source size repeats the destination size, so nothing is scaled.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
    GdiLockGuard guard(GdiLock());
    return Stretch(destination, x, y, width, height, source, sourceX, sourceY, width, height, rop, nullptr);
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop) {
    GdiLockGuard guard(GdiLock());
    return Stretch(destination, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, rop, nullptr);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    GdiLockGuard guard(GdiLock());
    // There is no source DC to offer here, so an operation that reads one is refused before
    // drawing.
    if (RopUsesSource(rop))
        return FALSE;
    return Stretch(dc, x, y, width, height, nullptr, 0, 0, width, height, rop, nullptr);
}

BOOL TransparentImage(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                      int sourceWidth, int sourceHeight, COLORREF transparent) {
    GdiLockGuard guard(GdiLock());
    // The key is matched against pixels, so red and blue change places: RGB(255, 0, 0) is
    // 0x000000FF and becomes 0x00FF0000.
    const std::uint32_t key = PixelFromColor(transparent);
    return Stretch(destination, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, SRCCOPY,
                   &key);
}

BOOL TransparentImage(HDC destinationHandle, int x, int y, int width, int height, HBITMAP source, int sourceX,
                      int sourceY, int sourceWidth, int sourceHeight, COLORREF transparent) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* destination = FindHandle<DeviceContext>(destinationHandle);
    const GdiBitmap* bitmap = FindHandle<GdiBitmap>(source);
    if (destination == nullptr || bitmap == nullptr)
        return FALSE;
    // A bare bitmap has no viewport, target offset or background colour, so those fields keep the
    // values Source starts with.
    Blitter::Source view;
    view.pixels = &bitmap->Pixels();
    view.takesDcColors = bitmap->TakesDcColors();
    const std::uint32_t key = PixelFromColor(transparent);
    return Blitter::Blit(*destination, x, y, width, height, &view, sourceX, sourceY, sourceWidth, sourceHeight,
                         RopIndex(SRCCOPY), &key)
               ? TRUE
               : FALSE;
}

// Takes no lock itself; the DC form of TransparentImage does.
BOOL TransparentBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, UINT transparent) {
    return TransparentImage(destination, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight,
                            static_cast<COLORREF>(transparent));
}

}  // namespace wce
