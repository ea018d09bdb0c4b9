/*
 * Packs a JIS code into its two EUC-JP bytes, converts them to big-endian UTF-32 and joins the
 * four result bytes into a code point.
 */
#include "tools/nerika-mkfont/JisToUnicode.h"

#include <string>

namespace {

constexpr unsigned kEucOffset = 0x80;

}  // namespace

JisToUnicode::JisToUnicode() : m_converter("UTF-32BE", host::kEucJp) {}

char32_t JisToUnicode::Convert(unsigned jisCode) {
    const char euc[2] = {static_cast<char>(((jisCode >> 8) & 0xFF) | kEucOffset),
                         static_cast<char>((jisCode & 0xFF) | kEucOffset)};
    std::string utf32;
    if (!m_converter.Convert(std::string_view(euc, sizeof euc), utf32, host::InvalidInput::Fail).Ok() ||
        utf32.size() != 4) {
        return 0;
    }
    // Without the unsigned char step, a byte such as 0x9C could be sign-extended and spoil the
    // higher bits.
    const auto byte = [&](int i) { return static_cast<char32_t>(static_cast<unsigned char>(utf32[i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}
