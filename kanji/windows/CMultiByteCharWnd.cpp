/*
 * Paints a frame and, when there is a font and a non-zero code, one character inside it with a
 * font borrowed from the caller.
 */
#include "kanji/windows/CMultiByteCharWnd.h"

#include "render/CBitmapFont.h"

using namespace wce;

CMultiByteCharWnd::CMultiByteCharWnd(CBitmapFont* font, COLORREF textColor, COLORREF backgroundColor)
    : m_font(font), m_textColor(textColor), m_backgroundColor(backgroundColor) {}

CMultiByteCharWnd::~CMultiByteCharWnd() {
    OutputDebugString("~CMultiByteCharWnd()\n");
}

void CMultiByteCharWnd::OnPaint(HDC dc) {
    DrawFrame(dc, true);
    if (m_font == nullptr || m_character == 0)
        return;
    RECT client{};
    GetClientRect(m_window, &client);
    // High byte first: code 0x2331 becomes the bytes 0x23, 0x31.
    const char bytes[2] = {static_cast<char>(m_character >> 8), static_cast<char>(m_character & 0xFF)};
    // The font belongs to others, so its colours are kept here and put back after drawing;
    // otherwise their next text could come out in this window's colours.
    const COLORREF ink = m_font->GetInkColor();
    const COLORREF paper = m_font->GetPaperColor();
    m_font->SetColors(m_textColor, m_backgroundColor);
    m_font->DrawChar(dc, client.left + 1, client.top + 1, client.right - client.left - 3,
                     client.bottom - client.top - 3, bytes, FontAlignCenter);
    m_font->SetColors(ink, paper);
}

void CMultiByteCharWnd::Redraw() {
    if (m_window == nullptr)
        return;
    InvalidateRect(m_window, nullptr, TRUE);
    UpdateWindow(m_window);
}
