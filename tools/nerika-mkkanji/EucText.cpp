#include "tools/nerika-mkkanji/EucText.h"

#include <iconv.h>

namespace {

// One conversion descriptor, closed when done.
class Converter {
public:
    Converter(const char* to, const char* from) : m_descriptor(iconv_open(to, from)) {}
    ~Converter() {
        if (IsValid()) iconv_close(m_descriptor);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool IsValid() const { return m_descriptor != reinterpret_cast<iconv_t>(-1); }

    std::string Convert(std::string_view input) {
        std::string output;
        if (!IsValid()) return output;
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char chunk[256];
        while (inLeft > 0) {
            char* out = chunk;
            std::size_t outLeft = sizeof chunk;
            const std::size_t result = iconv(m_descriptor, &in, &inLeft, &out, &outLeft);
            output.append(chunk, static_cast<std::size_t>(out - chunk));
            if (result == static_cast<std::size_t>(-1) && outLeft == sizeof chunk && inLeft > 0) {
                // Unconvertible or cut-off input: mark it and go on after the byte.
                output += '?';
                ++in;
                --inLeft;
                iconv(m_descriptor, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return output;
    }

private:
    iconv_t m_descriptor;
};

}  // namespace

std::string EucToUtf8(std::string_view euc) { return Converter("UTF-8", "EUC-JP").Convert(euc); }

std::string Utf8ToEuc(std::string_view utf8) { return Converter("EUC-JP", "UTF-8").Convert(utf8); }
