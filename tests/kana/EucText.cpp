#include "tests/kana/EucText.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "kana/CKanaIME.h"

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : m_descriptor(iconv_open(to, from)) {}
    ~Converter() {
        if (Valid()) {
            iconv_close(m_descriptor);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Valid() const { return m_descriptor != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns false at the first byte it cannot convert, with
    // `consumed` telling how far it got.
    bool Convert(std::string_view input, std::string& output, std::size_t& consumed) {
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        std::vector<char> buffer(input.size() * 4 + 16);
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = iconv(m_descriptor, &in, &inLeft, &out, &outLeft);
        output.append(buffer.data(), buffer.size() - outLeft);
        consumed = input.size() - inLeft;
        return result != static_cast<std::size_t>(-1);
    }

private:
    iconv_t m_descriptor;
};

}  // namespace

std::string Euc(std::string_view utf8) {
    Converter converter("EUC-JP", "UTF-8");
    if (!converter.Valid()) {
        ADD_FAILURE() << "iconv cannot convert UTF-8 to EUC-JP";
        return {};
    }
    std::string euc;
    std::size_t consumed = 0;
    if (!converter.Convert(utf8, euc, consumed)) {
        ADD_FAILURE() << "not convertible to EUC-JP: " << utf8;
    }
    return euc;
}

std::string Shown(std::string_view euc) {
    std::string shown;
    while (!euc.empty()) {
        Converter converter("UTF-8", "EUC-JP");
        if (!converter.Valid()) {
            return std::string(euc);
        }
        std::size_t consumed = 0;
        if (converter.Convert(euc, shown, consumed)) {
            break;
        }
        euc.remove_prefix(consumed);
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(euc.front()));
        shown += escaped;
        euc.remove_prefix(1);
    }
    return shown;
}

std::string ToKana(const char16_t* typed, int capacity) {
    // Filler that no conversion writes, and a guard terminator past the capacity.
    const std::size_t size = static_cast<std::size_t>(std::max(capacity, 0)) + 1;
    std::vector<char> output(size, '\x7F');
    output[size - 1] = '\0';
    CKanaIME::RomajiToKana(typed, output.data(), capacity);
    return std::string(output.data());
}

std::string ToRomaji(unsigned int flags, const std::string& euc) {
    std::vector<char> output(4096, '\x7F');
    const int written = CKanaIME::KanaToRomaji(flags, euc.c_str(), -1, output.data(),
                                               static_cast<int>(output.size()));
    const std::string romaji(output.data());
    EXPECT_EQ(static_cast<std::size_t>(written), romaji.size()) << "count and terminator disagree";
    return romaji;
}
