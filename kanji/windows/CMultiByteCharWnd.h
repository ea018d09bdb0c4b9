#pragma once
// A small framed child window that shows one two-byte character, stretched to fill it.
#include "core/CBaseWindow.h"

class CBitmapFont;

class CMultiByteCharWnd : public CBaseWindow {
public:
    // The font is not owned.
    CMultiByteCharWnd(CBitmapFont* font, wce::COLORREF textColor, wce::COLORREF backgroundColor);
    ~CMultiByteCharWnd() override;

    void OnPaint(wce::HDC dc) override;
    // Invalidates the window and paints it at once.
    void Redraw() override;

    // JIS code, row byte high; shown at the next paint.
    void SetCharacter(wce::WORD code) { m_character = code; }
    wce::WORD GetCharacter() const { return m_character; }

protected:
    wce::WORD m_character = 0;
    CBitmapFont* m_font;
    wce::COLORREF m_textColor;
    wce::COLORREF m_backgroundColor;
};
