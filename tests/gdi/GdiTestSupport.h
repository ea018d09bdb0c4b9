#pragma once
// Small fixtures for the drawing tests: one-bit DIB sections and owners that release every
// handle (the 32-bit canvas is tests/support/DibCanvas).
#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/internal/ScopedSelect.h"
#include "tests/support/DibCanvas.h"

namespace gdi_test {

// A one-bit DIB section of width x height (top-down unless bottomUp) with the two-entry colour
// table {color0, color1}; rows are set from strings of '0' and '1'.
struct MonoDib {
    MonoDib(int width, int height, wce::COLORREF color0, wce::COLORREF color1, bool bottomUp = false)
        : width(width), height(height) {
        struct {
            wce::BITMAPINFOHEADER header;
            wce::RGBQUAD colors[2];
        } info{};
        info.header.biSize = sizeof(wce::BITMAPINFOHEADER);
        info.header.biWidth = width;
        info.header.biHeight = bottomUp ? height : -height;
        info.header.biPlanes = 1;
        info.header.biBitCount = 1;
        info.header.biCompression = wce::BI_RGB;
        info.header.biClrUsed = 2;
        info.colors[0] = Quad(color0);
        info.colors[1] = Quad(color1);
        void* pixels = nullptr;
        bitmap.reset(wce::CreateDIBSection(nullptr, reinterpret_cast<wce::BITMAPINFO*>(&info), wce::DIB_RGB_COLORS,
                                           &pixels, nullptr, 0));
        bits = static_cast<std::uint8_t*>(pixels);
        stride = wce::DibRowBytes(width, 1);
        topRowOffset = bottomUp;
    }
    static wce::RGBQUAD Quad(wce::COLORREF c) {
        return wce::RGBQUAD{wce::GetBValue(c), wce::GetGValue(c), wce::GetRValue(c), 0};
    }
    void SetRow(int y, const char* pattern) {
        std::uint8_t* row = bits + (topRowOffset ? (height - 1 - y) : y) * stride;
        for (int x = 0; x < width && pattern[x]; ++x) {
            const std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
            if (pattern[x] == '1')
                row[x >> 3] |= mask;
            else
                row[x >> 3] &= static_cast<std::uint8_t>(~mask);
        }
    }
    void SetAll(bool one) {
        for (int y = 0; y < height; ++y)
            for (int i = 0; i < stride; ++i)
                bits[y * stride + i] = one ? 0xFF : 0x00;
    }
    int width;
    int height;
    wce::UniqueBitmap bitmap;
    std::uint8_t* bits = nullptr;
    int stride = 0;
    bool topRowOffset = false;
};

// A memory DC with a bitmap selected for the test's scope.
class SelectedDC {
public:
    explicit SelectedDC(wce::HBITMAP bitmap) : m_dc(wce::CreateCompatibleDC(nullptr)) {
        m_previous = wce::SelectObject(m_dc.get(), bitmap);
    }
    ~SelectedDC() { wce::SelectObject(m_dc.get(), m_previous); }
    SelectedDC(const SelectedDC&) = delete;
    SelectedDC& operator=(const SelectedDC&) = delete;
    wce::HDC Dc() const { return m_dc.get(); }

private:
    wce::UniqueDC m_dc;
    wce::HGDIOBJ m_previous;
};

}  // namespace gdi_test
