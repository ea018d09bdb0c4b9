/*
 * Selects, describes and deletes drawing objects by handle. A generic handle doesn't say what kind
 * it names, so the calls look it up as one engine type after another and act on the first match.
 * The typed SelectObject overloads all go through the generic one, which swaps the object into the
 * DC and hands back the previous one. Selection also governs lifetime: DeleteObject refuses an
 * object while it is selected. Each entry point that touches objects holds the drawing lock.
 */
#include "platform/gdi/Objects.h"

#include <cstring>

#include "platform/base/HandleTable.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/engine/DeviceContext.h"
#include "platform/gdi/engine/GdiBitmap.h"
#include "platform/gdi/engine/GdiBrush.h"
#include "platform/gdi/engine/GdiFont.h"
#include "platform/gdi/engine/GdiPen.h"
#include "platform/gdi/engine/GdiRegion.h"
#include "platform/gdi/engine/StockObjects.h"
#include "platform/gdi/internal/GdiLock.h"

namespace wce {

namespace {

// Shared size protocol of the descriptions: a null buffer asks for the size, a buffer that is too
// small gets nothing and returns 0, and a larger one is filled only up to the structure's size. A
// caller can therefore ask with null first, then allocate and call again.
template <class Description>
int Describe(const Description& description, int size, LPVOID buffer) {
    if (buffer == nullptr)
        return static_cast<int>(sizeof(Description));
    if (size < static_cast<int>(sizeof(Description)))
        return 0;
    std::memcpy(buffer, &description, sizeof(Description));
    return static_cast<int>(sizeof(Description));
}

int DescribeBitmap(const GdiBitmap& bitmap, int size, LPVOID buffer) {
    const PixelBuffer& pixels = bitmap.Pixels();
    BITMAP description{};
    description.bmType = 0;
    description.bmWidth = pixels.Width();
    description.bmHeight = pixels.Height();
    description.bmWidthBytes = static_cast<LONG>(pixels.RowBytes());
    description.bmPlanes = 1;
    description.bmBitsPixel = static_cast<WORD>(pixels.BitsPerPixel());
    // Only a DIB section exposes its pixels. The pointer leads to the bitmap's own storage, not a
    // copy, so it must not be used after the bitmap is deleted. Other bitmaps report null.
    description.bmBits = bitmap.IsDibSection() ? const_cast<std::uint8_t*>(pixels.Bits()) : nullptr;
    return Describe(description, size, buffer);
}

int DescribeBrush(const GdiBrush& brush, int size, LPVOID buffer) {
    // Zeroed first, so fields that are not set below don't carry stack contents into the caller's
    // buffer.
    LOGBRUSH description{};
    switch (brush.GetKind()) {
        case GdiBrush::Kind::Solid:
            description.lbStyle = BS_SOLID;
            break;
        case GdiBrush::Kind::Null:
            description.lbStyle = BS_NULL;
            break;
        case GdiBrush::Kind::Pattern:
            description.lbStyle = BS_PATTERN;
            break;
    }
    description.lbColor = brush.Color();
    return Describe(description, size, buffer);
}

int DescribePen(const GdiPen& pen, int size, LPVOID buffer) {
    LOGPEN description{};
    description.lopnStyle = static_cast<UINT>(pen.Style());
    // The width travels in x alone: a pen 3 wide is described as {3, 0}.
    description.lopnWidth = POINT{pen.Width(), 0};
    description.lopnColor = pen.Color();
    return Describe(description, size, buffer);
}

}  // namespace

// The caller gets no ownership: passing the handle to DeleteObject succeeds but frees nothing.
HGDIOBJ GetStockObject(int object) {
    GdiLockGuard guard(GdiLock());
    return HandleOf<HGDIOBJ>(StockObjects::Instance().Stock(object));
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr)
        return nullptr;
    // Each branch returns what was selected before. Callers should keep that handle and select it
    // back before deleting their own object, or DeleteObject will fail.
    if (auto* bitmap = FindHandle<GdiBitmap>(object))
        return HandleOf<HGDIOBJ>(dc->SelectBitmap(bitmap));
    if (auto* brush = FindHandle<GdiBrush>(object))
        return HandleOf<HGDIOBJ>(dc->SelectBrush(brush));
    if (auto* pen = FindHandle<GdiPen>(object))
        return HandleOf<HGDIOBJ>(dc->SelectPen(pen));
    if (auto* font = FindHandle<GdiFont>(object))
        return HandleOf<HGDIOBJ>(dc->SelectFont(font));
    // A region sets the clip instead of replacing a selected object, so there is no previous
    // handle to return. The result is a small number in pointer form and must not be selected or
    // deleted.
    if (FindHandle<GdiRegion>(object) != nullptr) {
        const int type = SelectClipRgn(handle, static_cast<HRGN>(object));
        return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(type));
    }
    return nullptr;
}

// The cast to HGDIOBJ picks the generic overload; without it this function would call itself
// without end. The cast back relies on the previous object being of the same kind as the new one.
// The three overloads below work the same way.
HBITMAP SelectObject(HDC dc, HBITMAP bitmap) {
    return static_cast<HBITMAP>(SelectObject(dc, static_cast<HGDIOBJ>(bitmap)));
}
HBRUSH SelectObject(HDC dc, HBRUSH brush) {
    return static_cast<HBRUSH>(SelectObject(dc, static_cast<HGDIOBJ>(brush)));
}
HPEN SelectObject(HDC dc, HPEN pen) {
    return static_cast<HPEN>(SelectObject(dc, static_cast<HGDIOBJ>(pen)));
}
HFONT SelectObject(HDC dc, HFONT font) {
    return static_cast<HFONT>(SelectObject(dc, static_cast<HGDIOBJ>(font)));
}

BOOL DeleteObject(HGDIOBJ object) {
    GdiLockGuard guard(GdiLock());
    const GdiObject* found = FindGdiObject(object);
    if (found == nullptr)
        return FALSE;
    // Tested before selection, so a stock object reports TRUE even while a DC is using it.
    if (found->IsStock())
        return TRUE;
    if (found->IsSelected())
        return FALSE;
    HandleTable::Instance().Remove(HandleValueOf(object));  // frees the object
    return TRUE;
}

// Regions have no description here and end in the final 0, like unknown handles. For a font the
// LOGFONT comes straight from the font object.
int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
    GdiLockGuard guard(GdiLock());
    if (auto* bitmap = FindHandle<GdiBitmap>(object))
        return DescribeBitmap(*bitmap, size, buffer);
    if (auto* font = FindHandle<GdiFont>(object))
        return Describe(font->LogFont(), size, buffer);
    if (auto* brush = FindHandle<GdiBrush>(object))
        return DescribeBrush(*brush, size, buffer);
    if (auto* pen = FindHandle<GdiPen>(object))
        return DescribePen(*pen, size, buffer);
    return 0;
}

UINT GetObjectType(HGDIOBJ object) {
    GdiLockGuard guard(GdiLock());
    const GdiObject* found = FindGdiObject(object);
    return found != nullptr ? found->ObjectType() : 0;
}

// Returns the handle of the object now in the DC's state without changing the selection. Types
// other than the four listed, regions among them, give null.
HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
    GdiLockGuard guard(GdiLock());
    const DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr)
        return nullptr;
    const DcState& state = dc->State();
    switch (type) {
        case OBJ_BITMAP:
            return HandleOf<HGDIOBJ>(state.bitmap);
        case OBJ_BRUSH:
            return HandleOf<HGDIOBJ>(state.brush);
        case OBJ_PEN:
            return HandleOf<HGDIOBJ>(state.pen);
        case OBJ_FONT:
            return HandleOf<HGDIOBJ>(state.font);
        default:
            return nullptr;
    }
}

// Objects still selected into this DC can't be freed by DeleteObject first, so delete the DC or
// select others before deleting them.
BOOL DeleteDC(HDC dc) {
    GdiLockGuard guard(GdiLock());
    return RemoveHandle<DeviceContext>(dc) ? TRUE : FALSE;  // frees the DC and its selections
}

}  // namespace wce
