#pragma once
// An EDICT file read whole into memory (EUC-JP), checked and split into entry lines.
//
// An entry line: headword, a space, "[reading]" and a space when the headword is not itself
// kana, then glosses each preceded by "/" with a "/" after the last. The gloss "(P)" marks a
// common word. A first line whose headword is "　？？？" is EDICT's header, kept but not indexed.
// Blank lines are skipped. A line that breaks this form (no headword, a reading without "]",
// no gloss) is skipped and reported; text that is not EUC-JP fails the whole file.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Byte ranges are offsets into EdictSource::text.
struct TextRange {
    std::size_t begin = 0;
    std::size_t end = 0;

    std::size_t Length() const { return end - begin; }
    bool Empty() const { return end == begin; }
};

struct EdictLine {
    TextRange line;      // without its line end
    TextRange headword;  // up to the first space
    TextRange reading;   // inside the brackets; empty when there is none
    TextRange glosses;   // from the first "/" to the end of the line
    std::size_t lineNumber = 0;
    bool common = false;  // has the gloss "(P)"
};

struct EdictSource {
    std::string text;  // EUC-JP
    TextRange header;  // the header line, or empty
    std::vector<EdictLine> lines;
    std::vector<std::string> skipped;  // "NAME:LINE: what" for each line left out
};

// Checks and splits text (EUC-JP, or UTF-8 converted with iconv). On text that is not in the
// encoding returns false with error "NAME:LINE: what" (NAME names the input in messages).
bool ParseEdictText(std::string text, bool utf8, const std::string& name, EdictSource& source, std::string& error);

// Reads the file and parses it as above.
bool LoadEdictFile(const std::string& path, bool utf8, EdictSource& source, std::string& error);

// The glosses of a line between their slashes, without the "(P)" marker and empty ones.
std::vector<TextRange> SplitGlosses(std::string_view text, const EdictLine& line);
