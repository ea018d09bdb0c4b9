#pragma once
// Internal to the drawing layer (its back ends and the test driver include it too).
// Host side: PNG files of bitmaps, DCs and surfaces (libpng), and bitmaps made from PNG data
// (the bitmap resources).
#include <cstddef>
#include <filesystem>

#include "platform/gdi/Objects.h"
#include "platform/gdi/internal/Surface.h"

namespace wce {

// 8-bit RGB PNG of the whole bitmap. FALSE if the bitmap is unknown or the file cannot be
// written.
BOOL SaveBitmapAsPng(HBITMAP bitmap, const std::filesystem::path& path);
// The bitmap selected into a memory DC, or the visible area of a surface DC.
BOOL SaveBitmapAsPng(HDC dc, const std::filesystem::path& path);
BOOL SaveSurfaceAsPng(const Surface& surface, const std::filesystem::path& path);

// A 32-bit bitmap from PNG data; transparent pixels are laid over white. 0 when the data is
// not a readable PNG.
HBITMAP CreateBitmapFromPng(const void* data, std::size_t size);
HBITMAP LoadPngAsBitmap(const std::filesystem::path& path);
// Reads a PNG file into surface (resized to the image). FALSE when unreadable.
BOOL ReadPngIntoSurface(const std::filesystem::path& path, Surface& surface);

}  // namespace wce
