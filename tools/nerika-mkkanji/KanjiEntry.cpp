/*
 * Sets the high bit of both JIS bytes to get the EUC-JP form, 0x3021 becoming B0 A1, and converts
 * that to UTF-8.
 */
#include "tools/nerika-mkkanji/KanjiEntry.h"

#include <cstdio>

#include "tools/nerika-mkkanji/EucText.h"

std::string DescribeKanji(std::uint16_t code) {
    const char euc[] = {static_cast<char>((code >> 8) | 0x80), static_cast<char>((code & 0xFF) | 0x80)};
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", code);
    return EucToUtf8(std::string_view(euc, 2)) + " (" + hex + ")";
}
