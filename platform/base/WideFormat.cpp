// _snwprintf: the device's formatted output into 16-bit text.
#include <cstdint>
#include <string>

#include "platform/base/WideString.h"

namespace wce {
namespace {

struct Spec {
    bool left = false;
    bool zero = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    int width = 0;
    int precision = -1;
    enum class Size { Default, Short, Long, LongLong } size = Size::Default;
    bool narrowText = false;  // h: the %s / %c argument is narrow
    bool wideText = false;    // l or w: the %S / %C argument is wide
};

// Output cut at capacity - 1 characters; the count is what was kept.
class Sink {
public:
    Sink(LPWSTR output, std::size_t capacity)
        : m_output(capacity == 0 ? nullptr : output), m_room(capacity == 0 ? 0 : capacity - 1) {}
    void Put(WCHAR c) {
        if (m_output != nullptr && m_count < m_room) {
            m_output[m_count++] = c;
        }
    }
    void Repeat(WCHAR c, int count) {
        for (int i = 0; i < count; ++i) {
            Put(c);
        }
    }
    int Finish() {
        if (m_output != nullptr) {
            m_output[m_count] = 0;
        }
        return static_cast<int>(m_count);
    }

private:
    LPWSTR m_output;
    std::size_t m_room;
    std::size_t m_count = 0;
};

void PutPadded(Sink& sink, const Spec& spec, const std::u16string& prefix, const std::u16string& body, bool zeroFill) {
    int length = static_cast<int>(prefix.size() + body.size());
    int pad = spec.width > length ? spec.width - length : 0;
    if (!spec.left && !zeroFill) {
        sink.Repeat(u' ', pad);
    }
    for (WCHAR c : prefix) {
        sink.Put(c);
    }
    if (!spec.left && zeroFill) {
        sink.Repeat(u'0', pad);
    }
    for (WCHAR c : body) {
        sink.Put(c);
    }
    if (spec.left) {
        sink.Repeat(u' ', pad);
    }
}

std::u16string Digits(std::uint64_t value, unsigned base, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::u16string out;
    do {
        out.insert(out.begin(), static_cast<WCHAR>(digits[value % base]));
        value /= base;
    } while (value != 0);
    return out;
}

void PutInteger(Sink& sink, const Spec& spec, WCHAR conversion, std::va_list& arguments) {
    bool isSigned = conversion == u'd' || conversion == u'i';
    std::uint64_t magnitude = 0;
    bool negative = false;
    if (isSigned) {
        std::int64_t value = 0;
        switch (spec.size) {
            case Spec::Size::LongLong:
                value = va_arg(arguments, long long);
                break;
            case Spec::Size::Short:
                value = static_cast<short>(va_arg(arguments, int));
                break;
            default:
                value = va_arg(arguments, int);
                break;  // "l" is 32 bits on the device
        }
        negative = value < 0;
        magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    } else {
        switch (spec.size) {
            case Spec::Size::LongLong:
                magnitude = va_arg(arguments, unsigned long long);
                break;
            case Spec::Size::Short:
                magnitude = static_cast<unsigned short>(va_arg(arguments, unsigned));
                break;
            default:
                magnitude = va_arg(arguments, unsigned);
                break;
        }
    }
    unsigned base = conversion == u'x' || conversion == u'X' ? 16 : conversion == u'o' ? 8 : 10;
    std::u16string body = Digits(magnitude, base, conversion == u'X');
    if (spec.precision >= 0) {
        if (spec.precision == 0 && magnitude == 0) {
            body.clear();
        }
        while (static_cast<int>(body.size()) < spec.precision) {
            body.insert(body.begin(), u'0');
        }
    }
    std::u16string prefix;
    if (negative) {
        prefix = u"-";
    } else if (isSigned && spec.plus) {
        prefix = u"+";
    } else if (isSigned && spec.space) {
        prefix = u" ";
    }
    if (spec.alternate && magnitude != 0 && base == 16) {
        prefix += conversion == u'X' ? u"0X" : u"0x";
    } else if (spec.alternate && base == 8 && (body.empty() || body[0] != u'0')) {
        body.insert(body.begin(), u'0');
    }
    PutPadded(sink, spec, prefix, body, spec.zero && spec.precision < 0);
}

void PutText(Sink& sink, const Spec& spec, bool wide, std::va_list& arguments) {
    std::u16string body;
    if (wide) {
        LPCWSTR text = va_arg(arguments, LPCWSTR);
        if (text == nullptr) {
            text = u"(null)";
        }
        for (std::size_t i = 0; text[i] != 0 && (spec.precision < 0 || i < static_cast<std::size_t>(spec.precision));
             ++i) {
            body += text[i];
        }
    } else {
        LPCSTR text = va_arg(arguments, LPCSTR);
        if (text == nullptr) {
            text = "(null)";
        }
        // Narrow text is taken byte for byte, as the device's default code page maps ASCII.
        for (std::size_t i = 0; text[i] != 0 && (spec.precision < 0 || i < static_cast<std::size_t>(spec.precision));
             ++i) {
            body += static_cast<WCHAR>(static_cast<unsigned char>(text[i]));
        }
    }
    PutPadded(sink, spec, u"", body, false);
}

int ReadNumber(LPCWSTR& p, std::va_list& arguments) {
    if (*p == u'*') {
        ++p;
        return va_arg(arguments, int);
    }
    int value = 0;
    while (*p >= u'0' && *p <= u'9') {
        value = value * 10 + (*p - u'0');
        ++p;
    }
    return value;
}

}  // namespace

int _vsnwprintf(LPWSTR output, std::size_t capacity, LPCWSTR format, std::va_list arguments) {
    std::va_list args;
    va_copy(args, arguments);
    Sink sink(output, capacity);
    for (LPCWSTR p = format; *p != 0; ++p) {
        if (*p != u'%') {
            sink.Put(*p);
            continue;
        }
        LPCWSTR start = p++;
        Spec spec;
        for (;; ++p) {
            if (*p == u'-')
                spec.left = true;
            else if (*p == u'0')
                spec.zero = true;
            else if (*p == u'+')
                spec.plus = true;
            else if (*p == u' ')
                spec.space = true;
            else if (*p == u'#')
                spec.alternate = true;
            else
                break;
        }
        spec.width = ReadNumber(p, args);
        if (spec.width < 0) {
            spec.left = true;
            spec.width = -spec.width;
        }
        if (*p == u'.') {
            ++p;
            spec.precision = ReadNumber(p, args);
        }
        if (p[0] == u'l' && p[1] == u'l') {
            spec.size = Spec::Size::LongLong;
            p += 2;
        } else if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') {
            spec.size = Spec::Size::LongLong;
            p += 3;
        } else if (*p == u'l' || *p == u'w') {
            spec.size = Spec::Size::Long;
            spec.wideText = true;
            ++p;
        } else if (*p == u'h') {
            spec.size = Spec::Size::Short;
            spec.narrowText = true;
            ++p;
        }
        switch (*p) {
            case u'd':
            case u'i':
            case u'u':
            case u'x':
            case u'X':
            case u'o':
                PutInteger(sink, spec, *p, args);
                break;
            case u'c':
            case u'C': {
                bool wide = *p == u'c' ? !spec.narrowText : spec.wideText;
                int value = va_arg(args, int);
                WCHAR c = wide ? static_cast<WCHAR>(value) : static_cast<WCHAR>(static_cast<unsigned char>(value));
                PutPadded(sink, spec, u"", std::u16string(1, c), false);
                break;
            }
            case u's':
                PutText(sink, spec, !spec.narrowText, args);
                break;
            case u'S':
                PutText(sink, spec, spec.wideText, args);
                break;
            case u'%':
                sink.Put(u'%');
                break;
            default:
                // Unknown conversion: copy it as written.
                for (LPCWSTR q = start; q <= p && *q != 0; ++q) {
                    sink.Put(*q);
                }
                if (*p == 0) {
                    --p;
                }
                break;
        }
    }
    va_end(args);
    return sink.Finish();
}

int _snwprintf(LPWSTR output, std::size_t capacity, LPCWSTR format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    int count = _vsnwprintf(output, capacity, format, arguments);
    va_end(arguments);
    return count;
}

}  // namespace wce
