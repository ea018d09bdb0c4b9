// The HBF reader and the bitmap font over files cut short at every length: the header text and the
// bitmap file of a small font. Every cut must fail cleanly with the one message that fits it, or
// load a font whose glyphs read back as stored.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "render/CHBFBitmapFont.h"
#include "render/HBFFontFile.h"
#include "tests/support/RenderTestSupport.h"

namespace {

const wce::WCHAR* const kFontPath = u"\\Fonts\\test.hbf";
constexpr int kGlyphSize = 32;  // 16 x 16
constexpr int kGlyphs = 16;     // 0x2121-0x2130

// Two ranges in one bitmap file, the second stored sideways after a gap, so that a cut meets
// each of the three length messages of both.
std::vector<std::string> TwoRangeHeader() {
    std::vector<std::string> header = DefaultHBFHeader();
    for (std::string& line : header) {
        if (line.rfind("HBF_CODE_RANGE ", 0) == 0)
            line = "HBF_CODE_RANGE 0x2121-0x2128 test.bin 0";
    }
    header.insert(header.end() - 2, "HBF_CODE_RANGE 0x2221-0x2224 test.bin 320 Sideways");
    return header;
}
constexpr int kSecondRangeOffset = 320;
constexpr int kBitmapFileSize = kSecondRangeOffset + 4 * kGlyphSize;

class HBFCutFileTest : public ::testing::Test {
protected:
    ~HBFCutFileTest() override { CloseHBFFontFile(m_font); }

    HBFFontFile* Open(const std::string& header, const std::string& bitmaps) {
        CloseHBFFontFile(m_font);
        m_font = nullptr;
        m_device.Write("Fonts/test.hbf", header);
        m_device.Write("Fonts/test.bin", bitmaps);
        m_font = OpenHBFFontFile(kFontPath);
        return m_font;
    }

    // Every glyph the font reads from rows 0x21 and 0x22 is a whole window of the bitmap file
    // (sideways ranges aside, whose bytes are rearranged); those of the first range, which no cut
    // leaves loadable with other values, lie where the header puts them.
    void ExpectStoredGlyphs(const std::string& bitmaps, const std::string& context) {
        std::vector<wce::BYTE> buffer(kGlyphSize);
        for (unsigned code = 0x2100; code < 0x2300; ++code) {
            if (ReadHBFGlyph(m_font, code, buffer.data()) != 0)
                continue;
            const HBFCodeRange* range = nullptr;
            for (const auto& r : m_font->codeRanges) {
                if (code >= r->start && code <= r->finish)
                    range = r.get();
            }
            ASSERT_NE(range, nullptr) << context << " code " << std::hex << code;
            if (range->sideways)
                continue;
            std::vector<std::size_t> windows;
            for (std::size_t p = 0; p + kGlyphSize <= bitmaps.size(); ++p) {
                bool same = true;
                for (int i = 0; same && i < kGlyphSize; ++i) {
                    same = buffer[i] == static_cast<wce::BYTE>(~bitmaps[p + i]);
                }
                if (same)
                    windows.push_back(p);
            }
            ASSERT_FALSE(windows.empty()) << context << " code " << std::hex << code;
            if (code <= 0x2128) {
                EXPECT_EQ(windows.front(), (code - 0x2121) * kGlyphSize) << context << " code " << std::hex << code;
            }
        }
    }

    TemporaryDevice m_device;
    HBFMessages m_messages;
    HBFFontFile* m_font = nullptr;
};

TEST_F(HBFCutFileTest, AHeaderCutAnywhereIsAnUnexpectedEnd) {
    const std::string header = JoinLines(TwoRangeHeader());
    const std::string bitmaps = GlyphBytes(kBitmapFileSize / kGlyphSize, kGlyphSize);
    for (std::size_t length = 0; length < header.size(); ++length) {
        const std::size_t before = m_messages.Get().size();
        EXPECT_EQ(Open(header.substr(0, length), bitmaps), nullptr) << length;
        ASSERT_EQ(m_messages.Get().size(), before + 1) << length;
        EXPECT_EQ(m_messages.Get().back(), "HBF Message|unexpected end of file") << length;
    }
    ASSERT_NE(Open(header, bitmaps), nullptr) << testing::PrintToString(m_messages.Get());
    ExpectStoredGlyphs(bitmaps, "whole");
}

// One line cut short, the lines after it kept: values lose digits, keywords lose letters.
TEST_F(HBFCutFileTest, ALineCutShortFailsWithOneMessageOrReadsAsStored) {
    const std::vector<std::string> lines = TwoRangeHeader();
    const std::string bitmaps = GlyphBytes(kBitmapFileSize / kGlyphSize, kGlyphSize);
    int loaded = 0;
    int failed = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        for (std::size_t length = 0; length < lines[line].size(); ++length) {
            std::vector<std::string> cut = lines;
            cut[line].resize(length);
            const std::string context = "line " + std::to_string(line) + " cut to \"" + cut[line] + "\"";
            const std::size_t before = m_messages.Get().size();
            if (Open(JoinLines(cut), bitmaps) == nullptr) {
                EXPECT_EQ(m_messages.Get().size(), before + 1) << context;
                ++failed;
                continue;
            }
            EXPECT_EQ(m_messages.Get().size(), before) << context;
            ++loaded;
            ExpectStoredGlyphs(bitmaps, context);
        }
    }
    // Lines whose rest is not read (the version, scheme, name, size, counts) still load.
    EXPECT_GT(loaded, 20);
    EXPECT_GT(failed, 200);
}

// The message a bitmap file of this size must give, as the length check words it.
std::string BitmapMessage(int size) {
    const std::string path = "bitmap file '\\Fonts\\test.bin' ";
    auto hex = [](unsigned value) {
        char text[8];
        std::snprintf(text, sizeof text, "%04x", value);
        return std::string(text);
    };
    // The first range (8 glyphs from 0) is checked first.
    if (size < kGlyphSize)
        return "HBF Message|" + path + "too short: no room for any bitmaps at offset 0x0000";
    if (size < 8 * kGlyphSize) {
        return "HBF Message|" + path + "is too short - code range appears to be 0x2121-0x" +
               hex(0x2121 + size / kGlyphSize - 1);
    }
    if (size < kSecondRangeOffset)
        return "HBF Message|" + path + "is shorter than offset 0x0140";
    if (size < kSecondRangeOffset + kGlyphSize) {
        return "HBF Message|" + path + "too short: no room for any bitmaps at offset 0x0140";
    }
    return "HBF Message|" + path + "is too short - code range appears to be 0x2221-0x" +
           hex(0x2221 + (size - kSecondRangeOffset) / kGlyphSize - 1);
}

TEST_F(HBFCutFileTest, ABitmapFileCutAnywhereFailsWithItsLengthMessage) {
    const std::string header = JoinLines(TwoRangeHeader());
    const std::string bitmaps = GlyphBytes(kBitmapFileSize / kGlyphSize, kGlyphSize);
    for (int length = 0; length < kBitmapFileSize; ++length) {
        const std::size_t before = m_messages.Get().size();
        EXPECT_EQ(Open(header, bitmaps.substr(0, static_cast<std::size_t>(length))), nullptr) << length;
        ASSERT_EQ(m_messages.Get().size(), before + 1) << length;
        EXPECT_EQ(m_messages.Get().back(), BitmapMessage(length)) << length;
    }
    ASSERT_NE(Open(header, bitmaps), nullptr);
    ExpectStoredGlyphs(bitmaps, "whole");
}

// The bitmap font over the same cuts: never open on a cut file, and drawing on it changes nothing.
TEST_F(HBFCutFileTest, TheBitmapFontOpensOnlyOnWholeFiles) {
    const std::string header = JoinLines(DefaultHBFHeader());
    const std::string bitmaps = GlyphBytes(kGlyphs, kGlyphSize);
    const wce::COLORREF background = wce::RGB(10, 20, 30);
    DibCanvas surface(64, 32, background);
    auto drawEverything = [&](CHBFBitmapFont& font) {
        const char text[] = "\x21\x21\x21\x30\x21\x31\x7e\x7e";
        font.DrawString(surface.Dc(), 0, 0, 64, 32, text, FontAlignCenter, 0);
        for (unsigned code = 0x2100; code < 0x2200; ++code) {
            const char character[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
            font.DrawChar(surface.Dc(), 0, 0, 16, 16, character, FontNaturalSize);
        }
    };
    struct Cut {
        std::string header;
        std::string bitmaps;
    };
    std::vector<Cut> cuts;
    for (std::size_t length = 0; length < header.size(); ++length)
        cuts.push_back({header.substr(0, length), bitmaps});
    for (std::size_t length = 0; length < bitmaps.size(); ++length)
        cuts.push_back({header, bitmaps.substr(0, length)});
    for (const Cut& cut : cuts) {
        m_device.Write("Fonts/test.hbf", cut.header);
        m_device.Write("Fonts/test.bin", cut.bitmaps);
        CHBFBitmapFont font(kFontPath);
        ASSERT_FALSE(font.IsOpen()) << cut.header.size() << " " << cut.bitmaps.size();
        drawEverything(font);
        ASSERT_EQ(surface.CountNot(background), 0) << cut.header.size() << " " << cut.bitmaps.size();
    }
    m_device.Write("Fonts/test.hbf", header);
    m_device.Write("Fonts/test.bin", bitmaps);
    CHBFBitmapFont font(kFontPath);
    ASSERT_TRUE(font.IsOpen());
    drawEverything(font);
    EXPECT_GT(surface.CountNot(background), 0);
}

}  // namespace
