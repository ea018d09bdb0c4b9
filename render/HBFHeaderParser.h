#pragma once
// Parses the header of an HBF font file into an HBFFontFile and opens the bitmap files it names.
#include <string>

#include "platform/base/Types.h"
#include "render/HBFBitmapFile.h"
#include "render/HBFCodeRange.h"
#include "render/HBFLineReader.h"
#include "render/format/HBFFontModel.h"

class HBFHeaderParser {
public:
    // Reads the header from file into model and codeRanges, opening into bitmapFiles the files
    // that the ranges name, resolved against fontName.
    HBFHeaderParser(wce::HANDLE file, const std::u16string& fontName, HBFFontModel& model, HBFCodeRangeList& codeRanges,
                    HBFBitmapFileList& bitmapFiles)
        : m_reader(file), m_fontName(fontName), m_model(model), m_codeRanges(codeRanges), m_bitmapFiles(bitmapFiles) {}

    // Every error is shown as it is found; on failure the outputs hold what was built so far.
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

    HBFLineReader m_reader;
    const std::u16string& m_fontName;
    HBFFontModel& m_model;
    HBFCodeRangeList& m_codeRanges;
    HBFBitmapFileList& m_bitmapFiles;
};
