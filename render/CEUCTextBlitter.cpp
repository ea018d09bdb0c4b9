/*
 * Turns EUC-JP bytes into positioned words and draws them. Layout runs three passes in a fixed
 * order: Tokenise converts the text into one buffer and cuts it into words, Measure sizes each
 * word, and Place breaks them into lines. Words point into that buffer instead of holding copies,
 * so the next Layout overwrites what they refer to. DrawTextLine only reads the stored words and
 * does no measuring of its own.
 */
#include "render/CEUCTextBlitter.h"

#include <algorithm>
#include <new>

#include "platform/base/Debug.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "render/CBitmapFont.h"

using namespace wce;

namespace {

constexpr BYTE kLineFeed = 0x0A;
constexpr BYTE kCarriageReturn = 0x0D;
constexpr BYTE kFirstTextByte = 0x0A;  // runs of ASCII text are bytes 0x0A-0x7E
constexpr BYTE kLastTextByte = 0x7E;
constexpr BYTE kFirstJisByte = 0xA0;  // both bytes of a JIS X 0208 character
constexpr BYTE kSingleShift2 = 0x8E;  // half-width katakana follow
constexpr BYTE kSingleShift3 = 0x8F;  // a JIS X 0212 character follows
// Taken from both bytes of a pair: 0xB0 0xA1 becomes 0x30 0x21.
constexpr BYTE kJisOffset = 0x80;
constexpr BYTE kSupplementaryOffset = 0x7F;

bool IsLineEnd(BYTE b) {
    return b == kLineFeed || b == kCarriageReturn;
}

// The only places where ASCII text may wrap; each is a word of its own.
bool IsBreakCharacter(BYTE b) {
    return b == ' ' || b == '\t' || b == '/' || b == '[' || b == ']';
}

// Zero lies below the range, so a run also stops at the terminator.
bool IsTextRunByte(BYTE b) {
    return b >= kFirstTextByte && b <= kLastTextByte && !IsLineEnd(b) && !IsBreakCharacter(b);
}

}  // namespace

// Either allocation may fail. Layout does nothing without the conversion buffer, while a missing
// word list leaves the capacity at 0, which makes AddWord try to allocate again.
CEUCTextBlitter::CEUCTextBlitter()
    : m_conversionStorage(new (std::nothrow) WCHAR[kConversionBufferSize / sizeof(WCHAR)]),
      m_words(new (std::nothrow) EUCWord[kWordListGrowth]) {
    m_conversionBuffer = reinterpret_cast<BYTE*>(m_conversionStorage.get());
    m_wordCapacity = m_words ? kWordListGrowth : 0;
}

CEUCTextBlitter::~CEUCTextBlitter() {
    OutputDebugString("~CEUCTextBlitter()\n");
}

// Word sizes are not measured again here; after a change of font the text needs a new Layout.
void CEUCTextBlitter::SetFont(CBitmapFont* font) {
    m_font = font;
}

int CEUCTextBlitter::SetDrawMode(int mode) {
    return m_font != nullptr ? m_font->SetDrawMode(mode) : 0;
}

COLORREF CEUCTextBlitter::GetInkColor() const {
    return m_font != nullptr ? m_font->GetInkColor() : GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF CEUCTextBlitter::GetPaperColor() const {
    return m_font != nullptr ? m_font->GetPaperColor() : GetSysColor(COLOR_WINDOW);
}

void CEUCTextBlitter::SetColors(COLORREF ink, COLORREF paper) {
    if (m_font != nullptr)
        m_font->SetColors(ink, paper);
}

void CEUCTextBlitter::Clear() {
    m_wordCount = 0;
    m_text = nullptr;
}

void CEUCTextBlitter::Layout(const char* text, RECT* rect, unsigned flags) {
    if (text == nullptr || m_font == nullptr || m_conversionBuffer == nullptr)
        return;
    m_text = text;
    m_wordCount = 0;
    Tokenise(text);
    // Sizes come from a fresh memory DC, so they match the drawing only while the DC given to
    // DrawTextLine has the same platform font selected.
    UniqueDC measuring(CreateCompatibleDC(nullptr));
    Measure(measuring.get());
    Place(measuring.get(), rect, flags);
}

bool CEUCTextBlitter::StoreWideChar(WCHAR character) {
    if (m_usedLength + sizeof(WCHAR) > kConversionBufferSize)
        return false;
    // Both store functions add exactly two bytes, so the used length stays even and half of it is
    // a valid character index.
    m_conversionStorage[m_usedLength / sizeof(WCHAR)] = character;
    m_usedLength += sizeof(WCHAR);
    return true;
}

bool CEUCTextBlitter::StorePair(BYTE first, BYTE second) {
    if (m_usedLength + 2 > kConversionBufferSize)
        return false;
    m_conversionBuffer[m_usedLength] = first;
    m_conversionBuffer[m_usedLength + 1] = second;
    m_usedLength += 2;
    return true;
}

void CEUCTextBlitter::AddWord(std::size_t start, WordKind kind) {
    if (m_usedLength == start)
        return;
    if (m_wordCount == m_wordCapacity) {
        // When growing fails the whole list is dropped. Count and capacity both go to 0, so they
        // still agree with the null array.
        std::unique_ptr<EUCWord[]> grown(new (std::nothrow) EUCWord[m_wordCapacity + kWordListGrowth]);
        if (!grown) {
            m_words.reset();
            m_wordCount = m_wordCapacity = 0;
            return;
        }
        // Copied entries stay valid because their text pointers lead into the conversion buffer,
        // which does not move when the list grows.
        std::copy(m_words.get(), m_words.get() + m_wordCount, grown.get());
        m_words = std::move(grown);
        m_wordCapacity += kWordListGrowth;
    }
    m_words[m_wordCount++] =
        EUCWord{m_conversionBuffer + start, static_cast<std::int32_t>(m_usedLength - start), 0, 0, 0, 0, kind};
}

void CEUCTextBlitter::Tokenise(const char* text) {
    m_usedLength = 0;
    const BYTE* p = reinterpret_cast<const BYTE*>(text);
    // Text beyond the buffer is dropped silently. ASCII takes two bytes a character here, so plain
    // ASCII stops after 1024 characters.
    while (*p != 0 && m_usedLength < kConversionBufferSize) {
        const std::size_t start = m_usedLength;
        const BYTE b = *p;
        if (IsLineEnd(b) || IsBreakCharacter(b)) {
            StoreWideChar(b);
            AddWord(start, WordKind::PlatformText);
            ++p;
        } else if (IsTextRunByte(b)) {
            // A run cut short by a full buffer still becomes a word with the characters that
            // fitted.
            for (; IsTextRunByte(*p) && StoreWideChar(*p); ++p) {
            }
            AddWord(start, WordKind::PlatformText);
        } else if (b >= kFirstJisByte) {
            // Looking ahead cannot pass the end of the text, because the terminator fails this
            // test.
            if (p[1] >= kFirstJisByte) {
                StorePair(static_cast<BYTE>(b - kJisOffset), static_cast<BYTE>(p[1] - kJisOffset));
                // One pair makes one word, so a line may wrap between any two Japanese characters.
                AddWord(start, WordKind::Japanese);
                p += 2;
            } else {
                // Only the lone first byte is skipped; the one after it is examined afresh, so an
                // ASCII letter there is kept.
                p += 1;
            }
        } else if (b == kSingleShift3) {
            // The third byte is read only when the second has passed, so it is at most the
            // terminator.
            if (p[1] >= kFirstJisByte && p[2] >= kFirstJisByte) {
                StorePair(static_cast<BYTE>(p[1] - kSupplementaryOffset),
                          static_cast<BYTE>(p[2] - kSupplementaryOffset));
                AddWord(start, WordKind::Japanese);
                p += 3;
            } else {
                p += p[1] >= kFirstJisByte ? 2 : 1;
            }
        } else if (b == kSingleShift2) {
            // Half-width katakana are not shown.
            p += p[1] >= kFirstJisByte ? 2 : 1;
        } else {
            // Bytes such as 0x01 or 0x7F end up here and make no word.
            ++p;
        }
    }
}

void CEUCTextBlitter::Measure(HDC dc) {
    SIZE letter{};
    GetTextExtentPoint32(dc, u"A", 1, &letter);
    // The taller of the two heights: a 12-pixel font beside a 16-pixel letter gives Japanese words
    // a height of 16.
    const int fontHeight = std::max<int>(m_font->GetHeight(), letter.cy);
    for (std::size_t i = 0; i < m_wordCount; ++i) {
        EUCWord& word = m_words[i];
        if (word.kind == WordKind::PlatformText) {
            SIZE extent{};
            // The length counts bytes, two for each character.
            GetTextExtentPoint32(dc, reinterpret_cast<const WCHAR*>(word.text), word.length / 2, &extent);
            word.width = extent.cx;
            word.height = extent.cy;
        } else {
            word.width = (word.length / 2) * m_font->GetWidth();
            word.height = fontHeight;
        }
    }
}

void CEUCTextBlitter::Place(HDC dc, RECT* rect, unsigned flags) {
    SIZE space{};
    GetTextExtentPoint32(dc, u" ", 1, &space);
    const int margin = space.cx / 2;
    int x = rect->left + margin;
    int y = rect->top + margin;
    int lineHeight = 0;
    for (std::size_t i = 0; i < m_wordCount; ++i) {
        EUCWord& word = m_words[i];
        const bool lineFeed =
            word.kind == WordKind::PlatformText && reinterpret_cast<const WCHAR*>(word.text)[0] == kLineFeed;
        if (lineFeed) {
            x = rect->left + margin;
            // The feed moves down by its own measured height, so two feeds in a row leave an empty
            // line.
            y += word.height + margin;
            lineHeight = 0;
        } else if (x + word.width > rect->right - margin - 1) {
            // With a rectangle from 0 to 100 and a margin of 2, a word must end at 97 or less: one
            // 10 wide at x = 90 moves to x = 2 on the next line. A word wider than the line is not
            // split and runs past the right edge.
            x = rect->left + margin;
            y += lineHeight + margin;
            lineHeight = 0;
        }
        // Without this flag x and y keep the zeros from AddWord.
        if (flags & LayoutStorePositions) {
            word.x = x;
            word.y = y;
        }
        x += word.width;
        lineHeight = std::max<int>(lineHeight, word.height);
    }
    // The last line adds its height but no margin below it. With no words the bottom is rect->top
    // + margin.
    if (flags & LayoutReportHeight)
        rect->bottom = y + lineHeight;
}

void CEUCTextBlitter::DrawTextLine(HDC dc) {
    COLORREF keptColor = 0;
    int keptMode = 0;
    if (m_font != nullptr) {
        // Platform text takes the font's ink, so both kinds of word have the same colour.
        keptColor = SetTextColor(dc, m_font->GetInkColor());
        keptMode = m_font->SetDrawMode(kDrawModeTransparentPaper);
    } else {
        keptColor = GetSysColor(COLOR_WINDOWTEXT);
    }
    for (std::size_t i = 0; i < m_wordCount; ++i)
        DrawWord(dc, m_words[i]);
    SetTextColor(dc, keptColor);
    if (m_font != nullptr)
        m_font->SetDrawMode(keptMode);
}

void CEUCTextBlitter::DrawWord(HDC dc, const EUCWord& word) {
    OutputDebugString("CEUCTextBlitter::DrawWord\n");
    if (word.kind == WordKind::PlatformText) {
        RECT box{word.x, word.y, word.x + word.width, word.y + word.height};
        const int previousMode = SetBkMode(dc, TRANSPARENT);
        // Words in the buffer have no terminator, so the character count must be passed.
        // DT_NOPREFIX keeps an ampersand as a visible character.
        DrawText(dc, reinterpret_cast<const WCHAR*>(word.text), word.length / 2, &box,
                 DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        SetBkMode(dc, previousMode);
        return;
    }
    if (m_font == nullptr)
        return;
    const char* pairs = reinterpret_cast<const char*>(word.text);
    for (int k = 0; k < word.length / 2; ++k) {
        // The cell is a square with the word's height as its side. Tokenise puts one pair in each
        // word, so k stays 0 for its words.
        m_font->DrawChar(dc, word.x + k * word.height, word.y, word.height, word.height, pairs + 2 * k,
                         FontNaturalSize);
    }
}
