/*
 * Collects what the HBF reader and the debug output write, and builds small fonts whose pixels the
 * tests can work out for themselves. The two collectors install a process-wide sink for their
 * lifetime. The font helpers build on each other: a picture function becomes rows of text, the
 * rows become bitmap bytes, and WriteDrawingFont puts these on the device with a header made from
 * DefaultHBFHeader.
 */
#include "tests/support/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <string_view>

#include "platform/base/Debug.h"
#include "platform/base/WideString.h"
#include "render/HBFMessage.h"
#include "tools/host/EncodingConversion.h"

// The sink holds this object's address, so the object must stay where it is until its destructor
// clears the sink. That sets no sink at all, not an earlier one, so two of these must not overlap.
HBFMessages::HBFMessages() {
    SetHBFMessageSink([this](const wce::WCHAR* text, const wce::WCHAR* caption) {
        m_messages.push_back(Utf8(caption) + "|" + Utf8(text));
    });
}

HBFMessages::~HBFMessages() {
    SetHBFMessageSink(nullptr);
}

DebugOutput::DebugOutput() {
    wce::SetDebugOutputSink([this](std::string_view text) { m_text += text; });
}

DebugOutput::~DebugOutput() {
    wce::SetDebugOutputSink(nullptr);
}

std::vector<std::string> DefaultHBFHeader() {
    return {
        "HBF_START_FONT 1.1",
        "HBF_CODE_SCHEME JISX0208.1983",
        "FONT test",
        "SIZE 16 75 75",
        "HBF_BITMAP_BOUNDING_BOX 16 16 0 -2",
        "FONTBOUNDINGBOX 16 16 0 -2",
        "STARTPROPERTIES 1",
        "FONT_ASCENT 14",
        "ENDPROPERTIES",
        "CHARS 16",
        "HBF_START_BYTE_2_RANGES 1",
        "HBF_BYTE_2_RANGE 0x21-0x7E",
        "HBF_END_BYTE_2_RANGES",
        "HBF_START_CODE_RANGES 1",
        "HBF_CODE_RANGE 0x2121-0x2130 test.bin 0",
        "HBF_END_CODE_RANGES",
        "HBF_END_FONT",
    };
}

std::string JoinLines(const std::vector<std::string>& lines, const char* lineEnd) {
    std::string text;
    for (const std::string& line : lines)
        text += line + lineEnd;
    return text;
}

// Neighbouring glyphs differ by 7 and neighbouring bytes by 13, so a read that is off by one gives
// other values. Glyph 2, byte 3 is 14 + 39 + 1 = 54.
std::uint8_t GlyphByte(int glyph, int byte) {
    return static_cast<std::uint8_t>((glyph * 7 + byte * 13 + 1) & 0xFF);
}

std::string GlyphBytes(int count, int glyphSize) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < glyphSize; ++j)
            bytes.push_back(static_cast<char>(GlyphByte(i, j)));
    }
    return bytes;
}

// Each row needs at least 16 characters and gives two bytes, the leftmost pixel in the highest
// bit: "#..#............" becomes 0x90 0x00.
std::string GlyphFromPicture(const std::vector<std::string>& rows) {
    std::string bytes;
    for (const std::string& row : rows) {
        for (int half = 0; half < 2; ++half) {
            unsigned char byte = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (row[static_cast<std::size_t>(half * 8 + bit)] == '#')
                    byte |= static_cast<unsigned char>(0x80 >> bit);
            }
            bytes.push_back(static_cast<char>(byte));
        }
    }
    return bytes;
}

std::string Utf8(const wce::WCHAR* text) {
    return wce::ToUtf8(text);
}

// A failed conversion marks the test as failed but does not stop it; the caller still gets
// whatever output holds.
std::string EucFromUtf8(const std::string& text) {
    std::string output;
    if (!host::EncodingConversion(host::kEucJp, host::kUtf8).Convert(text, output, host::InvalidInput::Fail).Ok()) {
        ADD_FAILURE() << "not all of the text has an EUC-JP form: " << text;
    }
    return output;
}

bool GlyphA(int x, int y) {
    return (x + 2 * y) % 5 == 0;
}

bool GlyphB(int x, int y) {
    return x == 3 || y == 12;
}

bool GlyphQuestion(int x, int y) {
    return (x >= 4 && x < 12 && (y == 2 || y == 3)) || (x >= 6 && x < 10 && y > 10);
}

namespace {

std::string GlyphFromFunction(bool (*ink)(int, int)) {
    std::vector<std::string> rows;
    for (int y = 0; y < 16; ++y) {
        std::string row;
        for (int x = 0; x < 16; ++x)
            row.push_back(ink(x, y) ? '#' : '.');
        rows.push_back(row);
    }
    return GlyphFromPicture(rows);
}

}  // namespace

const wce::WCHAR* WriteDrawingFont(const TemporaryDevice& device) {
    std::vector<std::string> header = DefaultHBFHeader();
    for (std::string& line : header) {
        if (line.rfind("HBF_CODE_RANGE ", 0) == 0)
            line = "HBF_CODE_RANGE 0x2121-0x2130 draw.bin 0";
    }
    // Glyphs lie in code order, 32 bytes each: A at 0x2121, B at 0x2122, six blanks, the question
    // mark at 0x2121 + 8 = 0x2129, then seven blanks, which makes the 16 the header announces.
    std::string bitmaps = GlyphFromFunction(GlyphA) + GlyphFromFunction(GlyphB);
    bitmaps += std::string(6 * 32, '\0');
    bitmaps += GlyphFromFunction(GlyphQuestion);
    bitmaps += std::string(7 * 32, '\0');
    device.Write("Fonts/draw.hbf", JoinLines(header));
    device.Write("Fonts/draw.bin", bitmaps);
    return u"\\Fonts\\draw.hbf";
}

// Counts clear bits, the opposite sense to GlyphFromPicture, which sets a bit for '#': the byte
// 0x90 adds 6 here.
int InkPixels(const std::vector<wce::BYTE>& glyph) {
    int ink = 0;
    for (wce::BYTE byte : glyph) {
        for (int bit = 0; bit < 8; ++bit)
            ink += (byte & (0x80 >> bit)) == 0;
    }
    return ink;
}
