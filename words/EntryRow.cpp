/*
 * Measures and paints one dictionary line as a list row, both through LayOutRow, so the two take
 * the same steps. LayOutRow has ReadRow read and split the line, then moves a RowPainter's pen
 * from part to part; a null row rectangle means measuring only. Drawing looks in the cache first.
 * On a miss it paints into an off-screen RowImage, copies that to the target and then gives the
 * bitmap to the cache, in that order, because the handover takes the bitmap off its surface.
 */
#include "words/EntryRow.h"

#include "platform/Windows.h"
#include "render/CBitmapFont.h"
#include "words/CRowImageCache.h"
#include "words/WordDicFile.h"
#include "words/WordDicReader.h"

using namespace wce;

namespace {

struct RowText {
    char line[kRowLineSize];
    char headword[kRowLineSize];
    char reading[kRowLineSize];
    char meanings[kRowLineSize];
};

// Where a row is laid out: a surface with the system font selected, and (when drawing) the
// row's rectangle on it. Measuring walks the same steps without a rectangle.
class RowPainter {
public:
    // Measuring starts the pen at 0, drawing at the row's left edge. The surface's font,
    // background mode and text colour are remembered here so that the destructor can put them back
    // for the caller.
    RowPainter(HDC dc, CBitmapFont* font, const RECT* row, COLORREF headwordColour)
        : m_dc(dc), m_font(font), m_row(row), m_headwordColour(headwordColour) {
        m_previousFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        m_previousMode = SetBkMode(dc, TRANSPARENT);
        m_previousText = GetTextColor(dc);
        m_x = row != nullptr ? row->left : 0;
    }
    ~RowPainter() {
        SetTextColor(m_dc, m_previousText);
        SetBkMode(m_dc, m_previousMode);
        SelectObject(m_dc, m_previousFont);
    }
    RowPainter(const RowPainter&) = delete;
    RowPainter& operator=(const RowPainter&) = delete;

    int X() const { return m_x; }
    void Advance(int pixels) { m_x += pixels; }

    // Two-byte characters in the bitmap font, one cell each; one-byte ones skipped unless
    // narrowInSystemFont, when they are drawn in the system font. Stops before a cell that
    // would reach the row's right edge. Returns the width taken.
    int JapaneseText(const char* text, bool narrowInSystemFont) {
        const int start = m_x;
        const int w = m_font->GetWidth();
        for (const char* p = text; *p != 0;) {
            // Plain char may be signed; 0xA4 would then be negative and fail the test against
            // 0x80.
            const auto lead = static_cast<unsigned char>(*p);
            // A lead byte just before the NUL has no partner, and a step of two would jump over
            // the terminator, so it is handled as a one-byte character.
            if (lead >= 0x80 && p[1] != 0) {
                if (m_row != nullptr) {
                    // A cell may end exactly on the right edge: with w 16 and right 100, a cell at
                    // 84 is drawn and one at 85 ends the text.
                    if (m_x + w > m_row->right) {
                        break;
                    }
                    // Clearing the top bits turns an EUC-JP pair into its JIS code: 0xA4 0xA2
                    // becomes 0x24 0x22.
                    const char jis[2] = {static_cast<char>(lead & 0x7F), static_cast<char>(p[1] & 0x7F)};
                    m_font->DrawChar(m_dc, m_x, m_row->top, w, m_row->bottom - m_row->top, jis, FontNaturalSize);
                }
                m_x += w;
                p += 2;
                continue;
            }
            if (narrowInSystemFont) {
                const WCHAR wide = static_cast<WCHAR>(lead);
                SystemText(&wide, 1, m_font->GetInkColor());
            }
            ++p;
        }
        return m_x - start;
    }

    // Text in the system font on one line, vertically centred; returns its width.
    int SystemText(const WCHAR* text, int length, COLORREF colour) {
        SIZE extent{};
        GetTextExtentPoint32(m_dc, text, length, &extent);
        if (m_row != nullptr && length > 0) {
            SetTextColor(m_dc, colour);
            // A row from 10 to 30 and text 16 high give y = 10 + (20 - 16) / 2 = 12.
            const int y = m_row->top + (m_row->bottom - m_row->top - extent.cy) / 2;
            ExtTextOut(m_dc, m_x, y, ETO_CLIPPED, m_row, text, static_cast<UINT>(length), nullptr);
        }
        m_x += extent.cx;
        return extent.cx;
    }

    int NarrowText(const char* text, COLORREF colour) {
        WCHAR wide[kRowLineSize];
        const int converted = MultiByteToWideChar(CP_ACP, 0, text, -1, wide, kRowLineSize);
        // The count includes the NUL because the input length is -1: "abc" converts to 4 and has
        // length 3. A failed conversion gives 0 and is laid out as empty text.
        const int length = converted > 0 ? converted - 1 : 0;
        return SystemText(wide, length, colour);
    }

    // Only measures; the pen stays where it is.
    int SpaceWidth() {
        SIZE extent{};
        GetTextExtentPoint32(m_dc, u" ", 1, &extent);
        return extent.cx;
    }

    // The headword's cells in the headword colour, the font's colours restored after.
    int Headword(const char* headword) {
        const COLORREF ink = m_font->GetInkColor();
        const COLORREF paper = m_font->GetPaperColor();
        if (m_row != nullptr) {
            m_font->SetColors(m_headwordColour, paper);
        }
        JapaneseText(headword, false);
        if (m_row != nullptr) {
            m_font->SetColors(ink, paper);
        }
        // The pen has moved past the cells, but their width is not reported here: LayOutRow works
        // it out from the byte count.
        return 0;
    }

    // The reading: kana in the font with its brackets in the system font, or romaji without its
    // brackets in the headword colour.
    int Reading(const char* reading, bool romaji) {
        if (!romaji) {
            return JapaneseText(reading, true);
        }
        // Zero-filled, and the loop stops one short of the end, so the copy is terminated at
        // whatever length it reaches. "[taberu]" becomes "taberu".
        char inner[kRowLineSize] = {};
        int length = 0;
        for (const char* p = reading; *p != 0 && length < kRowLineSize - 1; ++p) {
            if (*p != '[' && *p != ']') {
                inner[length++] = *p;
            }
        }
        return NarrowText(inner, m_headwordColour);
    }

    int Glosses(const char* meanings) { return NarrowText(meanings, m_font->GetInkColor()); }

private:
    HDC m_dc;
    CBitmapFont* m_font;
    const RECT* m_row;
    COLORREF m_headwordColour;
    HGDIOBJ m_previousFont;
    int m_previousMode;
    COLORREF m_previousText;
    int m_x = 0;
};

bool ReadRow(HANDLE file, DWORD lineStart, unsigned parts, RowText& text) {
    if (ReadLine(file, lineStart, text.line, kRowLineSize) == 0) {
        return false;
    }
    // EF_MEANINGS_FIRST concerns the layout alone and is masked out before parsing.
    const unsigned parseParts = parts & (EF_HEADWORD | EF_READING | EF_MEANINGS | EF_ROMAJI);
    // The buffers still hold the previous row, so parts that are not requested must be emptied
    // first.
    text.headword[0] = text.reading[0] = text.meanings[0] = 0;
    ParseEntryLine(text.line, kRowLineSize, text.headword, kRowLineSize, text.reading, kRowLineSize, text.meanings,
                   kRowLineSize, parseParts | ((parts & EF_ROMAJI) != 0 ? EF_HEADWORD : 0));
    return true;
}

// Lays the row out (and draws it when row is given); the measured width, 0 when unreadable.
int LayOutRow(HDC dc, HANDLE file, DWORD lineStart, CBitmapFont* font, unsigned parts, const RECT* row,
              COLORREF headwordColour) {
    static RowText text;  // the UI thread's only row buffer: rows are laid out one at a time
    if (font == nullptr || !ReadRow(file, lineStart, parts, text)) {
        return 0;
    }
    RowPainter painter(dc, font, row, headwordColour);
    const bool romaji = (parts & EF_ROMAJI) != 0;
    // A quarter of a cell: 4 pixels for a font 16 wide.
    const int gap = font->GetWidth() / 4;
    int width = 0;
    if ((parts & EF_HEADWORD) != 0 && !romaji) {
        painter.Headword(text.headword);
        // Two bytes make one cell, so a headword of 6 bytes in a font 16 wide adds 3 * 16 + 4 =
        // 52. The whole headword counts even when drawing stopped at the right edge.
        const int cells = static_cast<int>(std::char_traits<char>::length(text.headword)) / 2;
        width += cells * font->GetWidth() + gap;
        painter.Advance(gap);
    }
    const bool reading = (parts & EF_READING) != 0;
    const bool meanings = (parts & EF_MEANINGS) != 0;
    if ((parts & EF_MEANINGS_FIRST) == 0) {
        width += reading ? painter.Reading(text.reading, romaji) : 0;
        painter.Advance(gap);
        width += meanings ? painter.Glosses(text.meanings) : 0;
    } else {
        width += meanings ? painter.Glosses(text.meanings) : 0;
        painter.Advance(gap);
        width += reading ? painter.Reading(text.reading, romaji) : 0;
    }
    const int space = painter.SpaceWidth();
    // At least one space is added, which keeps a line that was read but has no visible parts apart
    // from the 0 that means failure. Reading 48, glosses 100 and a space of 4 give 156.
    return width + (reading || meanings ? space : 0) + space;
}

// A bitmap of the row and a surface it is selected into, released together.
class RowImage {
public:
    // The bitmap is made compatible with the caller's surface, not with the new memory one: a
    // fresh memory surface holds a monochrome bitmap, and the row would lose its colours.
    RowImage(HDC dc, int width, int height)
        : m_bitmap(CreateCompatibleBitmap(dc, width, height)), m_dc(CreateCompatibleDC(dc)) {
        if (m_bitmap != nullptr && m_dc != nullptr) {
            m_previous = SelectObject(m_dc, m_bitmap);
        }
    }
    // The bitmap is deselected first, since GDI does not delete one that is still selected. After
    // Release only the surface is left to delete.
    ~RowImage() {
        if (m_dc != nullptr) {
            if (m_previous != nullptr) {
                SelectObject(m_dc, m_previous);
            }
            DeleteDC(m_dc);
        }
        if (m_bitmap != nullptr) {
            DeleteObject(m_bitmap);
        }
    }
    RowImage(const RowImage&) = delete;
    RowImage& operator=(const RowImage&) = delete;

    bool IsMade() const { return m_bitmap != nullptr && m_dc != nullptr; }
    HDC Surface() const { return m_dc; }
    // Hands the bitmap over, deselected.
    HBITMAP Release() {
        // Call only when IsMade. A bitmap can be selected into one surface at a time, so
        // CopyCachedRow could not use it if it stayed selected here. The caller now owns it.
        SelectObject(m_dc, m_previous);
        m_previous = nullptr;
        HBITMAP bitmap = m_bitmap;
        m_bitmap = nullptr;
        return bitmap;
    }

private:
    HBITMAP m_bitmap;
    HDC m_dc;
    HGDIOBJ m_previous = nullptr;
};

// Copies the part of the cached row inside the surface's clip box.
void CopyCachedRow(HDC dc, HBITMAP bitmap, const RECT& rect) {
    RECT clip{};
    RECT visible{};
    if (GetClipBox(dc, &clip) == NULLREGION || !IntersectRect(&visible, &clip, &rect)) {
        return;
    }
    HDC source = CreateCompatibleDC(dc);
    if (source == nullptr) {
        return;
    }
    HGDIOBJ previous = SelectObject(source, bitmap);
    BitBlt(dc, visible.left, visible.top, visible.right - visible.left, visible.bottom - visible.top, source,
           visible.left - rect.left, visible.top - rect.top, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
}

}  // namespace

int MeasureEntryRow(HDC dc, const WCHAR* textPath, DWORD lineStart, CBitmapFont* font, unsigned parts) {
    WordDicFile file = OpenWordDicFile(textPath);
    if (!file) {
        return 0;
    }
    // The colour is unused when measuring, so 0 will do.
    return LayOutRow(dc, file.get(), lineStart, font, parts, nullptr, 0);
}

bool DrawEntryRow(CRowImageCache& cache, HDC dc, const WCHAR* textPath, int position, DWORD lineStart, const RECT& rect,
                  CBitmapFont* font, COLORREF headwordColour, unsigned parts) {
    WordDicFile file = OpenWordDicFile(textPath);
    if (!file || font == nullptr) {
        return false;
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Only the low eight bits of position enter the key, so 3 and 259 look alike there; lineStart
    // still tells different lines apart.
    const RowImageKey key{lineStart,           static_cast<BYTE>(position), width, height,
                          font->GetInkColor(), font->GetPaperColor(),       parts};
    if (HBITMAP cached = cache.Find(key); cached != nullptr) {
        CopyCachedRow(dc, cached, rect);
        return true;
    }
    RowImage image(dc, width, height);
    if (!image.IsMade()) {
        return false;
    }
    HDC surface = image.Surface();
    SetTextColor(surface, font->GetInkColor());
    SetBkColor(surface, font->GetPaperColor());
    // The image has its own origin at 0, 0, so the cached picture can be copied to wherever the
    // row is scrolled.
    const RECT local{0, 0, width, height};
    HBRUSH paper = CreateSolidBrush(font->GetPaperColor());
    // A new bitmap's contents are undefined and the system font is drawn with a transparent
    // background, so the paper has to be laid down first.
    FillRect(surface, &local, paper);
    DeleteObject(paper);
    // Failing here leaves the target untouched and stores nothing, so a later call tries the line
    // again.
    if (LayOutRow(surface, file.get(), lineStart, font, parts, &local, headwordColour) == 0) {
        return false;
    }
    BitBlt(dc, rect.left, rect.top, width, height, surface, 0, 0, SRCCOPY);
    cache.Store(key, image.Release());
    return true;
}
