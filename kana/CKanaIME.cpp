#include "kana/CKanaIME.h"

#include <cstring>

#include "kana/CRomajiScanner.h"
#include "kana/CRomajiWriter.h"

using namespace wce;

namespace {

// Readings as the kana spell them, and as the greetings are said.
struct Greeting {
    const char* spelled;
    const char* spoken;
};
constexpr Greeting kGreetings[] = {
    {"konnichiha", "konnichiwa"},
    {"konbanha", "konbanwa"},
};

}  // namespace

void CKanaIME::RomajiToKana(const WCHAR* input, char* output, int capacity) {
    if (output == nullptr || capacity <= 0) {
        return;
    }
    // The last byte is kept for the terminator, so a full buffer never ends in half a kana.
    const int room = capacity - 1;
    int written = 0;
    if (input != nullptr) {
        CRomajiScanner scanner(input);
        while (!scanner.AtEnd() && written < room) {
            const RomajiUnit unit = scanner.Next();
            for (int i = 0; i < unit.pieceCount; ++i) {
                // A kana goes in whole or not at all.
                const RomajiUnit::Piece& piece = unit.pieces[i];
                if (room - written >= piece.length) {
                    std::memcpy(output + written, piece.bytes, static_cast<std::size_t>(piece.length));
                    written += piece.length;
                }
            }
        }
    }
    output[written] = '\0';
}

int CKanaIME::KanaToRomaji(unsigned int flags, const char* input, int inputLength, char* output, int capacity) {
    if (input == nullptr || inputLength == 0 || inputLength < -1 || capacity < 0 ||
        (output == nullptr && capacity != 0)) {
        return 0;
    }
    CRomajiWriter writer(flags, reinterpret_cast<const BYTE*>(input), inputLength);
    return capacity == 0 ? writer.Measure() : writer.Write(output, capacity);
}

void CKanaIME::CorrectGreetings(char* text) {
    if (text == nullptr) {
        return;
    }
    for (const Greeting& greeting : kGreetings) {
        if (std::strcmp(text, greeting.spelled) == 0) {
            // Same length, so the spoken form fits where the spelled one was.
            std::memcpy(text, greeting.spoken, std::strlen(greeting.spoken));
            return;
        }
    }
}
