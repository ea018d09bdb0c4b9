#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/GdiLock.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/engine/DeviceContext.h"
#include "platform/gdi/engine/GdiBitmap.h"
#include "platform/gdi/engine/GdiRegion.h"
#include "platform/gdi/engine/ObjectTable.h"

namespace wce {

namespace {

constexpr int kPixelsPerInch = 96;
constexpr int kMillimetresPerInchTimes10 = 254;

bool Live(HDC dc) { return ObjectTable::Get().HasDC(dc); }

int TypeOfRects(const std::vector<RECT>& rects) {
    if (rects.empty()) return NULLREGION;
    return rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT DeviceRect(HDC dc, int left, int top, int right, int bottom) {
    const POINT a = dc->ToDevice(left, top), b = dc->ToDevice(right, bottom);
    return RECT{a.x, a.y, b.x, b.y};
}

// The DC's own clip region, or everything when it has none (drawing is cut to the visible
// area anyway, whatever bitmap is selected later).
constexpr LONG kEverywhere = 0x3FFFFFFF;
PixelRegion CurrentClip(HDC dc) {
    if (dc->State().clip) return *dc->State().clip;
    return PixelRegion(RECT{-kEverywhere, -kEverywhere, kEverywhere, kEverywhere});
}

}  // namespace

HDC CreateCompatibleDC(HDC dc) {
    GdiLockGuard guard(GdiLock());
    if (dc != nullptr && !Live(dc)) return nullptr;
    auto* memory = new DeviceContext();
    ObjectTable::Get().AddDC(memory);
    return memory;
}

int SaveDC(HDC dc) {
    GdiLockGuard guard(GdiLock());
    return Live(dc) ? dc->Save() : 0;
}

BOOL RestoreDC(HDC dc, int savedLevel) {
    GdiLockGuard guard(GdiLock());
    return Live(dc) && dc->Restore(savedLevel) ? TRUE : FALSE;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    GdiLockGuard guard(GdiLock());
    if (!Live(dc)) return CLR_INVALID;
    const COLORREF previous = dc->State().textColor;
    dc->State().textColor = color & 0xFFFFFF;
    return previous;
}

COLORREF GetTextColor(HDC dc) {
    GdiLockGuard guard(GdiLock());
    return Live(dc) ? dc->State().textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    GdiLockGuard guard(GdiLock());
    if (!Live(dc)) return CLR_INVALID;
    const COLORREF previous = dc->State().bkColor;
    dc->State().bkColor = color & 0xFFFFFF;
    return previous;
}

COLORREF GetBkColor(HDC dc) {
    GdiLockGuard guard(GdiLock());
    return Live(dc) ? dc->State().bkColor : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
    GdiLockGuard guard(GdiLock());
    if (!Live(dc) || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = dc->State().bkMode;
    dc->State().bkMode = mode;
    return previous;
}

int GetBkMode(HDC dc) {
    GdiLockGuard guard(GdiLock());
    return Live(dc) ? dc->State().bkMode : 0;
}

int SetROP2(HDC dc, int mode) {
    GdiLockGuard guard(GdiLock());
    if (!Live(dc) || mode < R2_BLACK || mode > R2_WHITE) return 0;
    const int previous = dc->State().rop2;
    dc->State().rop2 = mode;
    return previous;
}

int GetROP2(HDC dc) {
    GdiLockGuard guard(GdiLock());
    return Live(dc) ? dc->State().rop2 : 0;
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous) {
    GdiLockGuard guard(GdiLock());
    if (!Live(dc)) return FALSE;
    if (previous != nullptr) *previous = dc->State().viewportOrigin;
    dc->State().viewportOrigin = POINT{x, y};
    return TRUE;
}

BOOL GetViewportOrgEx(HDC dc, POINT* origin) {
    GdiLockGuard guard(GdiLock());
    if (!Live(dc) || origin == nullptr) return FALSE;
    *origin = dc->State().viewportOrigin;
    return TRUE;
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous) {
    GdiLockGuard guard(GdiLock());
    if (!Live(dc)) return FALSE;
    POINT& origin = dc->State().viewportOrigin;
    if (previous != nullptr) *previous = origin;
    origin.x += dx;
    origin.y += dy;
    return TRUE;
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    GdiLockGuard guard(GdiLock());
    if (!Live(dc)) return ERROR;
    PixelRegion clip = CurrentClip(dc);
    clip.IntersectWith(DeviceRect(dc, left, top, right, bottom));
    dc->SetClip(std::move(clip));
    return TypeOfRects(dc->ClipRects());
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    GdiLockGuard guard(GdiLock());
    if (!Live(dc)) return ERROR;
    PixelRegion clip = CurrentClip(dc);
    clip.Subtract(DeviceRect(dc, left, top, right, bottom));
    dc->SetClip(std::move(clip));
    return TypeOfRects(dc->ClipRects());
}

int SelectClipRgn(HDC dc, HRGN region) {
    GdiLockGuard guard(GdiLock());
    if (!Live(dc)) return ERROR;
    if (region == nullptr) {
        dc->SetClip(std::nullopt);
    } else {
        const GdiRegion* source = ObjectTable::Get().Find<GdiRegion>(region);
        if (source == nullptr) return ERROR;
        dc->SetClip(source->Region());
    }
    return TypeOfRects(dc->ClipRects());
}

int GetClipBox(HDC dc, RECT* box) {
    GdiLockGuard guard(GdiLock());
    if (!Live(dc) || box == nullptr) return ERROR;
    const std::vector<RECT>& rects = dc->ClipRects();
    RECT bounds{0, 0, 0, 0};
    for (const RECT& r : rects) UnionRect(&bounds, &bounds, &r);
    const POINT origin = dc->State().viewportOrigin;
    OffsetRect(&bounds, -origin.x, -origin.y);
    *box = bounds;
    return TypeOfRects(rects);
}

int GetClipRgn(HDC dc, HRGN region) {
    GdiLockGuard guard(GdiLock());
    GdiRegion* target = ObjectTable::Get().Find<GdiRegion>(region);
    if (!Live(dc) || target == nullptr) return -1;
    if (!dc->State().clip) return 0;
    target->Region() = *dc->State().clip;
    return 1;
}

BOOL PtVisible(HDC dc, int x, int y) {
    GdiLockGuard guard(GdiLock());
    if (!Live(dc)) return FALSE;
    const POINT p = dc->ToDevice(x, y);
    for (const RECT& r : dc->ClipRects())
        if (PtInRect(&r, p)) return TRUE;
    return FALSE;
}

BOOL RectVisible(HDC dc, const RECT* rect) {
    GdiLockGuard guard(GdiLock());
    if (!Live(dc) || rect == nullptr) return FALSE;
    const RECT device = DeviceRect(dc, rect->left, rect->top, rect->right, rect->bottom);
    for (const RECT& r : dc->ClipRects()) {
        RECT overlap;
        if (IntersectRect(&overlap, &r, &device)) return TRUE;
    }
    return FALSE;
}

int GetDeviceCaps(HDC dc, int index) {
    GdiLockGuard guard(GdiLock());
    if (dc != nullptr && !Live(dc)) return 0;
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN), bits = 32;
    if (dc != nullptr && dc->IsMemory()) {
        const PixelBuffer& pixels = dc->State().bitmap->Pixels();
        bits = pixels.BitsPerPixel();
    }
    switch (index) {
        case TECHNOLOGY: return DT_RASDISPLAY;
        case HORZSIZE: return width * kMillimetresPerInchTimes10 / (kPixelsPerInch * 10);
        case VERTSIZE: return height * kMillimetresPerInchTimes10 / (kPixelsPerInch * 10);
        case HORZRES: return width;
        case VERTRES: return height;
        case BITSPIXEL: return bits;
        case PLANES: return 1;
        case NUMCOLORS: return -1;
        case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
        case LOGPIXELSX:
        case LOGPIXELSY: return kPixelsPerInch;
        default: return 0;
    }
}

}  // namespace wce
