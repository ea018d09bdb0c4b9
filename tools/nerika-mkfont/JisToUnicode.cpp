#include "tools/nerika-mkfont/JisToUnicode.h"

#include <cstddef>

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
constexpr unsigned kEucOffset = 0x80;

}  // namespace

JisToUnicode::JisToUnicode() : m_converter(iconv_open("UTF-32BE", "EUC-JP")) {}

JisToUnicode::~JisToUnicode() {
    if (m_converter != kNoConverter)
        iconv_close(m_converter);
}

char32_t JisToUnicode::Convert(unsigned jisCode) {
    if (m_converter == kNoConverter)
        return 0;
    char euc[2] = {static_cast<char>(((jisCode >> 8) & 0xFF) | kEucOffset),
                   static_cast<char>((jisCode & 0xFF) | kEucOffset)};
    unsigned char utf32[4] = {};
    char* in = euc;
    std::size_t inLeft = sizeof euc;
    char* out = reinterpret_cast<char*>(utf32);
    std::size_t outLeft = sizeof utf32;
    iconv(m_converter, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    if (iconv(m_converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || outLeft != 0)
        return 0;
    return static_cast<char32_t>(utf32[0]) << 24 | static_cast<char32_t>(utf32[1]) << 16 |
           static_cast<char32_t>(utf32[2]) << 8 | utf32[3];
}
