#pragma once
// A finished picture: 8-bit RGB pixels, 0xRRGGBB, row by row.
#include <cstdint>
#include <filesystem>
#include <vector>

class Picture {
public:
    Picture(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::uint32_t At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    void Set(int x, int y, std::uint32_t rgb) { m_pixels[static_cast<std::size_t>(y) * m_width + x] = rgb; }

    // An 8-bit RGB PNG file; false when it cannot be written.
    bool WritePng(const std::filesystem::path& path) const;

private:
    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
};
