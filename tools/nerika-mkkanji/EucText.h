#pragma once
// EUC-JP text to and from UTF-8, through iconv.
#include <string>
#include <string_view>

// Bytes that do not convert become "?".
std::string EucToUtf8(std::string_view euc);
std::string Utf8ToEuc(std::string_view utf8);
