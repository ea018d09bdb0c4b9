/*
 * Starts pictures out white and saves them through libpng's simplified interface, reporting
 * failure by the return value.
 */
#include "tools/nerika-mkpictures/Picture.h"

#include <png.h>

#include <cstring>

Picture::Picture(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height, 0xFFFFFF) {}

bool Picture::WritePng(const std::filesystem::path& path) const {
    std::vector<png_byte> rgb(m_pixels.size() * 3);
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        // The cast keeps only the low byte, so 0xD24A2E is written as D2, 4A, 2E.
        rgb[i * 3] = static_cast<png_byte>(m_pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<png_byte>(m_pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<png_byte>(m_pixels[i]);
    }
    png_image image;
    // libpng requires the structure to be cleared before its fields are set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 means tightly packed rows, as rgb is laid out.
    const int written = png_image_write_to_file(&image, path.string().c_str(), 0, rgb.data(), 0, nullptr);
    png_image_free(&image);
    return written != 0;
}
