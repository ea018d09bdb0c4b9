#pragma once
// Fixtures of the rendering tests: the HBF reader's messages and the debug output as they are
// written, and small HBF fonts (the device root and the canvas are in tests/support).
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Types.h"
#include "platform/gdi/Color.h"
#include "platform/gdi/Objects.h"
#include "tests/support/DibCanvas.h"
#include "tests/support/TemporaryDevice.h"

// The messages the HBF reader shows while the object lives, as "caption|text" in UTF-8.
class HBFMessages {
public:
    HBFMessages();
    ~HBFMessages();
    const std::vector<std::string>& Get() const { return m_messages; }

private:
    std::vector<std::string> m_messages;
};

// Everything written to the debug output while the object lives.
class DebugOutput {
public:
    DebugOutput();
    ~DebugOutput();
    const std::string& Get() const { return m_text; }
    void Clear() { m_text.clear(); }

private:
    std::string m_text;
};

// Header lines of a valid 16 x 16 font with the byte-2 range 0x21-0x7E and the code range
// 0x2121-0x2130 in "test.bin" at offset 0, for tests to change.
std::vector<std::string> DefaultHBFHeader();
// Lines joined, each ended by "\n".
std::string JoinLines(const std::vector<std::string>& lines, const char* lineEnd = "\n");
// count glyphs of glyphSize bytes; byte j of glyph i is (i * 7 + j * 13 + 1) & 0xFF.
std::string GlyphBytes(int count, int glyphSize);
// Ink pixels of a glyph as the HBF bitmap file holds it (a 0 bit is ink).
int InkPixels(const std::vector<wce::BYTE>& glyph);
std::uint8_t GlyphByte(int glyph, int byte);

// 16 x 16 glyph rows (1 = ink, as a bitmap file stores them) drawn from a picture of 16 strings
// of '#' (ink) and '.' (paper).
std::string GlyphFromPicture(const std::vector<std::string>& rows);

// The pictures of the drawing tests' font, 16 x 16 each: true = ink.
bool GlyphA(int x, int y);         // 0x2121
bool GlyphB(int x, int y);         // 0x2122
bool GlyphQuestion(int x, int y);  // 0x2129, the substitute
// Writes Fonts/draw.hbf (codes 0x2121-0x2130, the three pictures, the rest blank) and returns
// its device path.
const wce::WCHAR* WriteDrawingFont(const TemporaryDevice& device);

// Host-side conversions for readable expectations.
std::string Utf8(const wce::WCHAR* text);
// EUC-JP bytes of UTF-8 text.
std::string EucFromUtf8(const std::string& text);
