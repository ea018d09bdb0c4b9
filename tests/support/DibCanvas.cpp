/*
 * Gives tests a drawing surface whose pixels they can reach without GDI calls. The constructor
 * selects a DIB section into a memory DC, so what is drawn through Dc() lands in the memory
 * m_pixels points to. Pixel (x, y) is at y * width + x, as 32-bit rows have no padding;
 * coordinates are not checked against the size.
 */
#include "tests/support/DibCanvas.h"

#include <algorithm>

DibCanvas::DibCanvas(int width, int height, wce::COLORREF fill) : m_width(width), m_height(height) {
    wce::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(wce::BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run from the top down, which the indexing relies on.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = wce::BI_RGB;
    void* bits = nullptr;
    m_bitmap.reset(wce::CreateDIBSection(nullptr, &info, wce::DIB_RGB_COLORS, &bits, nullptr, 0));
    m_pixels = static_cast<std::uint32_t*>(bits);
    m_dc.reset(wce::CreateCompatibleDC(nullptr));
    m_previous = wce::SelectObject(m_dc.get(), m_bitmap.get());
    Fill(fill);
}

DibCanvas::~DibCanvas() {
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back before
    // the members are released.
    wce::SelectObject(m_dc.get(), m_previous);
}

wce::COLORREF DibCanvas::At(int x, int y) const {
    // The high byte is masked off because drawing may leave anything there, and it must not affect
    // comparisons.
    return wce::ColorFromPixel(m_pixels[y * m_width + x] & 0xFFFFFF);
}

void DibCanvas::Set(int x, int y, wce::COLORREF color) const {
    m_pixels[y * m_width + x] = wce::PixelFromColor(color);
}

void DibCanvas::Fill(wce::COLORREF color) const {
    for (int i = 0; i < m_width * m_height; ++i)
        m_pixels[i] = wce::PixelFromColor(color);
}

// The box starts inside out, so the first differing pixel sets all four sides. Right and bottom
// are exclusive: a single pixel at (3, 5) gives {3, 5, 4, 6}, and a right side still at 0 means
// none was found.
wce::RECT DibCanvas::BoundsNot(wce::COLORREF color) const {
    wce::RECT box{m_width, m_height, 0, 0};
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (At(x, y) == color)
                continue;
            box.left = std::min<wce::LONG>(box.left, x);
            box.top = std::min<wce::LONG>(box.top, y);
            box.right = std::max<wce::LONG>(box.right, x + 1);
            box.bottom = std::max<wce::LONG>(box.bottom, y + 1);
        }
    }
    if (box.right == 0)
        return wce::RECT{0, 0, 0, 0};
    return box;
}

int DibCanvas::CountNot(wce::COLORREF color) const {
    int count = 0;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x)
            count += At(x, y) != color;
    }
    return count;
}
