#pragma once
// A memory DC with a top-down 32-bit DIB section selected, whose pixels (0x00RRGGBB) the test
// reads and writes directly.
#include <cstdint>

#include "platform/gdi/Gdi.h"

class DibCanvas {
public:
    DibCanvas(int width, int height, wce::COLORREF fill = wce::RGB(255, 255, 255));
    ~DibCanvas();
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    wce::HDC Dc() const { return m_dc.get(); }
    wce::HBITMAP Bitmap() const { return m_bitmap.get(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // As a wce::COLORREF, to compare with what the drawing calls were given.
    wce::COLORREF At(int x, int y) const;
    void Set(int x, int y, wce::COLORREF color) const;
    // The raw pixels, rows top first, high byte included.
    std::uint32_t* Pixels() const { return m_pixels; }
    void Fill(wce::COLORREF color) const;
    // Bounding box of the pixels that differ from color; empty when none do.
    wce::RECT BoundsNot(wce::COLORREF color) const;
    int CountNot(wce::COLORREF color) const;

private:
    int m_width;
    int m_height;
    wce::UniqueBitmap m_bitmap;
    wce::UniqueDC m_dc;
    std::uint32_t* m_pixels = nullptr;
    wce::HGDIOBJ m_previous = nullptr;
};
