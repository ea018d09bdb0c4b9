/*
 * Creates brushes behind HBRUSH handles and keeps each DC's brush origin. Both pattern routes meet
 * in CreatePatternBrush, which copies the pixels; a packed DIB is first unpacked into a temporary
 * DIB section.
 */
#include "platform/gdi/Brush.h"

#include <cstdlib>

#include "platform/base/HandleTable.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/engine/DeviceContext.h"
#include "platform/gdi/engine/GdiBitmap.h"
#include "platform/gdi/engine/GdiBrush.h"
#include "platform/gdi/internal/GdiLock.h"

namespace wce {

HBRUSH CreateSolidBrush(COLORREF color) {
    GdiLockGuard guard(GdiLock());
    return AddHandle<HBRUSH>(std::make_unique<GdiBrush>(GdiBrush::Kind::Solid, color));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    GdiLockGuard guard(GdiLock());
    const GdiBitmap* source = FindHandle<GdiBitmap>(bitmap);
    if (source == nullptr)
        return nullptr;
    auto brush = std::make_unique<GdiBrush>(GdiBrush::Kind::Pattern);
    brush->Pattern().CopyFrom(source->Pixels());
    return AddHandle<HBRUSH>(std::move(brush));
}

HBRUSH CreateDIBPatternBrushPt(LPCVOID packedDib, UINT usage) {
    // Only a table of RGBQUAD colours is understood, which the size sum below depends on.
    if (packedDib == nullptr || usage != DIB_RGB_COLORS)
        return nullptr;
    const auto* info = static_cast<const BITMAPINFO*>(packedDib);
    const BITMAPINFOHEADER& header = info->bmiHeader;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, info, usage, &bits, nullptr, 0);
    if (dib == nullptr)
        return nullptr;
    // The pixels follow the header and its table. With biClrUsed 0, a 4-bit DIB has 16 entries, or
    // 64 bytes; BI_BITFIELDS puts three DWORD masks, 12 bytes, there instead.
    DWORD tableBytes = 0;
    if (header.biBitCount <= 8)
        tableBytes = (header.biClrUsed ? header.biClrUsed : (1u << header.biBitCount)) * sizeof(RGBQUAD);
    else if (header.biCompression == BI_BITFIELDS)
        tableBytes = 3 * sizeof(DWORD);
    const BYTE* pixels = static_cast<const BYTE*>(packedDib) + header.biSize + tableBytes;
    // A negative height marks a top-down DIB, so the row count is its absolute value. The section
    // was made from the same header, so one flat copy keeps the row order.
    const std::size_t size = static_cast<std::size_t>(DibRowBytes(header.biWidth, header.biBitCount)) *
                             static_cast<std::size_t>(std::abs(header.biHeight));
    std::copy(pixels, pixels + size, static_cast<BYTE*>(bits));
    HBRUSH brush = CreatePatternBrush(dib);
    // The brush has its own pixels by now, and the section must go even if no brush was made.
    DeleteObject(dib);
    return brush;
}

BOOL SetBrushOrgEx(HDC handle, int x, int y, POINT* previous) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr)
        return FALSE;
    if (previous != nullptr)
        *previous = dc->State().brushOrigin;
    // Stored as given, without ToDevice, since the origin is in device units.
    dc->State().brushOrigin = POINT{x, y};
    return TRUE;
}

BOOL GetBrushOrgEx(HDC handle, POINT* origin) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr || origin == nullptr)
        return FALSE;
    *origin = dc->State().brushOrigin;
    return TRUE;
}

}  // namespace wce
