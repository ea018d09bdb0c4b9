#pragma once
// Conversion between typed romaji and kana held as EUC-JP text. No instance data: every
// operation is class-level.
#include "platform/base/Types.h"

class CKanaIME {
public:
    // KanaToRomaji flags.
    static constexpr unsigned int kLowerCaseKatakana = 0x40;  // katakana in lower case
    static constexpr unsigned int kAsciiOnly = 0x80;          // drop or fold every non-ASCII byte

    // Converts terminated typed text into EUC-JP (lower case gives hiragana, upper case
    // katakana). Writes at most capacity bytes including the terminator.
    static void RomajiToKana(const wce::WCHAR* input, char* output, int capacity);

    // Converts EUC-JP text (inputLength bytes, or -1 for up to the terminator) into romaji and
    // returns the bytes written, without terminator. The terminator is written only when room
    // remains for it. With capacity 0 nothing is written and the result is the length needed.
    // Input and output must not overlap.
    static int KanaToRomaji(unsigned int flags, const char* input, int inputLength, char* output, int capacity);

    // Turns a reading that is exactly "konnichiha" or "konbanha" into its spoken form.
    static void CorrectGreetings(char* text);
};
