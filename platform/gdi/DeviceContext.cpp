/*
 * Implements the calls that create device contexts and read or change their state: colours, modes,
 * viewport origin and clip region. Each public function takes the GDI lock, looks up its handle
 * and works on the DcState of the DC found, reporting a bad handle by its own failure value. Clip
 * changes go through SetClip, and the answers about what is visible come from ClipRects, which
 * holds device coordinates. Logical arguments are therefore mapped with ToDevice before they meet
 * it.
 */
#include "platform/gdi/DeviceContext.h"

#include "platform/base/HandleTable.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/engine/DeviceContext.h"
#include "platform/gdi/engine/GdiBitmap.h"
#include "platform/gdi/engine/GdiRegion.h"
#include "platform/gdi/internal/GdiLock.h"
#include "platform/gdi/internal/Surface.h"

namespace wce {

namespace {

constexpr int kPixelsPerInch = 96;
// An inch is 25.4 mm; keeping it times ten lets GetDeviceCaps work in integers.
constexpr int kMillimetresPerInchTimes10 = 254;

// The type follows from the number of rectangles: none is empty, one is simple, more are complex.
int TypeOfRects(const std::vector<RECT>& rects) {
    if (rects.empty())
        return NULLREGION;
    return rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Clip regions are kept in device units, so both logical corners are mapped first.
RECT DeviceRect(const DeviceContext* dc, int left, int top, int right, int bottom) {
    const POINT a = dc->ToDevice(left, top), b = dc->ToDevice(right, bottom);
    return RECT{a.x, a.y, b.x, b.y};
}

// The DC's own clip region, or everything when it has none (drawing is cut to the visible
// area anyway, whatever bitmap is selected later).
constexpr LONG kEverywhere = 0x3FFFFFFF;
// Returns a copy that the caller may cut and hand back to SetClip. A DC without a clip starts from
// a square whose side, 0x7FFFFFFE, still fits in a LONG, so its width and height do not overflow.
PixelRegion CurrentClip(const DeviceContext* dc) {
    if (dc->State().clip)
        return *dc->State().clip;
    return PixelRegion(RECT{-kEverywhere, -kEverywhere, kEverywhere, kEverywhere});
}

}  // namespace

HDC CreateCompatibleDC(HDC handle) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    // Null stands for the screen and is accepted, but any other handle must name a live DC. The
    // handle is only checked: the new DC takes no state from it.
    if (handle != nullptr && dc == nullptr)
        return nullptr;
    return AddHandle<HDC>(std::make_unique<DeviceContext>());
}

int SaveDC(HDC handle) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    // Saved levels are positive, so 0 is free to mean failure.
    return dc != nullptr ? dc->Save() : 0;
}

BOOL RestoreDC(HDC handle, int savedLevel) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    return dc != nullptr && dc->Restore(savedLevel) ? TRUE : FALSE;
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr)
        return CLR_INVALID;
    const COLORREF previous = dc->State().textColor;
    // Dropping the top byte keeps the stored colour apart from CLR_INVALID, which the getter
    // returns for a bad handle: 0xFFFFFFFF is stored as 0x00FFFFFF, plain white.
    dc->State().textColor = color & 0xFFFFFF;
    return previous;
}

COLORREF GetTextColor(HDC handle) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    return dc != nullptr ? dc->State().textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC handle, COLORREF color) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr)
        return CLR_INVALID;
    const COLORREF previous = dc->State().bkColor;
    // Masked for the same reason as the text colour. Blits that use this DC as their source also
    // take their background pixel from it.
    dc->State().bkColor = color & 0xFFFFFF;
    return previous;
}

COLORREF GetBkColor(HDC handle) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    return dc != nullptr ? dc->State().bkColor : CLR_INVALID;
}

int SetBkMode(HDC handle, int mode) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    // An unknown mode changes nothing. The valid modes are 1 and 2, so 0 cannot be mistaken for a
    // previous mode.
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    const int previous = dc->State().bkMode;
    dc->State().bkMode = mode;
    return previous;
}

int GetBkMode(HDC handle) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    return dc != nullptr ? dc->State().bkMode : 0;
}

int SetROP2(HDC handle, int mode) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    // The R2 codes run without gaps from 1 to 16, so a range check is enough and 0 can mean
    // failure.
    if (dc == nullptr || mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    const int previous = dc->State().rop2;
    dc->State().rop2 = mode;
    return previous;
}

int GetROP2(HDC handle) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    return dc != nullptr ? dc->State().rop2 : 0;
}

BOOL SetViewportOrgEx(HDC handle, int x, int y, POINT* previous) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr)
        return FALSE;
    if (previous != nullptr)
        *previous = dc->State().viewportOrigin;
    // Affects later calls only: clip regions already set are in device units and do not move with
    // the origin.
    dc->State().viewportOrigin = POINT{x, y};
    return TRUE;
}

BOOL GetViewportOrgEx(HDC handle, POINT* origin) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr || origin == nullptr)
        return FALSE;
    *origin = dc->State().viewportOrigin;
    return TRUE;
}

BOOL OffsetViewportOrgEx(HDC handle, int dx, int dy, POINT* previous) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr)
        return FALSE;
    // This is a reference to the live state, so previous has to be filled before the additions.
    // From (10, 20), an offset of (-3, 5) reports (10, 20) and leaves (7, 25).
    POINT& origin = dc->State().viewportOrigin;
    if (previous != nullptr)
        *previous = origin;
    origin.x += dx;
    origin.y += dy;
    return TRUE;
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr)
        return ERROR;
    // Works on a copy and installs it with SetClip. The result is then read from ClipRects, not
    // from the copy, because the visible area may cut the clip further: a clip that misses the
    // surface gives NULLREGION.
    PixelRegion clip = CurrentClip(dc);
    clip.IntersectWith(DeviceRect(dc, left, top, right, bottom));
    dc->SetClip(std::move(clip));
    return TypeOfRects(dc->ClipRects());
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr)
        return ERROR;
    PixelRegion clip = CurrentClip(dc);
    // For a DC without a clip this cuts a hole in the huge starting square, so the DC has a clip
    // of its own from then on.
    clip.Subtract(DeviceRect(dc, left, top, right, bottom));
    dc->SetClip(std::move(clip));
    return TypeOfRects(dc->ClipRects());
}

int SelectClipRgn(HDC handle, HRGN region) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr)
        return ERROR;
    if (region == nullptr) {
        // An empty optional means no clip of its own, which is different from an empty region,
        // where nothing can be drawn.
        dc->SetClip(std::nullopt);
    } else {
        const GdiRegion* source = FindHandle<GdiRegion>(region);
        // Leaves before SetClip, so a bad region handle keeps the old clip.
        if (source == nullptr)
            return ERROR;
        // No ToDevice here, since a region is already in device coordinates.
        dc->SetClip(source->Region());
    }
    return TypeOfRects(dc->ClipRects());
}

int GetClipBox(HDC handle, RECT* box) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr || box == nullptr)
        return ERROR;
    const std::vector<RECT>& rects = dc->ClipRects();
    // UnionRect ignores empty rectangles, so starting from zeros does not stretch the box towards
    // (0, 0). Without any rectangles the box stays empty.
    RECT bounds{0, 0, 0, 0};
    for (const RECT& r : rects)
        UnionRect(&bounds, &bounds, &r);
    const POINT origin = dc->State().viewportOrigin;
    // Back from device to logical units: a left edge at 30 with a viewport origin of 10 is
    // reported as 20.
    OffsetRect(&bounds, -origin.x, -origin.y);
    *box = bounds;
    return TypeOfRects(rects);
}

// Reports -1 for a bad handle and 0 when the DC has no clip of its own; in both cases the target
// region is left as it was.
int GetClipRgn(HDC handle, HRGN region) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    GdiRegion* target = FindHandle<GdiRegion>(region);
    if (dc == nullptr || target == nullptr)
        return -1;
    if (!dc->State().clip)
        return 0;
    target->Region() = *dc->State().clip;
    return 1;
}

BOOL PtVisible(HDC handle, int x, int y) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr)
        return FALSE;
    const POINT p = dc->ToDevice(x, y);
    // PtInRect leaves out the right and bottom edges, so a point at x equal to a rectangle's right
    // is outside it.
    for (const RECT& r : dc->ClipRects())
        if (PtInRect(&r, p))
            return TRUE;
    return FALSE;
}

BOOL RectVisible(HDC handle, const RECT* rect) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr || rect == nullptr)
        return FALSE;
    const RECT device = DeviceRect(dc, rect->left, rect->top, rect->right, rect->bottom);
    // One shared pixel is enough; the rectangle need not be wholly visible.
    for (const RECT& r : dc->ClipRects()) {
        RECT overlap;
        if (IntersectRect(&overlap, &r, &device))
            return TRUE;
    }
    return FALSE;
}

int GetDeviceCaps(HDC handle, int index) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    // A null handle asks about the screen, while a handle that names no DC gets 0.
    if (handle != nullptr && dc == nullptr)
        return 0;
    // The screen's figures are the starting point. A memory DC replaces only the depth, with that
    // of its selected bitmap, and still reports the screen's size. The bitmap is read without a
    // null check, so a memory DC must have one selected.
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN), bits = 32;
    if (dc != nullptr && dc->IsMemory()) {
        const PixelBuffer& pixels = dc->State().bitmap->Pixels();
        bits = pixels.BitsPerPixel();
    }
    switch (index) {
        case TECHNOLOGY:
            return DT_RASDISPLAY;
        case HORZSIZE:
            // Multiplies before dividing to keep precision: 480 pixels give 480 * 254 / 960 = 127
            // mm, while 480 / 960 first would give 0.
            return width * kMillimetresPerInchTimes10 / (kPixelsPerInch * 10);
        case VERTSIZE:
            return height * kMillimetresPerInchTimes10 / (kPixelsPerInch * 10);
        case HORZRES:
            return width;
        case VERTRES:
            return height;
        case BITSPIXEL:
            return bits;
        case PLANES:
            return 1;
        case NUMCOLORS:
            return -1;
        case RASTERCAPS:
            return RC_BITBLT | RC_STRETCHBLT;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return kPixelsPerInch;
        default:
            return 0;
    }
}

}  // namespace wce
