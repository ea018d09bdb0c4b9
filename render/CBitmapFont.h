#pragma once
// A font whose characters are fixed-size bitmaps. Characters are two bytes in JIS X 0208 form,
// high byte first; a first byte of 0 makes the second an ASCII character.
#include "platform/gdi/Objects.h"
#include "render/CFont.h"

class CBitmapFont : public CFont {
public:
    ~CBitmapFont() override;

    // Draws one character into the cell (x, y, w, h).
    virtual void DrawChar(wce::HDC dc, int x, int y, int w, int h, const char* character, unsigned flags) = 0;
    // DrawChar into a cell of the glyph's own size, centred.
    virtual void DrawCharAtGlyphSize(wce::HDC dc, int x, int y, const char* character) = 0;
    // Draws the two-byte characters of text side by side in (x, y, w, h), pad pixels free at
    // each side.
    virtual void DrawString(wce::HDC dc, int x, int y, int w, int h, const char* text, unsigned flags, int pad) = 0;
    virtual int GetHeight() const = 0;
    virtual int GetWidth() const = 0;
};
