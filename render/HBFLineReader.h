#pragma once
// Reads the lines of an HBF font file, one byte at a time, and matches them against keywords.
#include <string>

#include "platform/base/Types.h"

class HBFLineReader {
public:
    // Characters of a line that are kept; the rest of a longer line is read and dropped.
    static constexpr unsigned kMaxLineLength = 1024;

    explicit HBFLineReader(wce::HANDLE file) : m_file(file) {}

    // Next line that is neither empty nor a comment. At the end of the file or on a read error
    // shows "unexpected end of file" and returns false.
    bool ReadLine();
    const std::string& GetLine() const { return m_line; }
    // The line begins with exactly the keyword, followed by its end or by white space.
    bool Matches(const char* keyword) const;
    // What follows the keyword on the current line; empty when the line does not match it.
    const char* GetRest(const char* keyword) const;

private:
    bool ReadRawLine();

    wce::HANDLE m_file;
    std::string m_line;
};

bool IsHBFSpace(char c);
