#include "platform/base/WideString.h"

#include <climits>
#include <cstring>

namespace wce {
namespace {

WCHAR AsciiLower(WCHAR c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<WCHAR>(c + 0x20) : c;
}

int DigitValue(WCHAR c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    WCHAR lower = AsciiLower(c);
    if (lower >= u'a' && lower <= u'z') {
        return lower - u'a' + 10;
    }
    return 99;
}

bool IsSpace(WCHAR c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

}  // namespace

std::size_t wcslen(LPCWSTR text) {
    std::size_t length = 0;
    while (text[length] != 0) {
        ++length;
    }
    return length;
}

int wcscmp(LPCWSTR a, LPCWSTR b) {
    return wcsncmp(a, b, SIZE_MAX);
}

int wcsncmp(LPCWSTR a, LPCWSTR b, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
        if (a[i] == 0) {
            return 0;
        }
    }
    return 0;
}

int _wcsicmp(LPCWSTR a, LPCWSTR b) {
    return _wcsnicmp(a, b, SIZE_MAX);
}

int _wcsnicmp(LPCWSTR a, LPCWSTR b, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        WCHAR ca = AsciiLower(a[i]);
        WCHAR cb = AsciiLower(b[i]);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
        if (ca == 0) {
            return 0;
        }
    }
    return 0;
}

const WCHAR* wcsstr(LPCWSTR text, LPCWSTR part) {
    std::size_t partLength = wcslen(part);
    if (partLength == 0) {
        return text;
    }
    for (; *text != 0; ++text) {
        if (wcsncmp(text, part, partLength) == 0) {
            return text;
        }
    }
    return nullptr;
}

WCHAR* wcscpy(LPWSTR dest, LPCWSTR source) {
    std::size_t i = 0;
    do {
        dest[i] = source[i];
    } while (source[i++] != 0);
    return dest;
}

WCHAR* wcsncpy(LPWSTR dest, LPCWSTR source, std::size_t count) {
    // Like the C function: pads with terminators, and does not terminate a source that fills count.
    std::size_t i = 0;
    for (; i < count && source[i] != 0; ++i) {
        dest[i] = source[i];
    }
    for (; i < count; ++i) {
        dest[i] = 0;
    }
    return dest;
}

WCHAR* wcscat(LPWSTR dest, LPCWSTR source) {
    wcscpy(dest + wcslen(dest), source);
    return dest;
}

WCHAR* wcsncat(LPWSTR dest, LPCWSTR source, std::size_t count) {
    WCHAR* end = dest + wcslen(dest);
    // Measured first, then copied in one go: a search copies its two file paths every time.
    std::size_t length = 0;
    while (length < count && source[length] != 0) {
        ++length;
    }
    std::memcpy(end, source, length * sizeof(WCHAR));
    end[length] = 0;
    return dest;
}

const WCHAR* wcschr(LPCWSTR text, WCHAR c) {
    for (;; ++text) {
        if (*text == c) {
            return text;
        }
        if (*text == 0) {
            return nullptr;
        }
    }
}

const WCHAR* wcsrchr(LPCWSTR text, WCHAR c) {
    const WCHAR* found = nullptr;
    for (;; ++text) {
        if (*text == c) {
            found = text;
        }
        if (*text == 0) {
            return found;
        }
    }
}

long wcstol(LPCWSTR text, WCHAR** end, int base) {
    const WCHAR* p = text;
    while (IsSpace(*p)) {
        ++p;
    }
    bool negative = false;
    if (*p == u'+' || *p == u'-') {
        negative = *p == u'-';
        ++p;
    }
    if ((base == 0 || base == 16) && p[0] == u'0' && AsciiLower(p[1]) == u'x' && DigitValue(p[2]) < 16) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        base = p[0] == u'0' ? 8 : 10;
    }
    if (base < 2 || base > 36) {
        if (end != nullptr) {
            *end = const_cast<WCHAR*>(text);
        }
        return 0;
    }
    const WCHAR* digits = p;
    unsigned long long value = 0;
    bool overflow = false;
    const unsigned long long limit = negative ? static_cast<unsigned long long>(LONG_MAX) + 1 : LONG_MAX;
    for (; DigitValue(*p) < base; ++p) {
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(DigitValue(*p));
        if (value > limit) {
            overflow = true;
            value = limit;
        }
    }
    if (end != nullptr) {
        *end = const_cast<WCHAR*>(p == digits ? text : p);
    }
    if (overflow) {
        return negative ? LONG_MIN : LONG_MAX;
    }
    return negative ? static_cast<long>(0 - value) : static_cast<long>(value);
}

int _wtoi(LPCWSTR text) {
    long value = wcstol(text, nullptr, 10);
    return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string ToUtf8(LPCWSTR text) {
    if (text == nullptr) {
        return {};
    }
    return ToUtf8(std::u16string_view(text, wcslen(text)));
}

std::string ToUtf8(std::u16string_view text, bool* valid) {
    std::string out;
    if (valid != nullptr) {
        *valid = true;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate has no UTF-8 form
            if (valid != nullptr) {
                *valid = false;
            }
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::u16string FromUtf8(std::string_view text) {
    return FromUtf8(text, nullptr);
}

std::u16string FromUtf8(std::string_view text, bool* allValid) {
    if (allValid != nullptr) {
        *allValid = true;
    }
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80                   ? 1
                     : lead >= 0xC2 && lead < 0xE0 ? 2
                     : lead >= 0xE0 && lead < 0xF0 ? 3
                     : lead >= 0xF0 && lead < 0xF5 ? 4
                                                   : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length != 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        valid = valid && !(length == 3 && c < 0x800) && !(length == 4 && (c < 0x10000 || c > 0x10FFFF)) &&
                !(c >= 0xD800 && c <= 0xDFFF);
        if (!valid) {
            if (allValid != nullptr) {
                *allValid = false;
            }
            out += u'\xFFFD';
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(length);
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

}  // namespace wce
