/*
 * Draws a single character from a bitmap font into a grid cell, with the code read through the
 * base class's data pointer. Setting the rectangle or the font recomputes the margins, which
 * define the box the glyph is drawn in. Paint then takes one of two routes, over bitmaps or over a
 * plain cell. Both change the colours and draw mode of a font that other users may share, and put
 * them back afterwards.
 */
#include "gridmenu/CJpnGridMenuItem.h"

#include <algorithm>

#include "platform/base/Debug.h"
#include "platform/gdi/Gdi.h"
#include "render/CBitmapFont.h"

using namespace wce;

namespace {

// The glyph size assumed for a font that reports none.
constexpr int kDefaultGlyphSize = 24;
constexpr DWORD kSelectedDrawMode = 0xEE0086;    // source OR destination
constexpr DWORD kUnselectedDrawMode = 0xBB0226;  // (NOT source) OR destination

// The colours a font had when a drawing began, put back when it ends.
class FontColors {
public:
    explicit FontColors(CBitmapFont& font) : m_font(font), m_ink(font.GetInkColor()), m_paper(font.GetPaperColor()) {}
    // Restoring in the destructor covers every way out of the drawing method.
    ~FontColors() { m_font.SetColors(m_ink, m_paper); }
    FontColors(const FontColors&) = delete;
    FontColors& operator=(const FontColors&) = delete;

private:
    CBitmapFont& m_font;
    COLORREF m_ink;
    COLORREF m_paper;
};

}  // namespace

CJpnGridMenuItem::CJpnGridMenuItem() = default;

CJpnGridMenuItem::~CJpnGridMenuItem() {
    OutputDebugString("~CJpnGridMenuItem()\n");
}

void CJpnGridMenuItem::Init(LPCWSTR caption, DWORD value, const WORD* character, CBitmapFont* font, int id) {
    // The base class stores a plain void pointer, hence the cast; DrawCharacter only reads through
    // it. The code must stay in memory for as long as the cell may be painted.
    CGridMenuItem::Init(caption, value, const_cast<WORD*>(character), id);
    SetFont(font);
}

void CJpnGridMenuItem::SetFont(CBitmapFont* font) {
    m_font = font;
    UpdateMargins();
}

void CJpnGridMenuItem::SetRect(int x, int y, int width, int height) {
    CGridMenuItem::SetRect(x, y, width, height);
    UpdateMargins();
}

void CJpnGridMenuItem::SetRect(const RECT& rect) {
    CGridMenuItem::SetRect(rect);
    UpdateMargins();
}

// Finds the largest whole scale that fits both ways with 2 pixels to spare. A 24 by 24 glyph in an
// 80 by 60 cell allows 3 across and 2 down, so it is drawn at 2 with margins of 16 and 6. The
// scale never drops below 1, so a cell smaller than the glyph gets negative margins. SetPosition
// keeps the size and needs no new margins.
void CJpnGridMenuItem::UpdateMargins() {
    int glyphWidth = m_font != nullptr ? m_font->GetWidth() : 0;
    int glyphHeight = m_font != nullptr ? m_font->GetHeight() : 0;
    if (glyphWidth <= 0)
        glyphWidth = kDefaultGlyphSize;
    if (glyphHeight <= 0)
        glyphHeight = kDefaultGlyphSize;
    const int scaleX = std::max(1, (Width() - 2) / glyphWidth);
    const int scaleY = std::max(1, (Height() - 2) / glyphHeight);
    const int scale = std::min(scaleX, scaleY);
    m_xMargin = (Width() - glyphWidth * scale) / 2;
    m_yMargin = (Height() - glyphHeight * scale) / 2;
}

RECT CJpnGridMenuItem::CharacterCell() const {
    return {m_rect.left + m_xMargin, m_rect.top + m_yMargin, m_rect.right - m_xMargin, m_rect.bottom - m_yMargin};
}

void CJpnGridMenuItem::Paint(HDC dc) {
    // Without a font or a character the cell still shows its background and number.
    if (m_font == nullptr || m_data == nullptr) {
        PaintBackground(dc);
        PaintNumber(dc);
        return;
    }
    if (HasBitmaps())
        PaintOverBitmaps(dc);
    else
        PaintPlain(dc);
}

void CJpnGridMenuItem::PaintPlain(HDC dc) {
    FontColors colors(*m_font);
    PaintBackground(dc);
    m_font->SetColors(m_labelColor, m_faceColor);
    int previousMode;
    if (m_selected) {
        const RECT cell = CharacterCell();
        UniqueBrush face(CreateSolidBrush(m_faceColor));
        // The draw modes combine the glyph with the pixels already there, so a selected cell needs
        // the face colour under the glyph before it is drawn.
        FillRect(dc, &cell, face.get());
        previousMode = m_font->SetDrawMode(static_cast<int>(kSelectedDrawMode));
    } else {
        previousMode = m_font->SetDrawMode(static_cast<int>(kUnselectedDrawMode));
    }
    DrawCharacter(dc);
    // FontColors restores only the colours, so the draw mode has to be put back here.
    m_font->SetDrawMode(previousMode);
    PaintNumber(dc);
}

void CJpnGridMenuItem::PaintOverBitmaps(HDC dc) {
    PaintBackground(dc);
    FontColors colors(*m_font);
    // A selected cell swaps ink and paper, as TextColor and FillColor do.
    if (m_selected)
        m_font->SetColors(m_faceColor, m_labelColor);
    else
        m_font->SetColors(m_labelColor, m_faceColor);
    const int previousMode = m_font->SetDrawMode(kDrawModeTransparentPaper);
    DrawCharacter(dc);
    m_font->SetDrawMode(previousMode);
    PaintNumber(dc);
}

void CJpnGridMenuItem::DrawCharacter(HDC dc) {
    const WORD code = *static_cast<const WORD*>(m_data);
    // The high byte goes first whatever the machine's byte order: 0x3021 becomes 0x30, 0x21.
    const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    const RECT cell = CharacterCell();
    m_font->DrawChar(dc, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, bytes, FontAlignCenter);
}

void CJpnGridMenuItem::PaintNumber(HDC dc) {
    CGridMenuItem::PaintNumber(dc);
}
