/*
 * Keeps one current line, trimmed at its end, which ReadLine replaces and the keyword tests look
 * at without consuming it.
 */
#include "render/HBFLineReader.h"

#include <cstring>

#include "platform/files/Files.h"
#include "render/HBFMessage.h"
#include "render/format/HBFFormat.h"

using namespace wce;

namespace {

bool MatchesKeyword(const std::string& line, const char* keyword) {
    std::size_t length = std::strlen(keyword);
    if (line.compare(0, length, keyword) != 0)
        return false;
    // The character after the keyword decides, so FONT does not match a FONTBOUNDINGBOX line.
    return line.size() == length || IsHBFSpace(line[length]);
}

}  // namespace

bool IsHBFSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool HBFLineReader::ReadLine() {
    do {
        if (!ReadRawLine()) {
            ShowHBFMessage(kHBFMessageCaption, u"unexpected end of file");
            return false;
        }
    } while (m_line.empty() || MatchesKeyword(m_line, hbf::kComment));
    return true;
}

bool HBFLineReader::ReadRawLine() {
    m_line.clear();
    for (;;) {
        char c = 0;
        DWORD read = 0;
        // A last line without a line end counts as end of file, and its text is not delivered.
        if (!ReadFile(m_file, &c, 1, &read, nullptr) || read != 1)
            return false;
        if (c == '\n' || c == '\r')
            break;
        if (m_line.size() < kMaxLineLength)
            m_line.push_back(c);
    }
    // A line of white space becomes empty, so ReadLine skips it, as it does the empty line between
    // CR and LF.
    while (!m_line.empty() && IsHBFSpace(m_line.back()))
        m_line.pop_back();
    return true;
}

bool HBFLineReader::Matches(const char* keyword) const {
    return MatchesKeyword(m_line, keyword);
}

// The pointer goes into the current line and is good only until the next ReadLine.
const char* HBFLineReader::GetRest(const char* keyword) const {
    return Matches(keyword) ? m_line.c_str() + std::strlen(keyword) : "";
}
