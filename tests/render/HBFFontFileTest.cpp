// The HBF reader: headers written here, glyphs read back, every message of a failed load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "render/HBFFontFile.h"
#include "tests/support/RenderTestSupport.h"

namespace {

// Builds small font headers as lists of lines, writes them with a bitmap file to a temporary
// device, opens the result through the HBF reader and compares what it holds or reports. Most
// tests start from the default header and change a line or two; the fixture then joins the lines,
// opens the font and keeps the single open font in m_font, so a later Open ends the life of an
// earlier one. Glyph checks rest on the generated bytes, which differ by glyph and position, and
// on the reader's inversion of them. Failed loads are table driven: a row supplies a changed
// header, a bitmap length and the one message that must appear.
const wce::WCHAR* const kFontPath = u"\\Fonts\\test.hbf";

// The first line that begins with prefix, replaced (or removed when replacement is empty).
void Replace(std::vector<std::string>& lines, const std::string& prefix, const std::string& replacement) {
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a plain prefix test. " FONT test" is therefore not found by "FONT test".
        if (line->rfind(prefix, 0) != 0)
            continue;
        if (replacement.empty()) {
            // Erasing makes the iterator invalid, so the loop must not go on after this; the
            // return below ends it.
            lines.erase(line);
        } else {
            *line = replacement;
        }
        return;
    }
    // A prefix that matches nothing fails the test, because otherwise the unchanged header would
    // be loaded and the case would check something else.
    ADD_FAILURE() << "no line begins with " << prefix;
}

// Puts a line ahead of the first one that begins with prefix. Only one line is inserted: the
// insertion invalidates the iterator, and going on would also meet the same match again.
void InsertBefore(std::vector<std::string>& lines, const std::string& prefix, const std::string& inserted) {
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        if (line->rfind(prefix, 0) == 0) {
            lines.insert(line, inserted);
            return;
        }
    }
    ADD_FAILURE() << "no line begins with " << prefix;
}

class HBFFontFileTest : public ::testing::Test {
protected:
    // Closes the font left by the last Open, which is null after a failed load. The body runs
    // before the members are destroyed, so the temporary device and the message recorder still
    // exist at this point.
    ~HBFFontFileTest() override { CloseHBFFontFile(m_font); }

    // Writes both files before opening, since the load checks the bitmap file's length as well as
    // the header. The previous font is closed first and m_font then takes the new result, null on
    // failure. The fixture keeps ownership of the returned pointer, which is good until the next
    // Open. The default bitmaps are 16 glyphs of 32 bytes, just enough for 0x2121-0x2130 at 16 x
    // 16.
    HBFFontFile* Open(const std::string& header, const std::string& bitmaps = GlyphBytes(16, 32)) {
        m_device.Write("Fonts/test.hbf", header);
        m_device.Write("Fonts/test.bin", bitmaps);
        CloseHBFFontFile(m_font);
        m_font = OpenHBFFontFile(kFontPath);
        return m_font;
    }
    HBFFontFile* Open(const std::vector<std::string>& header, const std::string& bitmaps = GlyphBytes(16, 32)) {
        return Open(JoinLines(header), bitmaps);
    }

    // The glyph as the reader leaves it: stored bytes inverted.
    static std::vector<wce::BYTE> Expected(int glyph, int size) {
        std::vector<wce::BYTE> bytes;
        for (int j = 0; j < size; ++j)
            bytes.push_back(static_cast<wce::BYTE>(~GlyphByte(glyph, j)));
        return bytes;
    }
    // The reader is not told the buffer's length, so size must be at least the glyph's size in
    // rows: 32 for 16 x 16, 24 for 16 x 12. The 0xA5 filling makes bytes the reader leaves
    // untouched show up in the comparison. A failed read is recorded but does not stop the test,
    // as the function still has to return a buffer.
    std::vector<wce::BYTE> Read(unsigned code, int size = 32) {
        std::vector<wce::BYTE> buffer(static_cast<std::size_t>(size), 0xA5);
        EXPECT_EQ(ReadHBFGlyph(m_font, code, buffer.data()), 0) << std::hex << code;
        return buffer;
    }

    TemporaryDevice m_device;
    HBFMessages m_messages;
    HBFFontFile* m_font = nullptr;
};

TEST_F(HBFFontFileTest, LoadsTheHeaderAndReadsGlyphsInverted) {
    ASSERT_NE(Open(DefaultHBFHeader()), nullptr);
    EXPECT_TRUE(m_messages.Get().empty());
    EXPECT_EQ(m_font->bitmapBox.width, 16);
    EXPECT_EQ(m_font->bitmapBox.height, 16);
    EXPECT_EQ(m_font->bitmapBox.yOffset, -2);
    EXPECT_EQ(m_font->fontBox.width, 16);
    // The legal second bytes are 0x21 to 0x7E, both ends included: 0x7E - 0x21 + 1 = 94.
    EXPECT_EQ(m_font->byte2Count, 94u);
    ASSERT_EQ(m_font->codeRanges.size(), 1u);
    ASSERT_EQ(m_font->bitmapFiles.size(), 1u);
    // The header names just "test.bin"; the reader looks for it in the directory of the header
    // file.
    EXPECT_EQ(Utf8(m_font->bitmapFiles[0]->GetPath().c_str()), "\\Fonts\\test.bin");
    // The first, a middle and the last glyph of the range: 0x2125 - 0x2121 = 4 and 0x2130 - 0x2121
    // = 15, the last one the file holds.
    EXPECT_EQ(Read(0x2121), Expected(0, 32));
    EXPECT_EQ(Read(0x2125), Expected(4, 32));
    EXPECT_EQ(Read(0x2130), Expected(15, 32));
}

// A glyph number is the first byte times the count of legal second bytes, plus the position of the
// second byte among them. So 0x217E is 33 * 94 + 93 = 3195, and 0x2221 follows it directly at 34 *
// 94 = 3196, although the codes lie far apart.
TEST_F(HBFFontFileTest, NumbersGlyphsByTheLegalSecondBytes) {
    ASSERT_NE(Open(DefaultHBFHeader()), nullptr);
    wce::DWORD number = 0;
    ASSERT_TRUE(GetHBFGlyphNumber(*m_font, 0x2121, &number));
    EXPECT_EQ(number, 3102u);  // 0x21 * 94
    ASSERT_TRUE(GetHBFGlyphNumber(*m_font, 0x2221, &number));
    EXPECT_EQ(number, 3196u);
    ASSERT_TRUE(GetHBFGlyphNumber(*m_font, 0x217E, &number));
    EXPECT_EQ(number, 3195u);
    // The neighbours just below and just above the legal second bytes have no number.
    EXPECT_FALSE(GetHBFGlyphNumber(*m_font, 0x2120, &number));
    EXPECT_FALSE(GetHBFGlyphNumber(*m_font, 0x217F, &number));
    // The way back from number to code: 3195 leaves 93 after division by 94, the last legal byte,
    // and 3196 must step to the next first byte.
    EXPECT_EQ(GetHBFCodeOfGlyph(*m_font, 3195), 0x217Eu);
    EXPECT_EQ(GetHBFCodeOfGlyph(*m_font, 3196), 0x2221u);
}

TEST_F(HBFFontFileTest, CodesOutsideTheFontFailSilently) {
    ASSERT_NE(Open(DefaultHBFHeader()), nullptr);
    wce::BYTE buffer[32] = {};
    EXPECT_EQ(ReadHBFGlyph(m_font, 0x2120, buffer), -1);  // second byte not legal
    EXPECT_EQ(ReadHBFGlyph(m_font, 0x2131, buffer), -1);  // in no code range
    EXPECT_EQ(ReadHBFGlyph(m_font, 0x3021, buffer), -1);
    // A code without a glyph is an ordinary result, told by the return value alone; messages are
    // kept for faults found while loading.
    EXPECT_TRUE(m_messages.Get().empty());
}

// All three lines of the section go, as a start without its end would be a different fault. The
// range then spans a change of first byte with exactly 16 codes: six from 0x21FA to 0x21FF and ten
// from 0x2200 to 0x2209, as many as the default bitmap file has glyphs.
TEST_F(HBFFontFileTest, WithoutByte2RangesEverySecondByteIsLegal) {
    std::vector<std::string> header = DefaultHBFHeader();
    Replace(header, "HBF_START_BYTE_2_RANGES", "");
    Replace(header, "HBF_BYTE_2_RANGE", "");
    Replace(header, "HBF_END_BYTE_2_RANGES", "");
    Replace(header, "HBF_CODE_RANGE", "HBF_CODE_RANGE 0x21FA-0x2209 test.bin 0");
    ASSERT_NE(Open(header), nullptr) << testing::PrintToString(m_messages.Get());
    EXPECT_EQ(m_font->byte2Count, 256u);
    wce::DWORD number = 0;
    ASSERT_TRUE(GetHBFGlyphNumber(*m_font, 0x2100, &number));
    // With 256 legal second bytes the glyph number is the code itself: 0x21 * 256 + 0.
    EXPECT_EQ(number, 0x2100u);
    EXPECT_EQ(Read(0x2200), Expected(6, 32));  // 0x21FA .. 0x21FF, then 0x2200
}

// The higher range is given first, so ascending order can come only from the reader's sorting.
// Glyph positions depend on that order: 0x217D and 0x217E are glyphs 0 and 1, and the codes up to
// 0x21A0 are skipped, which makes 0x21A1 glyph 2.
TEST_F(HBFFontFileTest, Byte2RangesAreKeptInOrderOfTheirFirstByte) {
    std::vector<std::string> header = DefaultHBFHeader();
    Replace(header, "HBF_BYTE_2_RANGE ", "HBF_BYTE_2_RANGE 0xA1-0xFE");
    InsertBefore(header, "HBF_END_BYTE_2_RANGES", "HBF_BYTE_2_RANGE 041-0176");  // octal 0x21-0x7E
    Replace(header, "HBF_CODE_RANGE", "HBF_CODE_RANGE 0x217D-0x21A2 test.bin 0");
    ASSERT_NE(Open(header), nullptr) << testing::PrintToString(m_messages.Get());
    ASSERT_EQ(m_font->byte2Ranges.size(), 2u);
    EXPECT_EQ(m_font->byte2Ranges[0].first, 0x21);
    EXPECT_EQ(m_font->byte2Ranges[1].first, 0xA1);
    EXPECT_EQ(m_font->byte2Count, 188u);
    EXPECT_EQ(Read(0x217E), Expected(1, 32));
    EXPECT_EQ(Read(0x21A1), Expected(2, 32));  // the next legal byte after 0x7E
    EXPECT_EQ(Read(0x21A2), Expected(3, 32));
}

TEST_F(HBFFontFileTest, CommentsAndBlankLinesMayStandAnywhereWithAnyLineEnd) {
    std::vector<std::string> lines;
    for (const std::string& line : DefaultHBFHeader()) {
        // The comment repeats the header line after its own keyword, so a reader that looked for
        // keywords anywhere in a line would be misled by it.
        lines.push_back("COMMENT before " + line);
        lines.push_back("");
        lines.push_back("COMMENT");
        // Trailing blanks and tabs must not become part of a value or spoil the match of a keyword
        // that stands alone.
        lines.push_back(line + " \t");
    }
    ASSERT_NE(Open(JoinLines(lines, "\r\n")), nullptr) << testing::PrintToString(m_messages.Get());
    // A lone carriage return ends a line too. The glyph read below comes from this second font, as
    // Open has closed the first.
    ASSERT_NE(Open(JoinLines(lines, "\r")), nullptr) << testing::PrintToString(m_messages.Get());
    EXPECT_EQ(Read(0x2122), Expected(1, 32));
    EXPECT_TRUE(m_messages.Get().empty());
}

TEST_F(HBFFontFileTest, RangesNamingTheSameFileShareIt) {
    std::vector<std::string> header = DefaultHBFHeader();
    // The name differs in case from the other range's, yet both must lead to one open file. Offset
    // 256 is 8 * 32, just past the eight glyphs of the lower range, so 0x3022 is glyph 8 + 1 = 9.
    Replace(header, "HBF_CODE_RANGE", "HBF_CODE_RANGE 0x3021-0x3028 TEST.BIN 256");
    InsertBefore(header, "HBF_END_CODE_RANGES", "HBF_CODE_RANGE 0x2121-0x2128 test.bin 0");
    ASSERT_NE(Open(header), nullptr) << testing::PrintToString(m_messages.Get());
    EXPECT_EQ(m_font->bitmapFiles.size(), 1u);
    ASSERT_EQ(m_font->codeRanges.size(), 2u);
    EXPECT_EQ(m_font->codeRanges[0]->start, 0x2121);  // ascending whatever the line order
    EXPECT_EQ(m_font->codeRanges[1]->start, 0x3021);
    // Both ranges point to the same file object, not to two objects with equal paths.
    EXPECT_EQ(m_font->codeRanges[0]->bitmapFile, m_font->codeRanges[1]->bitmapFile);
    EXPECT_EQ(Read(0x2128), Expected(7, 32));
    EXPECT_EQ(Read(0x3022), Expected(9, 32));
}

// Upper and lower case count alike, several words add up, and a word with another first letter is
// ignored without failing the load. S and T both mean sideways. The empty case leaves a blank
// after the offset, which must do no harm.
TEST_F(HBFFontFileTest, FlagWordsByTheirFirstLetter) {
    struct Case {
        const char* flags;
        bool inverted;
        bool sideways;
    };
    const Case cases[] = {
        {"", false, false}, {"Inverted", true, false},          {"i", true, false},     {"Sideways", false, true},
        {"t", false, true}, {"transposed inverse", true, true}, {"Xtra", false, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> header = DefaultHBFHeader();
        Replace(header, "HBF_CODE_RANGE", std::string("HBF_CODE_RANGE 0x2121-0x2130 test.bin 0 ") + c.flags);
        ASSERT_NE(Open(header), nullptr) << c.flags;
        EXPECT_EQ(m_font->codeRanges[0]->inverted, c.inverted) << c.flags;
        EXPECT_EQ(m_font->codeRanges[0]->sideways, c.sideways) << c.flags;
    }
}

// The range's own inversion cancels the one the reader applies to ordinary ranges, so the bytes
// come out unchanged. Code 0x2123 is glyph 2.
TEST_F(HBFFontFileTest, AnInvertedRangeIsReadAsStored) {
    std::vector<std::string> header = DefaultHBFHeader();
    Replace(header, "HBF_CODE_RANGE", "HBF_CODE_RANGE 0x2121-0x2130 test.bin 0 I");
    ASSERT_NE(Open(header), nullptr);
    std::vector<wce::BYTE> stored;
    for (int j = 0; j < 32; ++j)
        stored.push_back(GlyphByte(2, j));
    EXPECT_EQ(Read(0x2123), stored);
}

// A 16 x 12 glyph (two bytes a row) stored column by column, two bytes a column.
TEST_F(HBFFontFileTest, SidewaysRangesAreReadColumnByColumn) {
    const int width = 16;
    const int height = 12;
    // The pattern is not symmetric: (5, 0) gives 15 % 7 = 1 and is ink, while (0, 5) gives 25 % 7
    // = 4 and is not. Swapped axes would therefore be noticed.
    auto ink = [](int x, int y) { return (x * 3 + y * 5) % 7 < 3 || x == y; };
    std::string columns;
    for (int x = 0; x < width; ++x) {
        for (int byte = 0; byte < 2; ++byte) {
            unsigned char bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                // Within a column the high bit is the topmost pixel. The second byte covers y 8 to
                // 15, of which only 8 to 11 belong to the glyph.
                const int y = byte * 8 + bit;
                if (y < height && ink(x, y))
                    bits |= static_cast<unsigned char>(0x80 >> bit);
            }
            // The rest of a column's last byte is discarded: fill it with noise.
            if (byte == 1)
                bits |= 0x0F;
            columns.push_back(static_cast<char>(bits));
        }
    }
    std::vector<std::string> header = DefaultHBFHeader();
    Replace(header, "HBF_BITMAP_BOUNDING_BOX", "HBF_BITMAP_BOUNDING_BOX 16 12 0 0");
    Replace(header, "HBF_CODE_RANGE", "HBF_CODE_RANGE 0x2121-0x2122 test.bin 32 Sideways");
    // The 0x55 bytes lie before the range's offset of 32 and the zero bytes are the glyph of
    // 0x2121, so the columns start at byte 64 as the glyph of 0x2122. A reader that missed the
    // offset or stepped by the 24-byte row size would return other data.
    ASSERT_NE(Open(header, std::string(32, '\x55') + std::string(32, '\0') + columns), nullptr)
        << testing::PrintToString(m_messages.Get());
    // The stored form takes 16 columns of two bytes, the form handed out 12 rows of two bytes.
    // File positions go by the first, the caller's buffer by the second.
    EXPECT_EQ(GetHBFGlyphSize(*m_font, true), 32u);
    EXPECT_EQ(GetHBFGlyphSize(*m_font, false), 24u);
    std::vector<wce::BYTE> expected;
    // The same pattern packed by rows. A width of 16 fills both bytes, so no bit needs a range
    // check or padding here.
    for (int y = 0; y < height; ++y) {
        for (int byte = 0; byte < 2; ++byte) {
            unsigned char bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (ink(byte * 8 + bit, y))
                    bits |= static_cast<unsigned char>(0x80 >> bit);
            }
            expected.push_back(static_cast<wce::BYTE>(~bits));  // 0 = ink after reading
        }
    }
    EXPECT_EQ(Read(0x2122, 24), expected);
}

TEST_F(HBFFontFileTest, GlyphSizesFollowTheBitmapBox) {
    struct Case {
        const char* box;
        wce::DWORD size;
    };
    // Rows are rounded up to whole bytes: 24 pixels take 3 bytes, 3 * 24 = 72, and 12 pixels take
    // 2 bytes, 2 * 12 = 24.
    for (const Case& c : {Case{"16 16 0 0", 32}, Case{"24 24 0 0", 72}, Case{"12 12 0 0", 24}}) {
        std::vector<std::string> header = DefaultHBFHeader();
        Replace(header, "HBF_BITMAP_BOUNDING_BOX", std::string("HBF_BITMAP_BOUNDING_BOX ") + c.box);
        // Bitmaps for 16 glyphs of the largest size are enough for the smaller boxes too, since a
        // file longer than needed still loads.
        ASSERT_NE(Open(header, GlyphBytes(16, 72)), nullptr) << c.box;
        EXPECT_EQ(GetHBFGlyphSize(*m_font, false), c.size) << c.box;
    }
}

// 12 pixels wide: two bytes a row, the four low bits of the second byte padding.
TEST_F(HBFFontFileTest, PaddingBitsAreInvertedToo) {
    std::vector<std::string> header = DefaultHBFHeader();
    Replace(header, "HBF_BITMAP_BOUNDING_BOX", "HBF_BITMAP_BOUNDING_BOX 12 12 0 0");
    std::string glyph;
    for (int row = 0; row < 12; ++row)
        glyph += std::string("\xFF\xF0", 2);
    // The other 15 glyphs are there for the length check: the range names 16 codes, and a file
    // with fewer glyphs would not load.
    ASSERT_NE(Open(header, glyph + GlyphBytes(15, 24)), nullptr);
    std::vector<wce::BYTE> expected;
    for (int row = 0; row < 12; ++row) {
        expected.push_back(0x00);
        // 0xF0 inverted is 0x0F: the padding changes from 0 to 1, which after reading means no
        // ink.
        expected.push_back(0x0F);
    }
    EXPECT_EQ(Read(0x2121, 24), expected);
}

TEST_F(HBFFontFileTest, AFontFileThatCannotBeOpenedFailsSilently) {
    EXPECT_EQ(OpenHBFFontFile(u"\\Fonts\\absent.hbf"), nullptr);
    // A missing header file gives just a null result, unlike a missing bitmap file, which is
    // reported with its path.
    EXPECT_TRUE(m_messages.Get().empty());
}

TEST_F(HBFFontFileTest, CloseReportsSuccess) {
    ASSERT_NE(Open(DefaultHBFHeader()), nullptr);
    EXPECT_EQ(CloseHBFFontFile(m_font), 0);
    // Without this the fixture's destructor would close the same font a second time.
    m_font = nullptr;
}

// A header changed one way, the bitmap file given, and the one message the load must show.
struct LoadFailure {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    // A function and not a ready list, so the header is built while the test runs and a prefix
    // that is not found is reported in that test. The table's lambdas convert to this pointer
    // because they capture nothing.
    std::vector<std::string> (*header)();
    // Glyphs of 32 bytes to write to the bitmap file; fewer than 16 cut it short for the default
    // range.
    int glyphs;
    const char* message;
};

std::vector<std::string> With(const std::string& prefix, const std::string& replacement) {
    std::vector<std::string> header = DefaultHBFHeader();
    Replace(header, prefix, replacement);
    return header;
}

std::vector<std::string> WithRange(const std::string& range) {
    return With("HBF_CODE_RANGE", "HBF_CODE_RANGE " + range);
}

// Adds a second range ahead of or behind the default 0x2121-0x2130, so that an overlap is tried in
// both orders of reading.
std::vector<std::string> WithExtraRange(const std::string& range, bool before) {
    std::vector<std::string> header = DefaultHBFHeader();
    InsertBefore(header, before ? "HBF_CODE_RANGE" : "HBF_END_CODE_RANGES", "HBF_CODE_RANGE " + range);
    return header;
}

// Range ends are inclusive, so sharing the single code 0x2130 is already an overlap. The length
// messages follow from the 512-byte file: offset 1000 lies past its end, offset 500 leaves 12
// bytes, less than one glyph, and 15 glyphs reach 0x2121 + 14 = 0x212f. With two glyphs from
// 0x217D the last code is 0x217e.
const LoadFailure kLoadFailures[] = {
    {"NoStartFont", [] { return With("HBF_START_FONT", ""); }, 16, "HBF_START_FONT expected"},
    {"NoCodeScheme", [] { return With("HBF_CODE_SCHEME", ""); }, 16, "HBF_CODE_SCHEME expected"},
    {"NoFont", [] { return With("FONT test", ""); }, 16, "FONT expected"},
    {"FontAfterSpace", [] { return With("FONT test", " FONT test"); }, 16, "FONT expected"},
    {"FontRunOn", [] { return With("FONT test", "FONTNAME test"); }, 16, "FONT expected"},
    {"NoSize", [] { return With("SIZE", ""); }, 16, "SIZE expected"},
    {"CommentsIsNoComment",
     [] {
         auto h = DefaultHBFHeader();
         // The line stands where the code scheme is due, so if the longer word were taken for a
         // comment the load would succeed.
         InsertBefore(h, "HBF_CODE_SCHEME", "COMMENTS are not comments");
         return h;
     },
     16, "HBF_CODE_SCHEME expected"},
    {"BitmapBoxShort", [] { return With("HBF_BITMAP", "HBF_BITMAP_BOUNDING_BOX 16 16 0"); }, 16,
     "HBF_BITMAP_BOUNDING_BOX expected"},
    {"BitmapBoxEmpty", [] { return With("HBF_BITMAP", "HBF_BITMAP_BOUNDING_BOX 0 16 0 0"); }, 16,
     "illegal HBF_BITMAP_BOUNDING_BOX dimensions 0x16"},
    {"FontBoxNegative", [] { return With("FONTBOUNDINGBOX", "FONTBOUNDINGBOX 16 -1 0 0"); }, 16,
     "illegal FONTBOUNDINGBOX dimensions 16x-1"},
    {"NoFontBox", [] { return With("FONTBOUNDINGBOX", ""); }, 16, "FONTBOUNDINGBOX expected"},
    {"Byte2RangeOneNumber", [] { return With("HBF_BYTE_2_RANGE ", "HBF_BYTE_2_RANGE 0x21"); }, 16,
     "HBF_BYTE_2_RANGE expected"},
    {"Byte2RangeSpaced", [] { return With("HBF_BYTE_2_RANGE ", "HBF_BYTE_2_RANGE 0x21 - 0x7E"); }, 16,
     "HBF_BYTE_2_RANGE expected"},
    {"Byte2RangeOtherLine", [] { return With("HBF_BYTE_2_RANGE ", "HBF_CODE_RANGE 0x21-0x7E"); }, 16,
     "HBF_BYTE_2_RANGE expected"},
    {"Byte2RangeBackwards", [] { return With("HBF_BYTE_2_RANGE ", "HBF_BYTE_2_RANGE 0x7E-0x21"); }, 16,
     "HBF_BYTE_2_RANGE expected"},
    {"NoCodeRanges", [] { return With("HBF_START_CODE_RANGES", ""); }, 16, "HBF_START_CODE_RANGES expected"},
    {"RangeSpacedHyphen", [] { return WithRange("0x2121 - 0x2130 test.bin 0"); }, 16, "syntax error in HBF_CODE_RANGE"},
    {"RangeNoOffset", [] { return WithRange("0x2121-0x2130 test.bin"); }, 16, "syntax error in HBF_CODE_RANGE"},
    {"RangeBadOffset", [] { return WithRange("0x2121-0x2130 test.bin zero"); }, 16, "syntax error in HBF_CODE_RANGE"},
    {"NotARangeLine", [] { return With("HBF_CODE_RANGE", "HBF_RANGE 0x2121-0x2130 test.bin 0"); }, 16,
     "syntax error in HBF_CODE_RANGE"},
    {"ShortLineAmongRanges",
     [] {
         auto h = DefaultHBFHeader();
         // A line shorter than the keyword, which is neither a range nor the end of the ranges.
         InsertBefore(h, "HBF_END_CODE_RANGES", "X");
         return h;
     },
     16, "syntax error in HBF_CODE_RANGE"},
    {"OverlapAfter", [] { return WithExtraRange("0x2130-0x2135 test.bin 0", false); }, 16, "code ranges overlap"},
    {"OverlapBefore", [] { return WithExtraRange("0x2130-0x2135 test.bin 0", true); }, 16, "code ranges overlap"},
    {"OverlapInside", [] { return WithExtraRange("0x2125-0x2126 test.bin 0", true); }, 16, "code ranges overlap"},
    {"RangeBackwards", [] { return WithRange("0x2130-0x2121 test.bin 0"); }, 16, "illegal code range 0x2130-0x2121"},
    {"IllegalStart", [] { return WithRange("0x2120-0x2130 test.bin 0"); }, 16, "illegal start code 0x2120"},
    {"IllegalFinish", [] { return WithRange("0x2121-0x217F test.bin 0"); }, 16, "illegal finish code 0x217f"},
    {"MissingBitmapFile", [] { return WithRange("0x2121-0x2130 missing.bin 0"); }, 16,
     "can't open bitmap file '\\Fonts\\missing.bin'"},
    {"RootedBitmapFile", [] { return WithRange("0x2121-0x2130 \\Other\\x.bin 0"); }, 16,
     "can't open bitmap file '\\Other\\x.bin'"},
    {"DriveBitmapFile", [] { return WithRange("0x2121-0x2130 C:\\x.bin 0"); }, 16,
     "can't open bitmap file 'C:\\x.bin'"},
    {"ShorterThanOffset", [] { return WithRange("0x2121-0x2130 test.bin 1000"); }, 16,
     "bitmap file '\\Fonts\\test.bin' is shorter than offset 0x03e8"},
    {"NoRoomForAGlyph", [] { return WithRange("0x2121-0x2130 test.bin 500"); }, 16,
     "bitmap file '\\Fonts\\test.bin' too short: no room for any bitmaps at offset 0x01f4"},
    {"OneGlyphShort", [] { return DefaultHBFHeader(); }, 15,
     "bitmap file '\\Fonts\\test.bin' is too short - code range appears to be 0x2121-0x212f"},
    {"ShortAcrossARow", [] { return WithRange("0x217D-0x2222 test.bin 0"); }, 2,
     "bitmap file '\\Fonts\\test.bin' is too short - code range appears to be 0x217d-0x217e"},
    {"EndFontWithoutLineBreak",
     [] {
         auto h = DefaultHBFHeader();
         h.back() = "HBF_END_FONT\n";  // marker: the line break is taken off below
         return h;
     },
     16, "unexpected end of file"},
    {"NoEndFont", [] { return With("HBF_END_FONT", ""); }, 16, "unexpected end of file"},
    {"EndsInProperties",
     [] {
         auto h = DefaultHBFHeader();
         // Keeps the first eight lines, which end before HBF_END_FONT.
         h.resize(8);
         return h;
     },
     16, "unexpected end of file"},
};

// Takes over the fixture's files, messages and Open, and adds the table row as the test's
// parameter.
class HBFLoadFailureTest : public HBFFontFileTest, public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(HBFLoadFailureTest, ShowsOneMessageAndLoadsNothing) {
    std::string header = JoinLines(GetParam().header());
    // Joined lines each end in a line break, so only the marked header ends in two. Both are
    // removed, and the text then stops right after HBF_END_FONT, which counts as an early end.
    if (header.size() >= 2 && header.compare(header.size() - 2, 2, "\n\n") == 0)
        header.resize(header.size() - 2);
    EXPECT_EQ(Open(header, GlyphBytes(GetParam().glyphs, 32)), nullptr);
    // The whole list is compared, so a missing message, a second one or a different wording fails
    // alike.
    EXPECT_EQ(m_messages.Get(), std::vector<std::string>{std::string("HBF Message|") + GetParam().message});
}

INSTANTIATE_TEST_SUITE_P(Messages, HBFLoadFailureTest, ::testing::ValuesIn(kLoadFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
