#pragma once
// Public device API (platform/Windows.h).
// The device's C-library string functions for 16-bit text.
#include <cstdarg>
#include <string>
#include <string_view>

#include "platform/base/Types.h"

namespace wce {

std::size_t wcslen(LPCWSTR text);
int wcscmp(LPCWSTR a, LPCWSTR b);
int wcsncmp(LPCWSTR a, LPCWSTR b, std::size_t count);
int _wcsicmp(LPCWSTR a, LPCWSTR b);  // ASCII letters compared without case
int _wcsnicmp(LPCWSTR a, LPCWSTR b, std::size_t count);
const WCHAR* wcsstr(LPCWSTR text, LPCWSTR part);
WCHAR* wcscpy(LPWSTR dest, LPCWSTR source);
WCHAR* wcsncpy(LPWSTR dest, LPCWSTR source, std::size_t count);
WCHAR* wcscat(LPWSTR dest, LPCWSTR source);
WCHAR* wcsncat(LPWSTR dest, LPCWSTR source, std::size_t count);
const WCHAR* wcschr(LPCWSTR text, WCHAR c);
const WCHAR* wcsrchr(LPCWSTR text, WCHAR c);
long wcstol(LPCWSTR text, WCHAR** end, int base);
int _wtoi(LPCWSTR text);

// Formats like the device's _snwprintf with %d %i %u %x %X %o %c %s %S %% and width, precision,
// zero fill, "-", "+", " " and "#" flags; %s takes 16-bit text, %S narrow text (%hs and %ls name
// the width explicitly). As on the device, "l" means 32 bits; "ll" and "I64" mean 64. Writes at
// most capacity characters with the terminator and returns the number written without it.
int _snwprintf(LPWSTR output, std::size_t capacity, LPCWSTR format, ...);
int _vsnwprintf(LPWSTR output, std::size_t capacity, LPCWSTR format, std::va_list arguments);

// Host-side conversions, for the layer and tools (not device functions).
// Lone surrogates and bytes that are not UTF-8 become U+FFFD; valid (if given) tells whether
// the whole input was well formed.
// Appends one code point (below 0x110000) as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);
std::string ToUtf8(LPCWSTR text);
std::string ToUtf8(std::u16string_view text, bool* valid = nullptr);
std::u16string FromUtf8(std::string_view text);
std::u16string FromUtf8(std::string_view text, bool* valid);

}  // namespace wce
