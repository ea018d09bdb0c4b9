/*
 * Builds square 32-bit bitmaps by writing straight into their memory, which gives pixel checks an
 * exact colour to expect.
 */
#include "tests/gridmenu/TestBitmaps.h"

#include <cstdint>

#include "gridmenu/CGridMenuItem.h"

using namespace wce;

UniqueBitmap MakeCellBitmap(COLORREF fill, int size, int frame) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    // A negative height stores the top row first, so row y starts at y * size.
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // With size 20 and frame 2, indexes 0, 1, 18 and 19 are frame, leaving a 16 x 16 fill.
            const bool edge = x < frame || y < frame || x >= size - frame || y >= size - frame;
            pixels[y * size + x] = PixelFromColor(edge ? kCellBitmapTransparent : fill);
        }
    }
    return bitmap;
}
