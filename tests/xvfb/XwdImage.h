#pragma once
// A window dump written by xwd (X Window Dump, ZPixmap at 24 or 32 bits a pixel), read into
// 0x00RRGGBB pixels.
//
// Layout: a header of 25 32-bit words in big-endian order (header size, file version 7, pixmap
// format, depth, width, height, x offset, byte order, bitmap unit, bit order, pad, bits per
// pixel, bytes per line, visual class, red/green/blue masks, bits per rgb, colour-map entries,
// colour count, window width, height, x, y, border width), the window name up to the header
// size, the colours (12 bytes each), then the rows.
#include <cstdint>
#include <string>
#include <vector>

class XwdImage {
public:
    // False with the reason in error when the bytes are not such a dump.
    bool Read(const std::string& bytes, std::string& error);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::uint32_t Pixel(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};
