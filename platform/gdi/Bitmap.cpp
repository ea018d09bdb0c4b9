/*
 * Creates bitmaps and registers them as handles, and copies colour-table entries to and from the
 * DIB section selected into a memory DC. The public functions hold the GDI lock throughout and
 * check their arguments first; the creating ones then allocate a pixel buffer with the format, row
 * order and padding that the kind of bitmap calls for. A failed check or allocation returns null
 * or 0 before anything is registered. Colours are kept as 0xRRGGBB numbers and converted from and
 * to RGBQUAD on the way.
 */
#include "platform/gdi/Bitmap.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/gdi/engine/DeviceContext.h"
#include "platform/gdi/engine/GdiBitmap.h"
#include "platform/gdi/internal/GdiLock.h"

namespace wce {

namespace {

// A monochrome row of 10 pixels needs 2 bytes: it takes 2 with this alignment and 4 with the one
// for DIB rows.
constexpr int kDdbRowAlignment = 2;
constexpr int kDibRowAlignment = 4;
constexpr DWORD kMask565Red = 0xF800, kMask565Green = 0x07E0, kMask565Blue = 0x001F;

bool FormatOfBits(UINT bits, PixelBuffer::Format* format) {
    switch (bits) {
        case 1:
            *format = PixelBuffer::Format::Mono;
            return true;
        case 4:
            *format = PixelBuffer::Format::Indexed4;
            return true;
        case 8:
            *format = PixelBuffer::Format::Indexed8;
            return true;
        // Sixteen bits mean 5-5-5 here; CreateDIBSection replaces this when it finds the 5-6-5
        // masks.
        case 16:
            *format = PixelBuffer::Format::Rgb555;
            return true;
        case 24:
            *format = PixelBuffer::Format::Rgb24;
            return true;
        case 32:
            *format = PixelBuffer::Format::Rgb32;
            return true;
        default:
            return false;
    }
}

// Red 0x12, green 0x34 and blue 0x56 give 0x123456. The reserved byte is dropped, and ToQuad
// writes it back as 0.
std::uint32_t FromQuad(const RGBQUAD& quad) {
    return (static_cast<std::uint32_t>(quad.rgbRed) << 16) | (quad.rgbGreen << 8) | quad.rgbBlue;
}

RGBQUAD ToQuad(std::uint32_t color) {
    return RGBQUAD{static_cast<BYTE>(color), static_cast<BYTE>(color >> 8), static_cast<BYTE>(color >> 16), 0};
}

HBITMAP Register(std::unique_ptr<GdiBitmap> bitmap) {
    return AddHandle<HBITMAP>(std::move(bitmap));
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    // A null handle is accepted and leads to 32 bits below; a handle that names no DC fails.
    if (handle != nullptr && dc == nullptr)
        return nullptr;
    // As on the device, a memory DC still holding its first bitmap makes monochrome bitmaps.
    const bool mono = dc != nullptr && dc->IsMemory() && dc->State().bitmap->Pixels().IsMono() &&
                      !dc->State().bitmap->Pixels().HasColorTable();
    auto bitmap = std::make_unique<GdiBitmap>(false);
    const auto format = mono ? PixelBuffer::Format::Mono : PixelBuffer::Format::Rgb32;
    if (!bitmap->Pixels().Allocate(width, height, format, true, kDdbRowAlignment))
        return nullptr;
    return Register(std::move(bitmap));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, LPCVOID bits) {
    GdiLockGuard guard(GdiLock());
    PixelBuffer::Format format;
    if (planes != 1 || !FormatOfBits(bitsPerPixel, &format))
        return nullptr;
    // No parameter here carries a colour table, so 4 and 8 bits are refused although FormatOfBits
    // knows them.
    if (format == PixelBuffer::Format::Indexed4 || format == PixelBuffer::Format::Indexed8)
        return nullptr;
    auto bitmap = std::make_unique<GdiBitmap>(false);
    if (!bitmap->Pixels().Allocate(width, height, format, true, kDdbRowAlignment))
        return nullptr;
    // The copy fills the whole buffer, so bits must hold all rows with their padding: 3 pixels at
    // 24 bits use 9 bytes, but each row takes 10.
    if (bits != nullptr)
        std::memcpy(bitmap->Pixels().Bits(), bits, bitmap->Pixels().SizeBytes());
    return Register(std::move(bitmap));
}

HBITMAP CreateDIBSection(HDC handle, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    // Cleared before the checks, so a failed call leaves the caller a null pointer instead of an
    // old value.
    if (bits != nullptr)
        *bits = nullptr;
    if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr || offset != 0)
        return nullptr;
    if (handle != nullptr && dc == nullptr)
        return nullptr;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biPlanes != 1)
        return nullptr;
    PixelBuffer::Format format;
    if (!FormatOfBits(header.biBitCount, &format))
        return nullptr;
    const DWORD* masks = reinterpret_cast<const DWORD*>(reinterpret_cast<const BYTE*>(info) + header.biSize);
    if (header.biCompression == BI_BITFIELDS) {
        // The masks decide between 5-6-5 and 5-5-5 at 16 bits. The 5-5-5 and 8-8-8 masks describe
        // the format already chosen, so they pass without a change; other masks fail.
        if (header.biBitCount == 16 && masks[0] == kMask565Red && masks[1] == kMask565Green && masks[2] == kMask565Blue)
            format = PixelBuffer::Format::Rgb565;
        else if (!(header.biBitCount == 32 && masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF) &&
                 !(header.biBitCount == 16 && masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x1F))
            return nullptr;
    } else if (header.biCompression != BI_RGB) {
        return nullptr;
    }
    const LONG height = std::abs(header.biHeight);
    auto bitmap = std::make_unique<GdiBitmap>(true);
    // The sign of the height only picks the row order: -20 allocates 20 rows, top first.
    if (!bitmap->Pixels().Allocate(header.biWidth, height, format, header.biHeight < 0, kDibRowAlignment))
        return nullptr;
    if (header.biBitCount <= 8) {
        const DWORD maximum = 1u << header.biBitCount;
        // A count of 0 or above the maximum reads the full table, so the caller's structure must
        // really hold that many quads after the header.
        const DWORD entries = (header.biClrUsed == 0 || header.biClrUsed > maximum) ? maximum : header.biClrUsed;
        const auto* quads = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + header.biSize);
        // The table has its full size even when fewer entries are given, so each possible pixel
        // value finds a colour: 8 bits with biClrUsed 16 reads 16 quads and leaves the other 240
        // black.
        std::vector<std::uint32_t> table(maximum, 0);
        for (DWORD i = 0; i < entries; ++i)
            table[i] = FromQuad(quads[i]);
        bitmap->Pixels().SetColorTable(std::move(table));
    }
    // Taken before Register, because the move leaves bitmap empty.
    if (bits != nullptr)
        *bits = bitmap->Pixels().Bits();
    return Register(std::move(bitmap));
}

UINT SetDIBColorTable(HDC handle, UINT start, UINT count, const RGBQUAD* colors) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr || !dc->IsMemory() || colors == nullptr)
        return 0;
    PixelBuffer& pixels = dc->State().bitmap->Pixels();
    if (!dc->State().bitmap->IsDibSection() || !pixels.HasColorTable())
        return 0;
    UINT done = 0;
    // Testing both limits at each step avoids the sum of start and count, which could overflow.
    // With 256 entries, start 250 and count 10, six are set and 6 is returned; start 300 gives 0.
    for (UINT i = start; i < pixels.ColorTable().size() && done < count; ++i, ++done)
        pixels.SetColorTableEntry(i, FromQuad(colors[done]));
    return done;
}

UINT GetDIBColorTable(HDC handle, UINT start, UINT count, RGBQUAD* colors) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr || !dc->IsMemory() || colors == nullptr)
        return 0;
    const PixelBuffer& pixels = dc->State().bitmap->Pixels();
    if (!dc->State().bitmap->IsDibSection() || !pixels.HasColorTable())
        return 0;
    UINT done = 0;
    // Output begins at colors[0] whatever start is, and elements from the returned count on stay
    // untouched.
    for (UINT i = start; i < pixels.ColorTable().size() && done < count; ++i, ++done)
        colors[done] = ToQuad(pixels.ColorTable()[i]);
    return done;
}

}  // namespace wce
