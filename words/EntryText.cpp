/*
 * Builds the entry screen's text from one dictionary line: the line is read and split, then each
 * formatted part is appended to one bounded buffer. The work buffers are static, so calls must not
 * overlap.
 */
#include "words/EntryText.h"

#include <algorithm>
#include <cstring>

#include "words/EntryLine.h"

using namespace wce;

namespace {

// Appends as much of piece as fits, the whole staying within size - 1 bytes and a NUL.
void Append(char* text, std::size_t& length, std::size_t size, const char* piece) {
    // Needs length to be at most size - 1. With size 8 and length 5 there is room for 2 bytes;
    // once full, further pieces add nothing.
    const std::size_t room = size - 1 - length;
    const std::size_t take = std::min(std::strlen(piece), room);
    std::memcpy(text + length, piece, take);
    length += take;
    text[length] = 0;
}

}  // namespace

bool ComposeEntryText(HANDLE file, DWORD lineStart, unsigned parts, EntryText& entry) {
    static char line[kEntryLineSize];
    static char reading[kEntryLineSize];
    static char meanings[kEntryLineSize];
    static char formatted[kEntryLineSize];
    if (ReadLine(file, lineStart, line, kEntryLineSize) == 0) {
        return false;
    }
    // The three text parts are parsed whatever the caller asks for; only the romaji choice is
    // taken from parts.
    const unsigned parseParts = EF_HEADWORD | EF_READING | EF_MEANINGS | (parts & EF_ROMAJI);
    ParseEntryLine(line, kEntryLineSize, entry.headword, kEntryLineSize, reading, kEntryLineSize, meanings,
                   kEntryLineSize, parseParts);
    std::size_t length = 0;
    entry.text[0] = 0;
    Append(entry.text, length, kEntryLineSize, entry.headword);
    Append(entry.text, length, kEntryLineSize, "\n[READINGS]\n");
    FormatReadings(reading, formatted, kEntryLineSize);
    Append(entry.text, length, kEntryLineSize, formatted);
    Append(entry.text, length, kEntryLineSize, "\n[MEANINGS]\n");
    FormatMeanings(meanings, formatted, kEntryLineSize);
    Append(entry.text, length, kEntryLineSize, formatted);
    return true;
}
