/*
 * Cuts a dictionary line into headword, reading and glosses, and turns the latter two into display
 * text. ParseEntryLine fills only the buffers its parts mask asks for, leaving the reading in its
 * brackets unless romaji is wanted, and the glosses with their slashes. FormatReadings and
 * FormatMeanings accept those raw forms and replace the slashes with separators. Output is cut to
 * the caller's buffer size, counted in bytes.
 */
#include "words/EntryLine.h"

#include <cstring>

#include "kana/CKanaIME.h"
#include "words/WordDicReader.h"

namespace {

constexpr unsigned char kFirstNonAscii = 0x80;
constexpr unsigned int kRomajiFlags = CKanaIME::kLowerCaseKatakana;
constexpr unsigned int kHeadwordRomajiFlags = CKanaIME::kLowerCaseKatakana | CKanaIME::kAsciiOnly;
constexpr char kReadingSeparator[] = "; ";
constexpr char kMeaningSeparator[] = "; ";

// Copies length bytes into output, cut to its size, and terminates it.
void CopyCut(char* output, int size, const char* text, int length) {
    if (output == nullptr || size <= 0) {
        return;
    }
    // One byte is kept for the terminator: 10 bytes into a buffer of 8 copy 7 and end with a zero.
    const int count = length < size - 1 ? length : size - 1;
    std::memcpy(output, text, static_cast<std::size_t>(count));
    output[count] = 0;
}

// Searches from up to but not including end; -1 when c is not there.
int Find(const char* line, int from, int end, char c) {
    for (int i = from; i < end; ++i) {
        if (line[i] == c) {
            return i;
        }
    }
    return -1;
}

void Terminate(char* output, int size) {
    if (output != nullptr && size > 0) {
        output[0] = 0;
    }
}

// Converts a bracketed text to romaji into output, terminated and cut to its size.
void ConvertToRomaji(unsigned int flags, const char* text, int length, char* output, int size) {
    if (output == nullptr || size <= 0) {
        return;
    }
    if (length <= 0) {
        output[0] = 0;
        return;
    }
    const int written = CKanaIME::KanaToRomaji(flags, text, length, output, size);
    // Terminates at the count the converter reports, or in the last byte when that count reaches
    // the buffer size.
    output[written < size ? written : size - 1] = 0;
}

// "[" + text + "]" into a buffer of room bytes (room at least 3); returns its length.
int Bracket(const char* text, int length, char* buffer, int room) {
    // The two brackets are reserved first, so a long text loses its tail and not its closing
    // bracket: "abc" with room 4 gives "[ab]". No terminator is written; callers use the returned
    // length.
    const int inner = length < room - 2 ? length : room - 2;
    buffer[0] = '[';
    std::memcpy(buffer + 1, text, static_cast<std::size_t>(inner));
    buffer[inner + 1] = ']';
    return inner + 2;
}

// Appends c when room remains for it and the terminator.
bool Append(char* output, int size, int& used, char c) {
    // With size 4, characters go in at 0, 1 and 2 and are refused at 3, which stays free for the
    // terminator the caller writes.
    if (used >= size - 1) {
        return false;
    }
    output[used++] = c;
    return true;
}

// On false, the part of the text that did fit is already in output.
bool AppendText(char* output, int size, int& used, const char* text) {
    for (; *text != 0; ++text) {
        if (!Append(output, size, used, *text)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The position p moves left to right through the line. For "語 [ご] /word/language/" the headword
// ends at the space, the reading is "[ご]", and the glosses are "/word/language/".
void ParseEntryLine(const char* line, int lineSize, char* headword, int headwordSize, char* reading, int readingSize,
                    char* meanings, int meaningsSize, unsigned int parts) {
    // Scanning stops at the first zero byte or at lineSize, whichever is first; a null line counts
    // as empty.
    const int end =
        line == nullptr || lineSize <= 0 ? 0 : static_cast<int>(strnlen(line, static_cast<std::size_t>(lineSize)));
    int p = 0;
    // The headword is the leading run of bytes from 0x80 up. The cast matters: where char is
    // signed, such bytes would compare as negative.
    while (p < end && static_cast<unsigned char>(line[p]) >= kFirstNonAscii) {
        ++p;
    }
    const int headwordEnd = p;
    if ((parts & EF_HEADWORD) != 0) {
        CopyCut(headword, headwordSize, line, headwordEnd);
    }
    if ((parts & EF_READING) != 0) {
        char bracketed[kEntryLineSize + 1];
        const int open = Find(line, p, end, '[');
        if (open < 0) {
            if ((parts & EF_ROMAJI) != 0) {
                // A kana headword still shows a romaji reading.
                const int length = Bracket(line, headwordEnd, bracketed, sizeof bracketed);
                ConvertToRomaji(kHeadwordRomajiFlags, bracketed, length, reading, readingSize);
            } else {
                Terminate(reading, readingSize);
            }
        } else {
            const int close = Find(line, open + 1, end, ']');
            // Without a closing bracket the reading runs to the end of the line, which leaves no
            // glosses to find.
            const int stop = close < 0 ? end : close;
            const int length = Bracket(line + open + 1, stop - open - 1, bracketed, sizeof bracketed);
            if ((parts & EF_ROMAJI) != 0) {
                ConvertToRomaji(kRomajiFlags, bracketed, length, reading, readingSize);
            } else {
                CopyCut(reading, readingSize, bracketed, length);
            }
            // Leaves p on the closing bracket, so a slash between two readings is not taken for
            // the start of the glosses.
            p = stop;
        }
    } else if ((parts & EF_MEANINGS) != 0) {
        // The reading was not asked for, but its brackets must still be passed over before looking
        // for the first slash.
        const int close = Find(line, p, end, ']');
        if (close >= 0) {
            p = close;
        }
    }
    if ((parts & EF_MEANINGS) != 0) {
        const int close = Find(line, p, end, ']');
        // The slash is searched from the closing bracket, or from p when there is none. It stays
        // in the copied text; FormatMeanings strips it.
        const int slash = Find(line, close < 0 ? p : close, end, '/');
        if (slash < 0) {
            Terminate(meanings, meaningsSize);
        } else {
            CopyCut(meanings, meaningsSize, line + slash, end - slash);
        }
    }
}

// Turns "[a/b]" into "a; b", stopping at the closing bracket or the end of the text. Null input
// gives an empty string.
void FormatReadings(const char* reading, char* output, int size) {
    if (output == nullptr || size <= 0) {
        return;
    }
    output[0] = 0;
    if (reading == nullptr) {
        return;
    }
    const char* text = *reading == '[' ? reading + 1 : reading;
    int used = 0;
    int start = 0;  // where the reading being copied begins in output
    for (;; ++text) {
        const char c = *text;
        if (c == 0 || c == ']' || c == '/') {
            // Each reading is terminated before CorrectGreetings so that it is seen alone, from
            // start on. The length in used is not measured again, so the correction has to keep
            // the reading's length.
            output[used] = 0;
            CKanaIME::CorrectGreetings(output + start);
            if (c != '/' || !AppendText(output, size, used, kReadingSeparator)) {
                break;
            }
            start = used;
        } else if (!Append(output, size, used, c)) {
            // The buffer is full: the cut reading still gets its terminator and correction before
            // the loop ends.
            output[used] = 0;
            CKanaIME::CorrectGreetings(output + start);
            break;
        }
    }
    output[used] = 0;
}

// "/word/language/" loses its leading slash, becomes "word; language; " in the loop, and ends as
// "word; language" once the trailing separator is taken off.
void FormatMeanings(const char* glosses, char* output, int size) {
    if (output == nullptr || size <= 0) {
        return;
    }
    output[0] = 0;
    if (glosses == nullptr) {
        return;
    }
    while (*glosses == ' ' || *glosses == '/') {
        ++glosses;
    }
    int used = 0;
    for (; *glosses != 0; ++glosses) {
        const bool appended =
            *glosses == '/' ? AppendText(output, size, used, kMeaningSeparator) : Append(output, size, used, *glosses);
        if (!appended) {
            break;
        }
    }
    const int separator = static_cast<int>(sizeof kMeaningSeparator) - 1;
    // The length test comes first so that the comparison never reaches in front of the buffer.
    if (used >= separator && std::memcmp(output + used - separator, kMeaningSeparator, separator) == 0) {
        used -= separator;
    }
    output[used] = 0;
}
