/*
 * Blits a whole bitmap unscaled through a temporary memory DC; a handle whose size cannot be read
 * draws nothing.
 */
#include "render/BitmapCopy.h"

using namespace wce;

bool GetBitmapSize(HBITMAP bitmap, SIZE* size) {
    BITMAP info{};
    if (bitmap == nullptr || GetObject(bitmap, sizeof info, &info) == 0)
        return false;
    *size = SIZE{info.bmWidth, info.bmHeight};
    return true;
}

void CopyBitmapTo(HDC dc, HBITMAP bitmap, int x, int y) {
    SIZE size{};
    if (!GetBitmapSize(bitmap, &size))
        return;
    UniqueDC source(CreateCompatibleDC(dc));
    if (!source)
        return;
    HGDIOBJ previous = SelectObject(source.get(), static_cast<HGDIOBJ>(bitmap));
    BitBlt(dc, x, y, size.cx, size.cy, source.get(), 0, 0, SRCCOPY);
    // The caller's bitmap is deselected before source goes out of scope and its DC is destroyed.
    SelectObject(source.get(), previous);
}
