/*
 * Draws two-byte characters from a font file, reading each glyph as it is needed. The constructor
 * opens the file, sizes the glyph buffer and makes a one-bit image; if the file fails to open or
 * its glyphs are too large, m_open stays false and the drawing methods return at once. DrawString
 * works out a whole-number scale and the cell positions, then hands each byte pair to DrawChar,
 * which reads the glyph into the buffer, copies it into the image and blits that through the
 * memory device context.
 */
#include "render/CHBFBitmapFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/Debug.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Text.h"
#include "render/GlyphLimits.h"

using namespace wce;

namespace {

// RGBQUAD stores blue first while a COLORREF has red in its low byte, so the channels are picked
// out one by one.
RGBQUAD QuadFromColor(COLORREF color) {
    return RGBQUAD{GetBValue(color), GetGValue(color), GetRValue(color), 0};
}

// Division rounding towards minus infinity, so that a cell lower than the glyph moves it up.
int FloorHalf(int value) {
    // For -3 this gives -((1 + 3) / 2) = -2, where plain integer division would give -1.
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

}  // namespace

CHBFBitmapFont::CHBFBitmapFont(const WCHAR* path) : m_hbfFont(OpenHBFFontFile(path)) {
    if (!m_hbfFont)
        return;
    if (m_hbfFont->bitmapBox.width > kMaxGlyphWidth || m_hbfFont->bitmapBox.height > kMaxGlyphHeight) {
        OutputDebugString("CHBFBitmapFont: glyphs larger than the fonts draw\n");
        m_hbfFont.reset();
        return;
    }
    m_open = true;
    m_glyphWidth = m_hbfFont->bitmapBox.width;
    m_glyphHeight = m_hbfFont->bitmapBox.height;
    // Whole bytes per row, as the reader fills them, even for a width that is no multiple of 8.
    m_glyphRowBytes = (m_glyphWidth + 7) / 8;
    // A glyph 12 pixels wide and 12 high takes (12 + 7) / 8 = 2 bytes per row and 24 bytes in all.
    m_glyphBuffer.assign(static_cast<std::size_t>(m_glyphRowBytes * m_glyphHeight), 0);

    BITMAPINFOHEADER& header = m_imageDescription.header;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = m_glyphWidth;
    header.biHeight = -m_glyphHeight;  // rows top first
    header.biPlanes = 1;
    header.biBitCount = 1;
    header.biCompression = BI_RGB;
    header.biClrUsed = 2;
    // ReadHBFGlyph delivers 0 bits for ink, so entry 0 has to be the ink colour.
    m_imageDescription.colors[0] = QuadFromColor(RGB(0, 0, 0));
    m_imageDescription.colors[1] = QuadFromColor(RGB(255, 255, 255));
    m_paperColor = RGB(255, 255, 255);
    m_drawMode = static_cast<int>(SRCCOPY);
    // Needed before MakeGlyphImage, which makes no image without a device context.
    m_memoryDC.reset(CreateCompatibleDC(nullptr));
    MakeGlyphImage();
}

CHBFBitmapFont::~CHBFBitmapFont() {
    OutputDebugString("~CHBFBitmapFont()\n");
}

// CreateDIBSection copies the colour table, so new colours take a new image. The bits belong to
// the image, so the pointer is cleared along with it.
void CHBFBitmapFont::MakeGlyphImage() {
    m_glyphImage.reset();
    m_glyphImageBits = nullptr;
    if (!m_memoryDC)
        return;
    void* bits = nullptr;
    m_glyphImage.reset(CreateDIBSection(m_memoryDC.get(), reinterpret_cast<const BITMAPINFO*>(&m_imageDescription),
                                        DIB_RGB_COLORS, &bits, nullptr, 0));
    if (m_glyphImage)
        m_glyphImageBits = static_cast<BYTE*>(bits);
}

void CHBFBitmapFont::SetColors(COLORREF ink, COLORREF paper) {
    CFont::SetColors(ink, paper);
    if (!m_open)
        return;
    m_imageDescription.colors[0] = QuadFromColor(ink);
    m_imageDescription.colors[1] = QuadFromColor(paper);
    MakeGlyphImage();
}

int CHBFBitmapFont::GetHeight() const {
    return m_glyphHeight;
}

int CHBFBitmapFont::GetWidth() const {
    return m_glyphWidth;
}

void CHBFBitmapFont::DrawCharAtGlyphSize(HDC dc, int x, int y, const char* character) {
    DrawChar(dc, x, y, m_glyphWidth, m_glyphHeight, character, FontAlignCenter);
}

void CHBFBitmapFont::DrawChar(HDC dc, int x, int y, int w, int h, const char* character, unsigned flags) {
    if (!m_open)
        return;
    // Without the unsigned cast, bytes from 0x80 up could turn negative and spoil the code
    // computed below.
    const unsigned first = static_cast<unsigned char>(character[0]);
    const unsigned second = static_cast<unsigned char>(character[1]);
    // A zero first byte marks a single-byte character held in the second; it is drawn with the
    // system's text call instead of a glyph.
    if (first == 0) {
        DrawAsciiChar(dc, x, y, w, h, character[1]);
        return;
    }
    BYTE* buffer = m_glyphBuffer.data();
    if (ReadHBFGlyph(m_hbfFont.get(), first * 256 + second, buffer) != 0) {
        // On a second failure the buffer keeps what it last held.
        ReadHBFGlyph(m_hbfFont.get(), kSubstituteCharacterCode, buffer);
    }
    if (!m_glyphImage)
        return;
    // No other painter sees the glyph image half made.
    std::lock_guard guard(m_glyphImageLock);
    CopyGlyphToImage();
    HGDIOBJ previousImage = SelectObject(m_memoryDC.get(), static_cast<HGDIOBJ>(m_glyphImage.get()));
    const COLORREF previousBackground = SetBkColor(dc, m_paperColor);
    if (flags & FontNaturalSize) {
        // A 16-pixel glyph in a 24-pixel cell moves down by 4; in a 13-pixel cell FloorHalf(-3)
        // moves it up by 2.
        BlitGlyph(dc, x, y + FloorHalf(h - m_glyphHeight), m_glyphWidth, m_glyphHeight);
    } else {
        BlitGlyph(dc, x, y, w, h);
    }
    // A bitmap cannot be deleted while selected, so it is taken out again before MakeGlyphImage
    // may replace it.
    SelectObject(m_memoryDC.get(), previousImage);
    SetBkColor(dc, previousBackground);
}

void CHBFBitmapFont::CopyGlyphToImage() {
    // DIB rows are padded to four bytes while buffer rows are not: a 24-pixel row has 3 bytes in
    // the buffer and 4 in the image, hence the two separate steps.
    const std::size_t stride = static_cast<std::size_t>(DibRowBytes(m_glyphWidth, 1));
    const std::size_t rowBytes = static_cast<std::size_t>(m_glyphRowBytes);
    const BYTE* source = m_glyphBuffer.data();
    BYTE* target = m_glyphImageBits;
    // Rows are two or three bytes: copied in place rather than through a library call each.
    for (int row = 0; row < m_glyphHeight; ++row, source += rowBytes, target += stride) {
        for (std::size_t i = 0; i < rowBytes; ++i)
            target[i] = source[i];
    }
}

void CHBFBitmapFont::BlitGlyph(HDC dc, int x, int y, int w, int h) const {
    HDC image = m_memoryDC.get();
    // The transparent modes are negative markers and no raster operations, so they are sorted out
    // before the mode is cast to DWORD.
    if (m_drawMode == kDrawModeTransparentPaper || m_drawMode == kDrawModeTransparentInk) {
        const COLORREF transparent = m_drawMode == kDrawModeTransparentPaper ? m_paperColor : m_inkColor;
        TransparentImage(dc, x, y, w, h, image, 0, 0, m_glyphWidth, m_glyphHeight, transparent);
    } else if (w == m_glyphWidth && h == m_glyphHeight) {
        BitBlt(dc, x, y, w, h, image, 0, 0, static_cast<DWORD>(m_drawMode));
    } else {
        StretchBlt(dc, x, y, w, h, image, 0, 0, m_glyphWidth, m_glyphHeight, static_cast<DWORD>(m_drawMode));
    }
}

void CHBFBitmapFont::DrawAsciiChar(HDC dc, int x, int y, int w, int h, char character) const {
    const WCHAR text[2] = {static_cast<WCHAR>(static_cast<unsigned char>(character)), 0};
    RECT cell{x, y, x + w, y + h};
    const COLORREF previousColor = SetTextColor(dc, m_paperColor);
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text, 1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetBkMode(dc, previousMode);
    SetTextColor(dc, previousColor);
}

// The smaller ratio wins, so glyphs keep their proportions: 50 x 40 pixels for a 16 x 16 glyph
// gives 3.125 and 2.5, hence 2. The result is at least 1 even where the glyph does not fit.
int CHBFBitmapFont::ScaleFor(int availableWidth, int boxHeight, int glyphWidth, int glyphHeight) {
    const double sx = static_cast<double>(availableWidth) / glyphWidth;
    const double sy = static_cast<double>(boxHeight) / glyphHeight;
    return std::max(1, static_cast<int>(std::floor(std::min(sx, sy))));
}

void CHBFBitmapFont::DrawString(HDC dc, int x, int y, int w, int h, const char* text, unsigned flags, int pad) {
    if (!m_open || text == nullptr)
        return;
    const int count = static_cast<int>(std::strlen(text) / 2);
    // An empty string has no width per character to divide out.
    if (count == 0)
        return;
    const int inner = w - 2 * pad;
    const int scale = (flags & FontNaturalSize) ? 1 : ScaleFor(inner / count, h, m_glyphWidth, m_glyphHeight);
    const int cellWidth = scale * m_glyphWidth;
    // Since the scale never drops below 1, a glyph can still be taller than the box; then nothing
    // is drawn.
    if (scale * m_glyphHeight > h)
        return;
    // Five 16 x 16 glyphs in 200 x 40 pixels get scale 2 and cells of 32, leaving 40: centring
    // adds 20 and right alignment 40. Text too wide for the box has negative slack and starts at
    // the left padding.
    const int slack = inner - count * cellWidth;
    if (flags & FontAlignCenter) {
        x += std::max(0, slack / 2);
    } else if (flags & FontAlignRight) {
        x += std::max(0, slack);
    }
    x += pad;
    // Either zero byte ends the loop, so an odd last byte is not drawn, matching the count above.
    for (const char* character = text; character[0] != 0 && character[1] != 0; character += 2, x += cellWidth) {
        DrawChar(dc, x, y, cellWidth, h, character, flags);
    }
}
