#pragma once
// EUC-JP helpers for the tests: expected kana are written as UTF-8 literals and converted.
#include <string>
#include <string_view>

// The EUC-JP bytes of a UTF-8 text (the test fails if it cannot be converted).
std::string Euc(std::string_view utf8);

// EUC-JP bytes shown as UTF-8 for failure messages; bytes that are not EUC-JP appear as \xNN.
std::string Shown(std::string_view euc);

// RomajiToKana of typed into a buffer of the given capacity, read up to the terminator.
std::string ToKana(const char16_t* typed, int capacity = 100);

// KanaToRomaji of the whole terminated EUC-JP text into a large buffer.
std::string ToRomaji(unsigned int flags, const std::string& euc);
