/*
 * Walks the header from top to bottom, with one current line held in m_reader, and fills the
 * caller's model, code ranges and bitmap files as it goes. The order matters: the bitmap box and
 * the byte-2 ranges must be complete before the first code range, since glyph numbers and the
 * length check of a bitmap file are computed from them. Optional sections are recognised on a line
 * already read, so each step must leave the first line it did not handle as the current one. The
 * first error ends the parse.
 */
#include "render/HBFHeaderParser.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "platform/base/WideString.h"
#include "render/HBFMessage.h"
#include "render/format/HBFFormat.h"

using namespace wce;

namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Above every base, so a character that is no digit, the closing zero included, ends the
    // number.
    return 99;
}

// A number in decimal, hexadecimal with 0x or octal with a leading 0, like the C library reads
// it with base 0. Digits beyond 64 bits wrap; every caller keeps only the low 32 bits or fewer.
bool ParseNumber(const char*& text, std::int64_t* value, bool allowSign) {
    // Works on a copy: text moves only when a number was read.
    const char* p = text;
    bool negative = false;
    if (allowSign && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    int base = 10;
    // Without a hexadecimal digit after it, the x is not part of a prefix: "0xg" reads as 0 and
    // leaves text at the x.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && DigitValue(p[2]) < 16) {
        base = 16;
        p += 2;
    } else if (p[0] == '0') {
        // The leading 0 is not skipped, so a lone "0" still has a digit to read. "010" gives 8.
        base = 8;
    }
    if (DigitValue(*p) >= base)
        return false;
    std::uint64_t number = 0;
    for (; DigitValue(*p) < base; ++p)
        number = number * static_cast<unsigned>(base) + DigitValue(*p);
    *value = static_cast<std::int64_t>(negative ? 0 - number : number);
    text = p;
    return true;
}

void SkipSpace(const char*& p) {
    while (IsHBFSpace(*p))
        ++p;
}

bool AtWordEnd(const char* p) {
    return *p == 0 || IsHBFSpace(*p);
}

// "first-last", no white space around the hyphen, ending the word.
bool ParseRangeWord(const char*& p, unsigned long* first, unsigned long* last) {
    // Signs are refused, so the hyphen can only be the separator. "0x8140-0xFEFE" gives 0x8140 and
    // 0xFEFE; "10-" fails. The outputs are set only on success, but p may have moved past the
    // first number on failure.
    std::int64_t a = 0;
    std::int64_t b = 0;
    if (!ParseNumber(p, &a, false) || *p != hbf::kRangeSeparator)
        return false;
    ++p;
    if (!ParseNumber(p, &b, false) || !AtWordEnd(p))
        return false;
    *first = static_cast<unsigned long>(a & 0xFFFFFFFF);
    *last = static_cast<unsigned long>(b & 0xFFFFFFFF);
    return true;
}

std::vector<std::string> SplitWords(const char* p) {
    std::vector<std::string> words;
    // Space is skipped before each test for the end, so trailing space adds no empty word and
    // every word has a first character.
    for (SkipSpace(p); *p != 0; SkipSpace(p)) {
        const char* start = p;
        while (!AtWordEnd(p))
            ++p;
        words.emplace_back(start, p);
    }
    return words;
}

bool StartsWithDriveLetter(const char16_t* name) {
    return ((name[0] >= u'A' && name[0] <= u'Z') || (name[0] >= u'a' && name[0] <= u'z')) && name[1] == u':';
}

}  // namespace

bool HBFHeaderParser::Parse() {
    if (!ExpectKeyword(hbf::kStartFont) || !ExpectKeyword(hbf::kCodeScheme) || !ExpectKeyword(hbf::kFont) ||
        !ExpectKeyword(hbf::kSize)) {
        return false;
    }
    if (!ReadBox(hbf::kBitmapBoundingBox, &m_model.bitmapBox) || !ReadBox(hbf::kFontBoundingBox, &m_model.fontBox)) {
        return false;
    }
    // Reads one line ahead for the optional sections. From here to ReadCodeRanges, each section
    // that is present reads the line after it, and one that is absent leaves the current line
    // alone.
    if (!m_reader.ReadLine() || !SkipProperties())
        return false;
    if (m_reader.Matches(hbf::kChars) && !m_reader.ReadLine())
        return false;
    if (!ReadByte2Ranges() || !ReadCodeRanges())
        return false;
    // The current line is still the end of the code ranges, so a new one is read before the test.
    // Whatever stands before HBF_END_FONT is passed over.
    do {
        if (!m_reader.ReadLine())
            return false;
    } while (!m_reader.Matches(hbf::kEndFont));
    return true;
}

bool HBFHeaderParser::ExpectKeyword(const char* keyword) {
    if (!m_reader.ReadLine())
        return false;
    if (m_reader.Matches(keyword))
        return true;
    ShowHBFMessage(kHBFMessageCaption, u"%S expected", keyword);
    return false;
}

bool HBFHeaderParser::ReadBox(const char* keyword, HBFBox* box) {
    if (!m_reader.ReadLine())
        return false;
    std::int64_t values[4] = {};
    bool complete = m_reader.Matches(keyword);
    const char* p = m_reader.GetRest(keyword);
    // A line with the wrong keyword parses no numbers and gets the same message as one with too
    // few. Text after the fourth number is not looked at.
    for (int i = 0; complete && i < 4; ++i) {
        SkipSpace(p);
        complete = ParseNumber(p, &values[i], true);
    }
    if (!complete) {
        ShowHBFMessage(kHBFMessageCaption, u"%S expected", keyword);
        return false;
    }
    box->width = static_cast<std::int16_t>(values[0]);
    box->height = static_cast<std::int16_t>(values[1]);
    box->xOffset = static_cast<std::int16_t>(values[2]);
    box->yOffset = static_cast<std::int16_t>(values[3]);
    // Tests the 16-bit values as stored: 32768 has become -32768 and is refused. With both at
    // least 1 a glyph takes at least one byte, so CheckBitmapLength has no zero glyph size to
    // divide by.
    if (box->width < 1 || box->height < 1) {
        ShowHBFMessage(kHBFMessageCaption, u"illegal %S dimensions %dx%d", keyword, int{box->width}, int{box->height});
        return false;
    }
    return true;
}

bool HBFHeaderParser::SkipProperties() {
    if (!m_reader.Matches(hbf::kStartProperties))
        return true;
    do {
        if (!m_reader.ReadLine())
            return false;
    } while (!m_reader.Matches(hbf::kEndProperties));
    return m_reader.ReadLine();
}

bool HBFHeaderParser::ReadByte2Ranges() {
    m_model.byte2Ranges.clear();
    if (!m_reader.Matches(hbf::kStartByte2Ranges)) {
        // With all 256 second bytes legal, the glyph number of a code equals the code itself.
        AddHBFByte2Range(m_model, HBFByte2Range{0, 255});
    } else {
        for (;;) {
            if (!m_reader.ReadLine())
                return false;
            // A section that ends without any range leaves the list empty; GetHBFGlyphNumber then
            // refuses every code, so the first code range fails as an illegal start code.
            if (m_reader.Matches(hbf::kEndByte2Ranges))
                break;
            const char* p = m_reader.GetRest(hbf::kByte2Range);
            unsigned long first = 0;
            unsigned long last = 0;
            bool valid = m_reader.Matches(hbf::kByte2Range);
            if (valid) {
                SkipSpace(p);
                valid = ParseRangeWord(p, &first, &last);
            }
            HBFByte2Range range{static_cast<BYTE>(first), static_cast<BYTE>(last)};
            // A range running backwards would give a count of zero or less and break the numbering.
            if (!valid || range.last < range.first) {
                ShowHBFMessage(kHBFMessageCaption, u"HBF_BYTE_2_RANGE expected");
                return false;
            }
            AddHBFByte2Range(m_model, range);
        }
        // ReadCodeRanges tests the current line, so the end of this section must be replaced by
        // the line after it.
        if (!m_reader.ReadLine())
            return false;
    }
    return true;
}

bool HBFHeaderParser::ReadCodeRanges() {
    if (!m_reader.Matches(hbf::kStartCodeRanges)) {
        ShowHBFMessage(kHBFMessageCaption, u"HBF_START_CODE_RANGES expected");
        return false;
    }
    for (;;) {
        if (!m_reader.ReadLine())
            return false;
        if (m_reader.Matches(hbf::kEndCodeRanges))
            return true;
        // GetRest is empty when the keyword differs, so such a line gives no words and fails as a
        // syntax error below.
        std::vector<std::string> words = SplitWords(m_reader.GetRest(hbf::kCodeRange));
        CodeRangeLine line{};
        bool valid = m_reader.Matches(hbf::kCodeRange) && words.size() >= 3;
        if (valid) {
            const char* range = words[0].c_str();
            const char* offset = words[2].c_str();
            std::int64_t offsetValue = 0;
            // The offset must fill its whole word: "0x10k" is refused.
            valid = ParseRangeWord(range, &line.start, &line.finish) && ParseNumber(offset, &offsetValue, false) &&
                    *offset == 0;
            line.offset = static_cast<unsigned long>(offsetValue & 0xFFFFFFFF);
            line.bitmapFileName = words[1];
        }
        if (!valid) {
            ShowHBFMessage(kHBFMessageCaption, u"syntax error in HBF_CODE_RANGE");
            return false;
        }
        // Only the first letter of a flag word counts, a range may have both flags, and other
        // words are ignored.
        for (std::size_t i = 3; i < words.size(); ++i) {
            char flag = static_cast<char>(words[i][0] & ~0x20);  // upper case
            if (flag == hbf::kInvertedFlag)
                line.inverted = true;
            if (flag == hbf::kSidewaysFlag || flag == hbf::kSidewaysFlagAlternative)
                line.sideways = true;
        }
        if (!AddCodeRange(line))
            return false;
    }
}

bool HBFHeaderParser::AddCodeRange(const CodeRangeLine& line) {
    // The file comes first, because the length check at the end needs it open.
    HBFBitmapFile* bitmapFile = FindOrOpenBitmapFile(line.bitmapFileName);
    if (bitmapFile == nullptr)
        return false;
    std::unique_ptr<HBFCodeRange> record(new (std::nothrow) HBFCodeRange{});
    if (!record) {
        ShowHBFMessage(kHBFMessageCaption, u"out of memory");
        return false;
    }
    record->start = static_cast<WORD>(line.start);
    record->finish = static_cast<WORD>(line.finish);
    record->bitmapFile = bitmapFile;
    record->offset = static_cast<DWORD>(line.offset);
    record->sideways = line.sideways;
    record->inverted = line.inverted;
    // Moving the pointer does not move the record, so this reference stays good once the list owns
    // it. When linking fails the record is gone, and range must not be used.
    HBFCodeRange& range = *record;
    if (!LinkCodeRange(std::move(record)))
        return false;
    // The range is already in the list here and stays there if a check fails. As overlap is tested
    // earlier, a backward range may be reported as an overlap instead.
    if (range.finish < range.start) {
        ShowHBFMessage(kHBFMessageCaption, u"illegal code range 0x%04x-0x%04x", unsigned{range.start},
                       unsigned{range.finish});
        return false;
    }
    if (!GetHBFGlyphNumber(m_model, range.start, &range.firstGlyphNumber)) {
        ShowHBFMessage(kHBFMessageCaption, u"illegal start code 0x%04x", unsigned{range.start});
        return false;
    }
    // Only the two end codes must have a legal second byte. Codes between them with an illegal one
    // take no glyph number and no room in the bitmap file.
    DWORD finishNumber = 0;
    if (!GetHBFGlyphNumber(m_model, range.finish, &finishNumber)) {
        ShowHBFMessage(kHBFMessageCaption, u"illegal finish code 0x%04x", unsigned{range.finish});
        return false;
    }
    return CheckBitmapLength(range);
}

bool HBFHeaderParser::LinkCodeRange(std::unique_ptr<HBFCodeRange> range) {
    auto& ranges = m_codeRanges;
    // The list is kept ascending and free of overlaps, so the first range that ends at or after
    // the new start is the only one to test: those before it end too early, and those after it
    // start later still. With 0x20-0x2F and 0x40-0x4F present, 0x30-0x3F goes between them, while
    // 0x30-0x40 overlaps the second.
    auto place = std::find_if(ranges.begin(), ranges.end(),
                              [&](const std::unique_ptr<HBFCodeRange>& r) { return r->finish >= range->start; });
    if (place != ranges.end() && (*place)->start <= range->finish) {
        ShowHBFMessage(kHBFMessageCaption, u"code ranges overlap");
        return false;
    }
    ranges.insert(place, std::move(range));
    return true;
}

bool HBFHeaderParser::CheckBitmapLength(const HBFCodeRange& range) const {
    DWORD finishNumber = 0;
    // The result needs no test, as AddCodeRange has already found the finish code legal.
    GetHBFGlyphNumber(m_model, range.finish, &finishNumber);
    const std::uint64_t glyphSize = GetHBFGlyphSize(m_model, range.sideways);
    const std::uint64_t size = range.bitmapFile->GetSize();
    const std::uint64_t offset = range.offset;
    // Glyph numbers of a range may run backwards when byte-2 ranges overlap; 64 bits hold both.
    const std::int64_t glyphs = std::int64_t{finishNumber} - std::int64_t{range.firstGlyphNumber} + 1;
    // A 16x16 box takes 32 bytes a glyph, so 0x2121-0x217E, 94 glyphs, needs 3008 bytes after the
    // offset.
    const std::int64_t needed = static_cast<std::int64_t>(offset) + static_cast<std::int64_t>(glyphSize) * glyphs;
    if (static_cast<std::int64_t>(size) >= needed)
        return true;
    const char16_t* path = range.bitmapFile->GetPath().c_str();
    // Tested in this order so that size - offset cannot wrap and at least one glyph fits in the
    // last case. There, 3000 bytes at offset 0 hold 93 of the 94 glyphs above, and the message
    // ends the range at 0x217D.
    if (size < offset) {
        ShowHBFMessage(kHBFMessageCaption, u"bitmap file '%s' is shorter than offset 0x%04x", path, range.offset);
    } else if (size < offset + glyphSize) {
        ShowHBFMessage(kHBFMessageCaption, u"bitmap file '%s' too short: no room for any bitmaps at offset 0x%04x",
                       path, range.offset);
    } else {
        const DWORD fitting = static_cast<DWORD>((size - offset) / glyphSize);
        const unsigned lastCode = GetHBFCodeOfGlyph(m_model, range.firstGlyphNumber + fitting - 1);
        ShowHBFMessage(kHBFMessageCaption, u"bitmap file '%s' is too short - code range appears to be 0x%04x-0x%04x",
                       path, unsigned{range.start}, lastCode);
    }
    return false;
}

HBFBitmapFile* HBFHeaderParser::FindOrOpenBitmapFile(const std::string& name) {
    // Compares resolved paths, so ranges that name one file in different ways share one open file.
    // The list owns it; code ranges hold plain pointers and must not outlive the list.
    const std::u16string path = ResolveBitmapPath(name);
    for (const std::unique_ptr<HBFBitmapFile>& file : m_bitmapFiles) {
        // Device file names match without regard to case.
        if (_wcsicmp(file->GetPath().c_str(), path.c_str()) == 0)
            return file.get();
    }
    std::unique_ptr<HBFBitmapFile> file(new (std::nothrow) HBFBitmapFile);
    if (!file) {
        ShowHBFMessage(kHBFFontMessageCaption, u"out of memory");
        return nullptr;
    }
    if (!file->Open(path)) {
        ShowHBFMessage(kHBFMessageCaption, u"can't open bitmap file '%s'", path.c_str());
        return nullptr;
    }
    m_bitmapFiles.push_back(std::move(file));
    return m_bitmapFiles.back().get();
}

std::u16string HBFHeaderParser::ResolveBitmapPath(const std::string& name) const {
    // Each byte becomes the character of the same value. Going through unsigned char keeps bytes
    // from 0x80 up from being sign-extended.
    std::u16string wideName;
    for (char c : name)
        wideName.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    const std::u16string& fontName = m_fontName;
    if (StartsWithDriveLetter(wideName.c_str()))
        return wideName;
    std::u16string prefix;
    // A name from the root takes only the drive of the font, if it has one. Other names are looked
    // for beside the font: "b.bin" named by "\Fonts\a.hbf" becomes "\Fonts\b.bin".
    if (!wideName.empty() && wideName[0] == u'\\') {
        if (StartsWithDriveLetter(fontName.c_str()))
            prefix = fontName.substr(0, 2);
    } else {
        std::size_t lastBackslash = fontName.rfind(u'\\');
        if (lastBackslash != std::u16string::npos)
            prefix = fontName.substr(0, lastBackslash + 1);
    }
    return prefix + wideName;
}
