/*
 * Helpers that let kana tests write and read text as UTF-8 while CKanaIME works on EUC-JP bytes.
 * Euc prepares input, Shown makes bytes readable, and ToKana and ToRomaji run the conversions in
 * buffers filled beforehand so that a missing terminator shows.
 */
#include "tests/kana/EucText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "kana/CKanaIME.h"
#include "tools/host/EncodingConversion.h"

std::string Euc(std::string_view utf8) {
    host::EncodingConversion converter(host::kEucJp, host::kUtf8);
    if (!converter.IsOpen()) {
        ADD_FAILURE() << "iconv cannot convert UTF-8 to EUC-JP";
        return {};
    }
    std::string euc;
    if (!converter.Convert(utf8, euc, host::InvalidInput::Fail).Ok()) {
        ADD_FAILURE() << "not convertible to EUC-JP: " << utf8;
    }
    return euc;
}

// Never fails on bad bytes: it converts up to the fault, writes one byte as an escape and goes on
// after it. BF E5 FF becomes "水\xFF".
std::string Shown(std::string_view euc) {
    host::EncodingConversion converter(host::kUtf8, host::kEucJp);
    if (!converter.IsOpen()) {
        return std::string(euc);
    }
    std::string shown;
    while (!euc.empty()) {
        const host::ConversionResult converted = converter.Convert(euc, shown, host::InvalidInput::Fail);
        if (converted.Ok()) {
            break;
        }
        euc.remove_prefix(converted.offset);
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(euc.front()));
        shown += escaped;
        euc.remove_prefix(1);
    }
    return shown;
}

// A capacity of 4 gives five bytes, four filler and a terminator; zero or less leaves just the
// terminator.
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
    const int written = CKanaIME::KanaToRomaji(flags, euc.c_str(), -1, output.data(), static_cast<int>(output.size()));
    const std::string romaji(output.data());
    // The returned count must leave out the terminator.
    EXPECT_EQ(static_cast<std::size_t>(written), romaji.size()) << "count and terminator disagree";
    return romaji;
}
