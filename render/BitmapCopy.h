#pragma once
// Copies a whole bitmap at its own size onto a surface.
#include "platform/gdi/Gdi.h"

// The bitmap's size, or false when it is not a bitmap.
bool GetBitmapSize(wce::HBITMAP bitmap, wce::SIZE* size);
void CopyBitmapTo(wce::HDC dc, wce::HBITMAP bitmap, int x, int y);
