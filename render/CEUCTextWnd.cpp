/*
 * Keeps its own copy of a text, has the blitter lay it out once when it is set, and draws the
 * stored words on each paint. Layout runs only in SetText, so a later change of font or window
 * size needs another SetText to take effect. Erasing fills the background and draws the pinned
 * bitmap, and the text is then painted over both.
 */
#include "render/CEUCTextWnd.h"

#include <cstring>
#include <new>

#include "render/BitmapCopy.h"
#include "render/CBitmapFont.h"

using namespace wce;

namespace {

// The glyph image is ANDed onto the window before the blitter switches to transparent paper.
constexpr int kTextDrawMode = static_cast<int>(SRCAND);

}  // namespace

CEUCTextWnd::~CEUCTextWnd() {
    OutputDebugString("~CEUCTextWnd()\n");
    m_blitter.Clear();
    m_text.reset();
}

bool CEUCTextWnd::Create(int x, int y, int width, int height, HWND parent, HINSTANCE instance, CBitmapFont* font,
                         const WCHAR* className) {
    // SetText needs the font in place, as the blitter lays out nothing without one.
    m_blitter.SetFont(font);
    return CBaseWindow::Create(x, y, width, height, parent, instance, className);
}

void CEUCTextWnd::SetText(const char* text, RECT* outRect, unsigned flags) {
    if (text == nullptr)
        return;
    // The blitter still points into the old text.
    m_blitter.Clear();
    m_text.reset();
    // The cut may split a two-byte character at the end; the blitter then finds the terminator
    // after the first byte and skips that byte.
    const std::size_t length = strnlen(text, kTextWindowTextLimit);
    m_text.reset(new (std::nothrow) char[length + 1]);
    if (!m_text)
        return;
    std::memcpy(m_text.get(), text, length);
    m_text[length] = 0;

    RECT rect{0, 0, m_right - m_left, m_bottom - m_top};
    m_blitter.Layout(m_text.get(), &rect, flags);
    if (outRect != nullptr && (flags & LayoutReportHeight) != 0)
        *outRect = rect;
}

void CEUCTextWnd::SetFont(CBitmapFont* font) {
    m_blitter.SetFont(font);
}

void CEUCTextWnd::SetBitmap(HBITMAP bitmap) {
    m_bitmap = bitmap;
}

void CEUCTextWnd::OnPaint(HDC dc) {
    if (!m_text)
        return;
    // The font belongs to the caller, so its colours and draw mode are saved here and put back
    // after drawing.
    const COLORREF ink = m_blitter.GetInkColor();
    const COLORREF paper = m_blitter.GetPaperColor();
    m_blitter.SetColors(GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW));
    const int previousMode = m_blitter.SetDrawMode(kTextDrawMode);
    m_blitter.DrawTextLine(dc);
    m_blitter.SetDrawMode(previousMode);
    m_blitter.SetColors(ink, paper);
}

LRESULT CEUCTextWnd::OnEraseBackground(HDC dc) {
    RECT client{};
    GetClientRect(m_window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    DrawPinnedBitmap(dc);
    return 1;
}

// However far the window was moved for scrolling, the bitmap stays at the bottom right of the
// parent, left of its scroll bar.
void CEUCTextWnd::DrawPinnedBitmap(HDC dc) const {
    SIZE size{};
    if (!GetBitmapSize(m_bitmap, &size))
        return;
    RECT own{};
    RECT parent{};
    if (!GetWindowRect(m_window, &own) || !GetWindowRect(m_parent, &parent))
        return;
    const int scrollBarWidth = GetSystemMetrics(SM_CXVSCROLL);
    // Subtracting the window's own corner turns screen positions into drawing positions. With the
    // parent's bottom at 300, a bitmap 40 high and the window scrolled up to a top of -100, y is
    // 300 - 40 + 100 = 360.
    CopyBitmapTo(dc, m_bitmap, parent.right - scrollBarWidth - size.cx - own.left, parent.bottom - size.cy - own.top);
}
