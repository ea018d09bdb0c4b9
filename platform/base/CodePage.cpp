/*
 * Converts text between 16-bit units and either Windows-1252 or UTF-8. Both public calls check
 * their arguments, build the whole result in a temporary string and hand it to Deliver, which
 * alone applies the output size rules. A size query therefore does the full conversion and meets
 * the same conversion errors as a real call. Failures go through Fail, which sets the last error
 * and gives the 0 that callers test for.
 */
#include "platform/base/CodePage.h"

#include <string>
#include <string_view>

#include "platform/base/WideString.h"

namespace wce {
namespace {

// Windows-1252 bytes 0x80..0x9F; the rest of the page is Latin-1. The five bytes the code page
// leaves undefined map to the control characters of the same value, as the device does.
constexpr WCHAR kHighControlRow[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

WCHAR ByteToWide(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControlRow[byte - 0x80] : static_cast<WCHAR>(byte);
}

// The Windows-1252 byte of c, or -1 when the page has none.
int WideToByte(WCHAR c) {
    // These ranges have equal byte and character values. The rest is searched in the table: U+20AC
    // is at index 0 and gives 0x80, while U+0080 is not in the row and gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return c;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControlRow[i] == c) {
            return 0x80 + i;
        }
    }
    return -1;
}

bool IsAnsi(UINT codePage) {
    return codePage == CP_ACP || codePage == CP_WINDOWS_1252;
}

int Fail(LONG error) {
    SetLastError(static_cast<DWORD>(error));
    return 0;
}

// Copies the converted text out under the device's size rules.
template <class Char>
int Deliver(const std::basic_string<Char>& converted, Char* output, int outputSize) {
    int needed = static_cast<int>(converted.size());
    if (outputSize == 0) {
        return needed;
    }
    // Checked before the copy, so a short buffer is left untouched rather than partly filled.
    if (needed > outputSize) {
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    // No terminator is added: "abc" passed with a count of -1 delivers 4 units including the zero,
    // but with a count of 3 delivers 3 and no zero.
    converted.copy(output, converted.size());
    return needed;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR input, int inputBytes, LPWSTR output, int outputChars) {
    if (input == nullptr || inputBytes == 0 || inputBytes < -1 || outputChars < 0 ||
        (output == nullptr && outputChars != 0) || (!IsAnsi(codePage) && codePage != CP_UTF8)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    std::string_view bytes(
        input, inputBytes == -1 ? std::char_traits<char>::length(input) + 1 : static_cast<std::size_t>(inputBytes));
    std::u16string converted;
    if (IsAnsi(codePage)) {
        for (char byte : bytes) {
            converted += ByteToWide(static_cast<unsigned char>(byte));
        }
    } else {
        bool valid = true;
        converted = FromUtf8(bytes, &valid);
        if (!valid && (flags & MB_ERR_INVALID_CHARS) != 0) {
            return Fail(ERROR_NO_UNICODE_TRANSLATION);
        }
    }
    return Deliver(converted, output, outputChars);
}

int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, LPCWSTR input, int inputChars, LPSTR output, int outputBytes,
                        LPCSTR defaultChar, BOOL* usedDefaultChar) {
    if (input == nullptr || inputChars == 0 || inputChars < -1 || outputBytes < 0 ||
        (output == nullptr && outputBytes != 0) || (!IsAnsi(codePage) && codePage != CP_UTF8) ||
        (codePage == CP_UTF8 && (defaultChar != nullptr || usedDefaultChar != nullptr))) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    std::u16string_view text(input, inputChars == -1 ? wcslen(input) + 1 : static_cast<std::size_t>(inputChars));
    std::string converted;
    if (codePage == CP_UTF8) {
        converted = ToUtf8(text);
    } else {
        // An empty default string counts as none, and only the first byte of a longer one is used.
        char fallback = defaultChar != nullptr && *defaultChar != 0 ? *defaultChar : '?';
        bool usedDefault = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            int byte = WideToByte(text[i]);
            if (byte < 0) {
                usedDefault = true;
                byte = static_cast<unsigned char>(fallback);
                // A surrogate pair is one character: one default character for both halves.
                if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                    text[i + 1] <= 0xDFFF) {
                    // Steps over the low half; a lone surrogate skips nothing and still yields one
                    // default character.
                    ++i;
                }
            }
            converted += static_cast<char>(byte);
        }
        // Set before Deliver, so the caller gets the answer even from a size query or when the
        // buffer proves too small.
        if (usedDefaultChar != nullptr) {
            *usedDefaultChar = usedDefault ? TRUE : FALSE;
        }
    }
    return Deliver(converted, output, outputBytes);
}

}  // namespace wce
