#pragma once
// Public device API (platform/gdi/Gdi.h).
// Bitmaps: device-dependent bitmaps (monochrome or colour, like the screen) and DIB sections
// whose pixels the caller reads and writes through the bits pointer.
#include "platform/base/Types.h"
#include "platform/gdi/Objects.h"

namespace wce {

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;  // bytes per row
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;  // the pixels of a DIB section, else 0
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // positive: rows bottom first; negative: rows top first
    WORD biPlanes;
    WORD biBitCount;  // 1, 4, 8, 16, 24 or 32
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;  // colour-table entries; 0 = 2^biBitCount for 1, 4 and 8 bits
    DWORD biClrImportant;
};

// The colour table follows the header; a caller that needs more than one entry declares its
// own structure with a longer table (as the device's headers expect).
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr UINT DIB_PAL_COLORS = 1;

// Bytes per row of a DIB: rows are padded to a multiple of 4 bytes.
constexpr LONG DibRowBytes(LONG width, int bitsPerPixel) {
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

// A bitmap in the format of the DC's current surface: monochrome when a memory DC still holds
// its initial 1 x 1 monochrome bitmap (as on the device), 32 bits otherwise. A null DC means
// the screen. Pixels start black.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

// A device-dependent bitmap of 1 or 32 bits per pixel (also 16 and 24), rows padded to
// 2 bytes; bits (may be null) gives the initial rows, top first. Pixels start black.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, LPCVOID bits);

// A DIB section: *bits receives the pixel memory (rows padded to 4 bytes, bottom first unless
// biHeight is negative), owned by the bitmap. Only DIB_RGB_COLORS and BI_RGB (or BI_BITFIELDS
// with 16 and 32 bits, read as 5-6-5 and 8-8-8) are supported; section and offset must be 0.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);

// The colour table of the DIB section selected into dc (1, 4 and 8 bits). Return entries done.
UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors);
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors);

}  // namespace wce
