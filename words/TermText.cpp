/*
 * Copies terminated text into buffers of fixed size. TakeKanaTerm runs the plain byte copy first
 * and then looks at the last byte of the copy, not of the source, so its repair always works
 * within the target.
 */
#include "words/TermText.h"

#include <cstring>

using namespace wce;

void CopyTerm(WCHAR* target, int size, const WCHAR* text) {
    if (target == nullptr || size <= 0) {
        return;
    }
    int length = 0;
    if (text != nullptr) {
        // One place is held back for the terminator: size 4 takes at most 3 characters.
        while (length < size - 1 && text[length] != 0) {
            target[length] = text[length];
            ++length;
        }
    }
    target[length] = 0;
}

void CopyTerm(char* target, int size, const char* text) {
    if (target == nullptr || size <= 0) {
        return;
    }
    int length = 0;
    if (text != nullptr) {
        while (length < size - 1 && text[length] != 0) {
            target[length] = text[length];
            ++length;
        }
    }
    target[length] = 0;
}

void TakeKanaTerm(char* target, int size, const char* kana) {
    CopyTerm(target, size, kana);
    if (target == nullptr || size <= 0) {
        return;
    }
    const auto length = static_cast<int>(std::strlen(target));
    if (length == 0) {
        return;
    }
    // With size 8, the bytes A4 AB 6E give length 3; 6E becomes A4, F3 follows and the terminator
    // moves to index 4. With size 4 the n is cut instead, since 3 + 2 exceeds 4.
    const char last = target[length - 1];
    if (last != 'n' && last != 'N') {
        return;
    }
    // The n's byte and the terminator's are reused: two bytes of kana need one more.
    if (length + 2 <= size) {
        target[length - 1] = static_cast<char>(last == 'n' ? 0xA4 : 0xA5);
        target[length] = static_cast<char>(0xF3);
        target[length + 1] = 0;
    } else {
        target[length - 1] = 0;
    }
}
