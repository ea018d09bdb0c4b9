#pragma once
// Splitting an EDICT entry line into headword, reading and meanings, and formatting them for
// display. The landmarks: the headword is the leading run of bytes of 0x80 or more; the reading
// runs from the first "[" after it to the next "]"; the glosses run from the first "/" after
// that "]" (or the first "/" when there is no "]") to the end of the line.

// Parts asked of ParseEntryLine.
inline constexpr unsigned int EF_HEADWORD = 1;
inline constexpr unsigned int EF_READING = 2;
inline constexpr unsigned int EF_MEANINGS = 4;
inline constexpr unsigned int EF_ROMAJI = 8;  // the reading converted to romaji

// Fills the requested parts, each terminated and cut to its size (a cut part ends in its NUL).
// The line ends at its terminator or after lineSize bytes. Outputs not requested may be null.
void ParseEntryLine(const char* line, int lineSize, char* headword, int headwordSize, char* reading, int readingSize,
                    char* meanings, int meaningsSize, unsigned int parts);

// "[a/b]" gives "a; b"; each reading passes through CKanaIME::CorrectGreetings.
void FormatReadings(const char* reading, char* output, int size);

// "/x/y/" gives "x; y".
void FormatMeanings(const char* glosses, char* output, int size);
