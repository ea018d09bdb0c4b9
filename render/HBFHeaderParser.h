#pragma once
// Parses the header of an HBF font file into an HBFFontFile and opens the bitmap files it names.
#include <string>

#include "platform/base/Types.h"
#include "render/HBFFontFile.h"
#include "render/HBFLineReader.h"

class HBFHeaderParser {
public:
    HBFHeaderParser(HBFFontFile& font, wce::HANDLE file) : m_font(font), m_reader(file) {}

    // Every error is shown as it is found; on failure the font holds what was built so far.
    bool Parse();

private:
    struct CodeRangeLine {
        unsigned long start;
        unsigned long finish;
        std::string bitmapFileName;
        unsigned long offset;
        bool sideways;
        bool inverted;
    };

    bool ExpectKeyword(const char* keyword);
    bool ReadBox(const char* keyword, HBFBox* box);
    bool SkipProperties();
    bool ReadByte2Ranges();
    bool ReadCodeRanges();
    bool AddCodeRange(const CodeRangeLine& line);
    bool LinkCodeRange(std::unique_ptr<HBFCodeRange> range);
    bool CheckBitmapLength(const HBFCodeRange& range) const;
    HBFBitmapFile* FindOrOpenBitmapFile(const std::string& name);
    std::u16string ResolveBitmapPath(const std::string& name) const;

    HBFFontFile& m_font;
    HBFLineReader m_reader;
};
