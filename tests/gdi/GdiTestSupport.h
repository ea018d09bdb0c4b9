#pragma once
// Small fixtures for the drawing tests: 32-bit DIB sections whose pixels the test reads
// directly, and owners that release every handle.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"

namespace gdi_test {

// A memory DC with a top-down 32-bit DIB section selected; pixels are 0x00RRGGBB.
class DibCanvas {
public:
    DibCanvas(int width, int height, wce::COLORREF fill = wce::RGB(255, 255, 255)) : width_(width), height_(height) {
        wce::BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(wce::BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = wce::BI_RGB;
        void* bits = nullptr;
        bitmap_.reset(wce::CreateDIBSection(nullptr, &info, wce::DIB_RGB_COLORS, &bits, nullptr, 0));
        pixels_ = static_cast<std::uint32_t*>(bits);
        dc_.reset(wce::CreateCompatibleDC(nullptr));
        previous_ = wce::SelectObject(dc_.get(), bitmap_.get());
        Fill(fill);
    }
    ~DibCanvas() { wce::SelectObject(dc_.get(), previous_); }
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    wce::HDC dc() const { return dc_.get(); }
    wce::HBITMAP bitmap() const { return bitmap_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    // As a wce::COLORREF, to compare with what the drawing calls were given.
    wce::COLORREF at(int x, int y) const { return wce::ColorFromPixel(pixels_[y * width_ + x] & 0xFFFFFF); }
    void set(int x, int y, wce::COLORREF color) { pixels_[y * width_ + x] = wce::PixelFromColor(color); }
    // The raw pixels, rows top first, high byte included.
    std::uint32_t* pixels() const { return pixels_; }
    void Fill(wce::COLORREF color) {
        for (int i = 0; i < width_ * height_; ++i) pixels_[i] = wce::PixelFromColor(color);
    }
    // Bounding box of the pixels that differ from color; empty when none do.
    wce::RECT BoundsNot(wce::COLORREF color) const {
        wce::RECT box{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (at(x, y) != color) {
                    box.left = std::min<wce::LONG>(box.left, x);
                    box.top = std::min<wce::LONG>(box.top, y);
                    box.right = std::max<wce::LONG>(box.right, x + 1);
                    box.bottom = std::max<wce::LONG>(box.bottom, y + 1);
                }
        if (box.right == 0) return wce::RECT{0, 0, 0, 0};
        return box;
    }
    int CountNot(wce::COLORREF color) const {
        int count = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) count += at(x, y) != color;
        return count;
    }

private:
    int width_;
    int height_;
    wce::UniqueBitmap bitmap_;
    wce::UniqueDC dc_;
    std::uint32_t* pixels_ = nullptr;
    wce::HGDIOBJ previous_ = nullptr;
};

// A one-bit DIB section of width x height (top-down unless bottomUp) with the two-entry colour
// table {color0, color1}; rows are set from strings of '0' and '1'.
struct MonoDib {
    MonoDib(int width, int height, wce::COLORREF color0, wce::COLORREF color1, bool bottomUp = false) : width(width), height(height) {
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
            if (pattern[x] == '1') row[x >> 3] |= mask;
            else row[x >> 3] &= static_cast<std::uint8_t>(~mask);
        }
    }
    void SetAll(bool one) {
        for (int y = 0; y < height; ++y)
            for (int i = 0; i < stride; ++i) bits[y * stride + i] = one ? 0xFF : 0x00;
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
    explicit SelectedDC(wce::HBITMAP bitmap) : dc_(wce::CreateCompatibleDC(nullptr)) {
        previous_ = wce::SelectObject(dc_.get(), bitmap);
    }
    ~SelectedDC() { wce::SelectObject(dc_.get(), previous_); }
    SelectedDC(const SelectedDC&) = delete;
    SelectedDC& operator=(const SelectedDC&) = delete;
    wce::HDC dc() const { return dc_.get(); }

private:
    wce::UniqueDC dc_;
    wce::HGDIOBJ previous_;
};

}  // namespace gdi_test
