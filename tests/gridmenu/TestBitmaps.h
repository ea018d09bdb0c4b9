#pragma once
// Cell backgrounds made by the tests: a square of one colour inside a frame of the cells'
// transparent colour, the way the program's pictures leave their corners out.
#include "platform/gdi/Gdi.h"

inline constexpr wce::COLORREF kNormalFill = wce::RGB(40, 90, 200);
inline constexpr wce::COLORREF kSelectedFill = wce::RGB(230, 160, 20);
inline constexpr wce::COLORREF kDisabledFill = wce::RGB(120, 120, 120);
inline constexpr int kCellBitmapSize = 20;
inline constexpr int kCellBitmapFrame = 2;

// size x size, the outer frame pixels in the transparent colour 0x8080FF.
wce::UniqueBitmap MakeCellBitmap(wce::COLORREF fill, int size = kCellBitmapSize, int frame = kCellBitmapFrame);

struct CellBitmaps {
    wce::UniqueBitmap normal = MakeCellBitmap(kNormalFill);
    wce::UniqueBitmap selected = MakeCellBitmap(kSelectedFill);
    wce::UniqueBitmap disabled = MakeCellBitmap(kDisabledFill);
    wce::UniqueBitmap fourth = MakeCellBitmap(wce::RGB(0, 0, 0));
};
