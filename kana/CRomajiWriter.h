#pragma once
// One kana-to-romaji conversion of EUC-JP text, with the state that lives for that conversion.
#include <cstddef>

#include "platform/base/Types.h"

class CRomajiWriter {
public:
    // inputLength is a byte count, or -1 for up to the terminator.
    CRomajiWriter(unsigned int flags, const wce::BYTE* input, int inputLength);

    // Writes at most capacity (> 0) bytes of romaji and returns the count without terminator.
    int Write(char* output, int capacity);
    // Bytes the romaji of the whole input may need.
    int Measure();

private:
    enum class Kind { End, Single, Kana, ThreeByte, LongVowel, MiddleDot, FullWidth, OtherDouble };
    struct Character {
        Kind kind;
        wce::BYTE lead;
        wce::BYTE cell;  // second byte of a 2-byte character
        std::size_t length;
    };
    struct Syllable {
        const char* romaji;
        std::size_t length;
    };

    wce::BYTE ByteAt(std::size_t position) const;
    Character CharacterAt(std::size_t position) const;
    // Romaji of the kana at position, after its look-ahead rule and a pending skipped initial.
    // Measuring counts katakana with the upper-case table.
    Syllable SyllableAt(const Character& kana, std::size_t position, bool measuring);

    void WriteCharacter(const Character& character, std::size_t position);
    void CloseBracket();
    char LongVowelLetter() const;
    std::size_t Room() const;
    void Put(const void* bytes, std::size_t length);  // drops what does not fit
    void PutByte(char byte);

    const unsigned int m_flags;
    const wce::BYTE* const m_input;
    const int m_inputLength;

    char* m_output = nullptr;
    std::size_t m_capacity = 0;
    std::size_t m_written = 0;

    // The next syllable is written without its first letter (し + ゃ = "sh" + "a").
    bool m_skipNextInitial = false;
    // A middle dot opened a parenthesis that still waits to be closed.
    bool m_bracketOpen = false;
};
