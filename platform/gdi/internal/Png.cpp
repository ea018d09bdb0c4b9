/*
 * Moves pixels between PNG data and the drawing layer with libpng's png_image calls. Each save
 * goes through WriteRgb, which asks a callback for one pixel at a time; each load begins a read,
 * lets Decode finish it, then copies the pixels into a new bitmap or a surface. Saves hold GdiLock
 * from the pixel lookup to the end of the file write, while loads decode first and take the lock
 * just for the copy.
 */
#include "platform/gdi/internal/Png.h"

#include <cstring>
#include <vector>

#include <png.h>

#include "platform/base/HandleTable.h"
#include "platform/gdi/engine/DeviceContext.h"
#include "platform/gdi/engine/GdiBitmap.h"
#include "platform/gdi/internal/GdiLock.h"

namespace wce {

namespace {

constexpr int kRgbBytes = 3;
constexpr int kRgbaBytes = 4;
constexpr png_uint_32 kMaximumSide = 0x8000;  // the largest bitmap side we make

// Writes 8-bit RGB rows; pixelAt(x, y) gives 0x00RRGGBB.
template <class PixelAt>
BOOL WriteRgb(const std::filesystem::path& path, int width, int height, PixelAt pixelAt) {
    // An empty area, such as a surface DC with nothing visible, makes no file.
    if (width <= 0 || height <= 0)
        return FALSE;
    // The cast comes first so that the whole product is computed as std::size_t, not int.
    std::vector<png_byte> rgb(static_cast<std::size_t>(width) * height * kRgbBytes);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = pixelAt(x, y);
            png_byte* out = rgb.data() + (static_cast<std::size_t>(y) * width + x) * kRgbBytes;
            out[0] = static_cast<png_byte>(pixel >> 16);
            out[1] = static_cast<png_byte>(pixel >> 8);
            out[2] = static_cast<png_byte>(pixel);
        }
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // The row stride of 0 tells libpng that the rows are packed without padding, which is how the
    // loop above laid them out. The other 0 asks for no conversion to 8 bits, and there is no
    // colour map.
    const int written = png_image_write_to_file(&image, path.string().c_str(), 0, rgb.data(), 0, nullptr);
    png_image_free(&image);
    return written ? TRUE : FALSE;
}

// Reads a whole row at a time and serves its pixels from there. This relies on WriteRgb going
// through the image row by row; in column order each pixel would read a full row again.
BOOL WriteBuffer(const PixelBuffer& pixels, const std::filesystem::path& path) {
    std::vector<std::uint32_t> row(static_cast<std::size_t>(pixels.Width()));
    int cachedRow = -1;
    return WriteRgb(path, pixels.Width(), pixels.Height(), [&](int x, int y) {
        if (y != cachedRow) {
            pixels.ReadRow(0, y, pixels.Width(), row.data());
            cachedRow = y;
        }
        return row[static_cast<std::size_t>(x)];
    });
}

// Decodes PNG data to 0x00RRGGBB, transparent parts laid over white.
bool Decode(png_image& image, std::vector<std::uint32_t>& pixels) {
    // The sides are checked before anything is allocated from them, and the limit also means that
    // the int sizes the callers took are in range. Leaving early must free the state that the
    // begin-read call set up; a completed read releases it itself.
    if (image.width == 0 || image.height == 0 || image.width > kMaximumSide || image.height > kMaximumSide) {
        png_image_free(&image);
        return false;
    }
    // Setting the format makes libpng convert whatever the file holds to 8-bit RGBA, so the loop
    // below handles just one layout.
    image.format = PNG_FORMAT_RGBA;
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    std::vector<png_byte> rgba(count * kRgbaBytes);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const png_byte* p = rgba.data() + i * kRgbaBytes;
        const unsigned alpha = p[3];
        std::uint32_t pixel = 0;
        for (int channel = 0; channel < 3; ++channel) {
            // Mixes the channel with white by alpha, rounded to nearest: black at alpha 128 gives
            // (0 + 32385 + 127) / 255 = 127, and alpha 0 gives 255 whatever the colour.
            const unsigned value = (p[channel] * alpha + 255 * (255 - alpha) + 127) / 255;
            pixel = (pixel << 8) | value;
        }
        pixels[i] = pixel;
    }
    return true;
}

// Expects width times height pixels, rows top first. The bitmap gets its handle only once it is
// filled; if the allocation fails, the unique_ptr frees it and the result is null.
HBITMAP BitmapOf(int width, int height, const std::vector<std::uint32_t>& pixels) {
    GdiLockGuard guard(GdiLock());
    auto bitmap = std::make_unique<GdiBitmap>(false);
    if (!bitmap->Pixels().Allocate(width, height, PixelBuffer::Format::Rgb32, true, 2))
        return nullptr;
    for (int y = 0; y < height; ++y)
        bitmap->Pixels().WriteRow(0, y, width, pixels.data() + static_cast<std::size_t>(y) * width);
    return AddHandle<HBITMAP>(std::move(bitmap));
}

}  // namespace

BOOL SaveBitmapAsPng(HBITMAP bitmap, const std::filesystem::path& path) {
    GdiLockGuard guard(GdiLock());
    const GdiBitmap* found = FindHandle<GdiBitmap>(bitmap);
    if (found == nullptr)
        return FALSE;
    return WriteBuffer(found->Pixels(), path);
}

BOOL SaveBitmapAsPng(HDC handle, const std::filesystem::path& path) {
    GdiLockGuard guard(GdiLock());
    DeviceContext* dc = FindHandle<DeviceContext>(handle);
    if (dc == nullptr)
        return FALSE;
    // A memory DC saves its whole selected bitmap, whatever its clipping.
    if (dc->IsMemory())
        return WriteBuffer(dc->State().bitmap->Pixels(), path);
    // The visible box is in device coordinates, so each pixel read adds the target offset. Pixel
    // (0, 0) of the file is the top left corner of the box.
    const RECT box = dc->VisibleBox();
    const POINT offset = dc->TargetOffset();
    const PixelBuffer& pixels = *dc->Target();
    return WriteRgb(path, box.right - box.left, box.bottom - box.top,
                    [&](int x, int y) { return pixels.ReadPixel(box.left + x + offset.x, box.top + y + offset.y); });
}

// The lock keeps the size and pixels steady while the image is gathered.
BOOL SaveSurfaceAsPng(const Surface& surface, const std::filesystem::path& path) {
    GdiLockGuard guard(GdiLock());
    return WriteRgb(path, surface.Width(), surface.Height(),
                    [&](int x, int y) { return surface.Pixel(x, y) & 0xFFFFFF; });
}

HBITMAP CreateBitmapFromPng(const void* data, std::size_t size) {
    if (data == nullptr || size == 0)
        return nullptr;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return nullptr;
    // The sizes are taken while the image header is at hand, but used only after Decode has
    // accepted them.
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    std::vector<std::uint32_t> pixels;
    if (!Decode(image, pixels))
        return nullptr;
    return BitmapOf(width, height, pixels);
}

HBITMAP LoadPngAsBitmap(const std::filesystem::path& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.string().c_str()))
        return nullptr;
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    std::vector<std::uint32_t> pixels;
    if (!Decode(image, pixels))
        return nullptr;
    return BitmapOf(width, height, pixels);
}

// The surface is touched only after a full decode, so an unreadable file leaves its size and
// pixels as they were.
BOOL ReadPngIntoSurface(const std::filesystem::path& path, Surface& surface) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.string().c_str()))
        return FALSE;
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    std::vector<std::uint32_t> pixels;
    if (!Decode(image, pixels))
        return FALSE;
    GdiLockGuard guard(GdiLock());
    // Resizing first makes the surface's rows exactly width pixels long, so each row is one copy.
    // It also replaces the pixel storage: Row pointers taken earlier no longer hold.
    surface.Resize(width, height);
    for (int y = 0; y < height; ++y)
        std::memcpy(surface.Row(y), pixels.data() + static_cast<std::size_t>(y) * width,
                    static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    return TRUE;
}

}  // namespace wce
