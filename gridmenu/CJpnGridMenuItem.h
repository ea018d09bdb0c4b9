#pragma once
// A grid cell that shows one Japanese character drawn with a bitmap font, enlarged by a whole
// factor and centred, with the cell's number below it.
#include "gridmenu/CGridMenuItem.h"

class CBitmapFont;

class CJpnGridMenuItem : public CGridMenuItem {
public:
    CJpnGridMenuItem();
    ~CJpnGridMenuItem() override;

    void SetRect(int x, int y, int width, int height) override;
    void SetRect(const wce::RECT& rect) override;
    void Paint(wce::HDC dc) override;
    void PaintNumber(wce::HDC dc) override;

    // character: the JIS code (row byte high), not copied; the font is not owned.
    void Init(wce::LPCWSTR caption, wce::DWORD value, const wce::WORD* character, CBitmapFont* font, int id);
    void SetFont(CBitmapFont* font);
    int GetXMargin() const { return m_xMargin; }
    int GetYMargin() const { return m_yMargin; }

private:
    void UpdateMargins();
    void PaintPlain(wce::HDC dc);
    void PaintOverBitmaps(wce::HDC dc);
    void DrawCharacter(wce::HDC dc);
    // The glyph's box: the cell less the margins.
    wce::RECT CharacterCell() const;

    CBitmapFont* m_font = nullptr;
    int m_xMargin = 3;
    int m_yMargin = 3;
};
