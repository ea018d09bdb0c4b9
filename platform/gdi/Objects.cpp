#include "platform/gdi/Objects.h"

#include <cstring>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiLock.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/engine/DeviceContext.h"
#include "platform/gdi/engine/GdiBitmap.h"
#include "platform/gdi/engine/GdiBrush.h"
#include "platform/gdi/engine/GdiFont.h"
#include "platform/gdi/engine/GdiPen.h"
#include "platform/gdi/engine/GdiRegion.h"
#include "platform/gdi/engine/ObjectTable.h"

namespace wce {

namespace {

template <class Description>
int Describe(const Description& description, int size, LPVOID buffer) {
    if (buffer == nullptr) return static_cast<int>(sizeof(Description));
    if (size < static_cast<int>(sizeof(Description))) return 0;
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
    description.bmBits = bitmap.IsDibSection() ? const_cast<std::uint8_t*>(pixels.Bits()) : nullptr;
    return Describe(description, size, buffer);
}

int DescribeBrush(const GdiBrush& brush, int size, LPVOID buffer) {
    LOGBRUSH description{};
    switch (brush.GetKind()) {
        case GdiBrush::Kind::Solid: description.lbStyle = BS_SOLID; break;
        case GdiBrush::Kind::Null: description.lbStyle = BS_NULL; break;
        case GdiBrush::Kind::Pattern: description.lbStyle = BS_PATTERN; break;
    }
    description.lbColor = brush.Color();
    return Describe(description, size, buffer);
}

int DescribePen(const GdiPen& pen, int size, LPVOID buffer) {
    LOGPEN description{};
    description.lopnStyle = static_cast<UINT>(pen.Style());
    description.lopnWidth = POINT{pen.Width(), 0};
    description.lopnColor = pen.Color();
    return Describe(description, size, buffer);
}

}  // namespace

HGDIOBJ GetStockObject(int object) {
    GdiLockGuard guard(GdiLock());
    return ObjectTable::Get().Stock(object);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    GdiLockGuard guard(GdiLock());
    ObjectTable& table = ObjectTable::Get();
    if (!table.HasDC(dc)) return nullptr;
    if (auto* bitmap = table.Find<GdiBitmap>(object)) return dc->SelectBitmap(bitmap);
    if (auto* brush = table.Find<GdiBrush>(object)) return dc->SelectBrush(brush);
    if (auto* pen = table.Find<GdiPen>(object)) return dc->SelectPen(pen);
    if (auto* font = table.Find<GdiFont>(object)) return dc->SelectFont(font);
    if (table.Find<GdiRegion>(object) != nullptr) {
        const int type = SelectClipRgn(dc, static_cast<HRGN>(object));
        return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(type));
    }
    return nullptr;
}

HBITMAP SelectObject(HDC dc, HBITMAP bitmap) {
    return static_cast<HBITMAP>(SelectObject(dc, static_cast<HGDIOBJ>(bitmap)));
}
HBRUSH SelectObject(HDC dc, HBRUSH brush) {
    return static_cast<HBRUSH>(SelectObject(dc, static_cast<HGDIOBJ>(brush)));
}
HPEN SelectObject(HDC dc, HPEN pen) { return static_cast<HPEN>(SelectObject(dc, static_cast<HGDIOBJ>(pen))); }
HFONT SelectObject(HDC dc, HFONT font) {
    return static_cast<HFONT>(SelectObject(dc, static_cast<HGDIOBJ>(font)));
}

BOOL DeleteObject(HGDIOBJ object) {
    GdiLockGuard guard(GdiLock());
    return ObjectTable::Get().Delete(object) ? TRUE : FALSE;
}

int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
    GdiLockGuard guard(GdiLock());
    ObjectTable& table = ObjectTable::Get();
    if (auto* bitmap = table.Find<GdiBitmap>(object)) return DescribeBitmap(*bitmap, size, buffer);
    if (auto* font = table.Find<GdiFont>(object)) return Describe(font->LogFont(), size, buffer);
    if (auto* brush = table.Find<GdiBrush>(object)) return DescribeBrush(*brush, size, buffer);
    if (auto* pen = table.Find<GdiPen>(object)) return DescribePen(*pen, size, buffer);
    return 0;
}

UINT GetObjectType(HGDIOBJ object) {
    GdiLockGuard guard(GdiLock());
    return ObjectTable::Get().TypeOf(object);
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
    GdiLockGuard guard(GdiLock());
    if (!ObjectTable::Get().HasDC(dc)) return nullptr;
    const DcState& state = dc->State();
    switch (type) {
        case OBJ_BITMAP: return state.bitmap;
        case OBJ_BRUSH: return state.brush;
        case OBJ_PEN: return state.pen;
        case OBJ_FONT: return state.font;
        default: return nullptr;
    }
}

BOOL DeleteDC(HDC dc) {
    GdiLockGuard guard(GdiLock());
    ObjectTable& table = ObjectTable::Get();
    if (!table.HasDC(dc)) return FALSE;
    table.RemoveDC(dc);
    delete dc;
    return TRUE;
}

}  // namespace wce
