#pragma once
// Lays out and draws a block of EUC-JP text: ASCII runs in the platform's text drawing and
// Japanese characters with a bitmap font, placed left to right and wrapped at word boundaries.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/gdi/Color.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/Objects.h"

class CBitmapFont;

// Layout flags.
inline constexpr unsigned LayoutStorePositions = 1;  // store each word's x and y
inline constexpr unsigned LayoutReportHeight = 2;    // write the text's bottom into the rectangle

inline constexpr std::size_t kConversionBufferSize = 2048;
inline constexpr std::size_t kWordListGrowth = 64;

enum class WordKind : std::int32_t {
    PlatformText = 0,  // 16-bit characters drawn by the platform
    Japanese = 1,      // byte pairs in JIS form drawn by the font
};

struct EUCWord {
    const wce::BYTE* text;  // in the conversion buffer
    std::int32_t length;    // bytes
    std::int32_t width;
    std::int32_t height;
    std::int32_t x;
    std::int32_t y;
    WordKind kind;
};

class CEUCTextBlitter {
public:
    CEUCTextBlitter();
    virtual ~CEUCTextBlitter();
    CEUCTextBlitter(const CEUCTextBlitter&) = delete;
    CEUCTextBlitter& operator=(const CEUCTextBlitter&) = delete;

    // Draws every word; follows a Layout with LayoutStorePositions.
    virtual void DrawTextLine(wce::HDC dc);
    virtual int SetDrawMode(int mode);
    virtual wce::COLORREF GetInkColor() const;
    virtual wce::COLORREF GetPaperColor() const;
    virtual void SetColors(wce::COLORREF ink, wce::COLORREF paper);
    virtual void DrawWord(wce::HDC dc, const EUCWord& word);

    void SetFont(CBitmapFont* font);
    // Does nothing without a text or a font. rect is left, top, right, bottom.
    void Layout(const char* text, wce::RECT* rect, unsigned flags);
    void Clear();

    std::size_t GetWordCount() const { return m_wordCount; }
    const EUCWord& GetWord(std::size_t index) const { return m_words[index]; }

private:
    void Tokenise(const char* text);
    void Measure(wce::HDC dc);
    void Place(wce::HDC dc, wce::RECT* rect, unsigned flags);
    // Appends a word whose characters start at the current end of the conversion buffer.
    void AddWord(std::size_t start, WordKind kind);
    bool StoreWideChar(wce::WCHAR character);
    bool StorePair(wce::BYTE first, wce::BYTE second);

    CBitmapFont* m_font = nullptr;
    std::unique_ptr<wce::WCHAR[]> m_conversionStorage;  // kConversionBufferSize bytes
    wce::BYTE* m_conversionBuffer = nullptr;
    std::size_t m_usedLength = 0;
    std::unique_ptr<EUCWord[]> m_words;
    std::size_t m_wordCount = 0;
    std::size_t m_wordCapacity = 0;
    const char* m_text = nullptr;
};
