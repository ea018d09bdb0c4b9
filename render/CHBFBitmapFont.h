#pragma once
// The bitmap font read from an HBF font file. Every character drawn reads its glyph from the
// bitmap file into the glyph buffer, copies it into a one-bit glyph image whose colour table is
// (ink, paper), and draws that image onto the target.
#include <memory>
#include <mutex>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Objects.h"
#include "render/CBitmapFont.h"
#include "render/HBFFontFile.h"

// Drawn in place of a character the font lacks: the full-width question mark.
inline constexpr unsigned kSubstituteCharacterCode = 0x2129;

class CHBFBitmapFont : public CBitmapFont {
public:
    // Opens the font file (a full path); IsOpen tells whether that worked. Shows no message of
    // its own.
    explicit CHBFBitmapFont(const wce::WCHAR* path);
    ~CHBFBitmapFont() override;

    void SetColors(wce::COLORREF ink, wce::COLORREF paper) override;
    void DrawChar(wce::HDC dc, int x, int y, int w, int h, const char* character, unsigned flags) override;
    void DrawCharAtGlyphSize(wce::HDC dc, int x, int y, const char* character) override;
    void DrawString(wce::HDC dc, int x, int y, int w, int h, const char* text, unsigned flags, int pad) override;
    int GetHeight() const override;
    int GetWidth() const override;

private:
    struct HBFFontCloser {
        void operator()(HBFFontFile* font) const { CloseHBFFontFile(font); }
    };
    // The header and colour table the glyph image is made from: entry 0 ink, entry 1 paper.
    struct GlyphImageDescription {
        wce::BITMAPINFOHEADER header;
        wce::RGBQUAD colors[2];
    };

    void MakeGlyphImage();
    void CopyGlyphToImage();
    void DrawAsciiChar(wce::HDC dc, int x, int y, int w, int h, char character) const;
    void BlitGlyph(wce::HDC dc, int x, int y, int w, int h) const;
    static int ScaleFor(int availableWidth, int boxHeight, int glyphWidth, int glyphHeight);

    std::unique_ptr<HBFFontFile, HBFFontCloser> m_hbfFont;
    int m_glyphWidth = 0;
    int m_glyphHeight = 0;
    int m_glyphRowBytes = 0;  // in the glyph buffer
    std::vector<wce::BYTE> m_glyphBuffer;
    GlyphImageDescription m_imageDescription{};
    wce::UniqueDC m_memoryDC;
    wce::UniqueBitmap m_glyphImage;
    wce::BYTE* m_glyphImageBits = nullptr;
    // Painters on two threads take turns to fill and draw the one glyph image.
    std::mutex m_glyphImageLock;
};
