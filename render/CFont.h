#pragma once
// The abstract font: colours and how glyph images are combined with the surface.
#include "platform/gdi/Color.h"

// Draw modes besides the raster operations.
inline constexpr int kDrawModeTransparentPaper = -52;  // only ink pixels are drawn
inline constexpr int kDrawModeTransparentInk = -51;    // only paper pixels are drawn

// Draw flags. Left alignment is the absence of the other two alignment bits.
inline constexpr unsigned FontAlignLeft = 1;
inline constexpr unsigned FontAlignCenter = 2;
inline constexpr unsigned FontAlignRight = 4;
inline constexpr unsigned FontNaturalSize = 8;  // glyph size, vertically centred in the height

class CFont {
public:
    CFont();
    virtual ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    virtual bool IsOpen() const;
    virtual void SetColors(wce::COLORREF ink, wce::COLORREF paper);

    wce::COLORREF GetInkColor() const { return m_inkColor; }
    wce::COLORREF GetPaperColor() const { return m_paperColor; }
    // Change only the stored colour; a glyph image keeps its colours until SetColors.
    wce::COLORREF SetInkColor(wce::COLORREF color);
    wce::COLORREF SetPaperColor(wce::COLORREF color);
    // A raster operation or one of the two transparent modes; returns the previous mode.
    int SetDrawMode(int mode);

protected:
    bool m_open = false;
    wce::COLORREF m_inkColor;
    wce::COLORREF m_paperColor;
    int m_drawMode;
};
