/*
 * Holds one cell's rectangle, colours, state and caption, and paints it in layers: background
 * first, then caption, then number on top. Every change of rectangle also refreshes the insets,
 * and every change of font measures the digit height again; the number strip depends on both.
 * Bitmaps, font and data block are stored as plain handles and pointers, which the destructor does
 * not release.
 */
#include "gridmenu/CGridMenuItem.h"

#include <new>

#include "platform/base/Debug.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

using namespace wce;

namespace {

constexpr int kCornerSize = 5;

}  // namespace

void* NewItemData(std::size_t bytes) {
    // Returns null instead of throwing when memory runs out, so the caller has to check the
    // result.
    return ::operator new(bytes, std::nothrow);
}

void FreeItemData(void* data) {
    ::operator delete(data);
}

CGridMenuItem::CGridMenuItem() {
    // No font is set yet, so this measures with the font the screen DC already has.
    MeasureDigitHeight();
}

CGridMenuItem::~CGridMenuItem() {
    OutputDebugString("~CGridMenuItem()\n");
}

void CGridMenuItem::Init(LPCWSTR caption, DWORD value, void* data, int id) {
    // A std::u16string must not be built from a null pointer, so a null caption becomes an empty
    // one.
    m_caption = caption != nullptr ? std::u16string(caption) : std::u16string();
    m_value = value;
    m_data = data;
    m_id = id;
}

void CGridMenuItem::SetRect(int x, int y, int width, int height) {
    m_rect = {x, y, x + width, y + height};
    UpdateInsets();
}

void CGridMenuItem::SetRect(const RECT& rect) {
    m_rect = rect;
    UpdateInsets();
}

void CGridMenuItem::SetPosition(int x, int y) {
    const int width = Width();
    const int height = Height();
    m_rect = {x, y, x + width, y + height};
    UpdateInsets();
}

void CGridMenuItem::UpdateInsets() {
    // The fraction is cut off: a cell 60 high gets a caption inset of 2 (2.4), and one 60 wide a
    // number inset of 3 (3.6).
    m_captionInset = static_cast<int>(Height() * 0.04);
    m_numberInset = static_cast<int>(Width() * 0.06);
}

void CGridMenuItem::SetItemColors(COLORREF face, COLORREF label) {
    m_faceColor = face;
    m_labelColor = label;
}

void CGridMenuItem::SetBitmaps(HBITMAP normal, HBITMAP selected) {
    m_normalBitmap = normal;
    m_selectedBitmap = selected;
}

void CGridMenuItem::SetCaptionFont(HFONT font) {
    m_captionFont = font;
    MeasureDigitHeight();
}

void CGridMenuItem::MeasureDigitHeight() {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr)
        return;
    HGDIOBJ previous = m_captionFont != nullptr ? SelectObject(screen, m_captionFont) : nullptr;
    SIZE extent{};
    if (GetTextExtentPoint32(screen, u"0123456789", 10, &extent))
        m_digitHeight = extent.cy;
    // The caller's font must not stay selected in the screen DC when that is released.
    if (previous != nullptr)
        SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
}

void CGridMenuItem::Paint(HDC dc) {
    PaintBackground(dc);
    PaintCaption(dc);
    PaintNumber(dc);
}

void CGridMenuItem::PaintBackground(HDC dc) {
    // One bitmap alone is not enough; the cell is then drawn as a rounded rectangle.
    if (HasBitmaps()) {
        PaintWithBitmaps(dc);
        return;
    }
    UniqueBrush brush(CreateSolidBrush(FillColor()));
    HBRUSH previous = SelectObject(dc, brush.get());
    RoundRect(dc, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom, kCornerSize, kCornerSize);
    // Takes the brush out of the DC before UniqueBrush deletes it at the end of the method.
    SelectObject(dc, previous);
}

void CGridMenuItem::PaintCaption(HDC dc) {
    const int saved = SaveDC(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TextColor());
    if (m_captionFont != nullptr)
        SelectObject(dc, m_captionFont);
    RECT box = m_rect;
    box.top += m_captionInset;
    box.left += 1;
    DrawText(dc, m_caption.c_str(), -1, &box, DT_CENTER | DT_WORDBREAK);
    RestoreDC(dc, saved);
}

void CGridMenuItem::PaintNumber(HDC dc) {
    if (!m_showNumber)
        return;
    WCHAR text[16];
    _snwprintf(text, 16, u"%d", m_number);
    const int saved = SaveDC(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TextColor());
    if (m_captionFont != nullptr)
        SelectObject(dc, m_captionFont);
    // The strip is one digit line high at the cell's bottom edge: with a bottom of 100 and digits
    // 16 high it starts at 84.
    RECT strip = {m_rect.left + m_numberInset, m_rect.bottom - m_digitHeight, m_rect.right - m_numberInset,
                  m_rect.bottom};
    DrawText(dc, text, -1, &strip, DT_SINGLELINE | static_cast<UINT>(m_numberFormat));
    RestoreDC(dc, saved);
}

void CGridMenuItem::PaintWithBitmaps(HDC dc) {
    HBITMAP bitmap = m_selected ? m_selectedBitmap : m_normalBitmap;
    BITMAP info{};
    if (bitmap == nullptr || GetObject(bitmap, sizeof info, &info) == 0)
        return;
    // Stretches the whole bitmap to the cell's size, whatever its own dimensions are.
    TransparentImage(dc, m_rect.left, m_rect.top, Width(), Height(), bitmap, 0, 0, info.bmWidth, info.bmHeight,
                     kCellBitmapTransparent);
}
