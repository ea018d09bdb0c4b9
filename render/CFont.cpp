/*
 * Keeps the state that concrete fonts share: colours, draw mode and an open flag that stays false
 * until a derived class sets it. The setters only store values, so a font with a coloured glyph
 * image overrides SetColors to rebuild it.
 */
#include "render/CFont.h"

#include "platform/base/Debug.h"
#include "platform/gdi/RasterOperation.h"

using namespace wce;

CFont::CFont() : m_inkColor(RGB(0, 0, 0)), m_paperColor(RGB(255, 255, 255)), m_drawMode(static_cast<int>(SRCCOPY)) {}

CFont::~CFont() {
    OutputDebugString("~CFont()\n");
}

bool CFont::IsOpen() const {
    return m_open;
}

void CFont::SetColors(COLORREF ink, COLORREF paper) {
    m_inkColor = ink;
    m_paperColor = paper;
}

COLORREF CFont::SetInkColor(COLORREF color) {
    COLORREF previous = m_inkColor;
    m_inkColor = color;
    return previous;
}

COLORREF CFont::SetPaperColor(COLORREF color) {
    COLORREF previous = m_paperColor;
    m_paperColor = color;
    return previous;
}

int CFont::SetDrawMode(int mode) {
    int previous = m_drawMode;
    m_drawMode = mode;
    return previous;
}
