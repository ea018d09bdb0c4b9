/*
 * Takes a search term typed in romaji and keeps its kana conversion beside it, painting the kana
 * under the field on each change. A change of the field goes through Convert into m_kana and
 * invalidates the kana area; the paint that follows draws from m_kana and never reads the field.
 * SetTerm and GetTerm exchange the stored term and the exact flag with the caller. The dialog
 * procedure is static and reaches the object through s_live, so an object must exist before the
 * dialog's messages can be handled.
 */
#include "words/CJSearchTermDlg.h"

#include "kana/CKanaIME.h"
#include "render/CBitmapFont.h"
#include "resources/WordSearchIds.h"
#include "words/TermText.h"

using namespace wce;

CJSearchTermDlg* CJSearchTermDlg::s_live = nullptr;

CJSearchTermDlg::CJSearchTermDlg(CBitmapFont* smallFont)
    : CTermScreen(IDD_JAPANESE_TERM, JSearchTermDlgProc, IDC_ROMAJI_TERM, IDB_JAPANESE_TERM_TILE), m_font(smallFont) {
    m_blitter.SetFont(smallFont);
    s_live = this;
}

CJSearchTermDlg::~CJSearchTermDlg() {
    OutputDebugString("~CJSearchTermDlg()\n");
    // Only the object that s_live names clears it, so destroying an older object leaves a newer
    // one reachable.
    if (s_live == this) {
        s_live = nullptr;
    }
}

RECT CJSearchTermDlg::KanaArea() const {
    RECT area{};
    HWND place = GetDlgItem(m_dialog, IDC_KANA_AREA);
    if (place == nullptr) {
        // Without the control the rectangle stays empty, which DrawKana takes as nothing to draw.
        return area;
    }
    GetWindowRect(place, &area);
    // From screen to dialog coordinates; the rectangle is passed as its two corner points.
    MapWindowPoints(nullptr, m_dialog, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

void CJSearchTermDlg::OnSize() {
    HWND field = Field();
    HWND place = GetDlgItem(m_dialog, IDC_KANA_AREA);
    if (field == nullptr || place == nullptr) {
        return;
    }
    WidenToClient(field);
    RECT fieldPlace{};
    GetWindowRect(field, &fieldPlace);
    const RECT area = KanaArea();
    // A 12-pixel font and a 2-pixel edge give 12 + 2 * 2 = 16. The left and top stay as they are,
    // and the width is that of the field just widened.
    const int height = (m_font != nullptr ? m_font->GetHeight() : 0) + 2 * GetSystemMetrics(SM_CXEDGE);
    MoveWindow(place, area.left, area.top, fieldPlace.right - fieldPlace.left, height, FALSE);
    InvalidateRect(m_dialog, nullptr, TRUE);
}

void CJSearchTermDlg::Convert() {
    WCHAR romaji[kTermCapacity] = {};
    GetWindowText(Field(), romaji, kTermCapacity);
    CKanaIME::RomajiToKana(romaji, m_kana, kTermCapacity);
}

void CJSearchTermDlg::OnTextChange() {
    Convert();
    const RECT area = KanaArea();
    InvalidateRect(m_dialog, &area, TRUE);
    CTermScreen::OnTextChange();
}

HBRUSH CJSearchTermDlg::DialogBackground() const {
    return Background();
}

HBRUSH CJSearchTermDlg::StaticBackground() {
    return s_live != nullptr ? s_live->Background() : nullptr;
}

void CJSearchTermDlg::OnPaint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_dialog, &paint);
    DrawKana(dc);
    EndPaint(m_dialog, &paint);
}

void CJSearchTermDlg::DrawKana(HDC dc) {
    RECT area = KanaArea();
    if (area.right <= area.left) {
        return;
    }
    HBRUSH background = DialogBackground();
    if (background != nullptr) {
        // Patterned brushes are aligned from the dialog's corner, not from where the last drawing
        // left the origin.
        SetBrushOrgEx(dc, 0, 0, nullptr);
        FillRect(dc, &area, background);
    } else {
        UniqueBrush window(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
        FillRect(dc, &area, window.get());
    }
    if (m_font == nullptr || m_kana[0] == 0) {
        return;
    }
    // Kana too long for the area is cut at its edge; RestoreDC lifts the clipping again.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    const COLORREF ink = m_blitter.GetInkColor();
    const COLORREF paper = m_blitter.GetPaperColor();
    m_blitter.SetColors(GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW));
    m_blitter.Layout(m_kana, &area, LayoutStorePositions);
    m_blitter.DrawTextLine(dc);
    m_blitter.SetColors(ink, paper);
    RestoreDC(dc, saved);
}

void CJSearchTermDlg::SetTerm(const WCHAR* romaji, const char* kana, int exact) {
    CopyTerm(m_romaji, kTermCapacity, romaji);
    if (kana != nullptr) {
        // Kana handed in is kept as given. Otherwise the stored romaji, already cut to capacity,
        // is converted, so both texts describe the same term.
        CopyTerm(m_kana, kTermCapacity, kana);
    } else {
        CKanaIME::RomajiToKana(m_romaji, m_kana, kTermCapacity);
    }
    m_exact = exact != 0 ? 1 : 0;
}

// One size bounds both outputs, so each buffer passed needs room for that many elements.
void CJSearchTermDlg::GetTerm(WCHAR* romaji, char* kana, int size, int* exact) const {
    if (romaji != nullptr) {
        CopyTerm(romaji, size, m_romaji);
    }
    if (kana != nullptr) {
        TakeKanaTerm(kana, size, m_kana);
    }
    if (exact != nullptr) {
        *exact = m_exact;
    }
}

// Empties the two texts only; the exact flag keeps its value.
void CJSearchTermDlg::Clear() {
    m_romaji[0] = 0;
    m_kana[0] = 0;
}

void CJSearchTermDlg::StoreFieldText(const WCHAR* text) {
    CopyTerm(m_romaji, kTermCapacity, text);
    CKanaIME::RomajiToKana(m_romaji, m_kana, kTermCapacity);
}

INT_PTR CJSearchTermDlg::JSearchTermDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    OutputDebugString("JSearchTermDlgProc:\t");
    CJSearchTermDlg* screen = s_live;
    if (screen == nullptr) {
        return FALSE;
    }
    return screen->HandleMessage(dialog, message, wParam, lParam);
}
