#pragma once
// The device's C-library string functions for 16-bit text.
#include <string>

#include "platform/base/Types.h"

namespace wce {

std::size_t wcslen(LPCWSTR text);
int wcscmp(LPCWSTR a, LPCWSTR b);
int wcsncmp(LPCWSTR a, LPCWSTR b, std::size_t count);
int _wcsicmp(LPCWSTR a, LPCWSTR b);  // ASCII letters compared without case
WCHAR* wcscpy(LPWSTR dest, LPCWSTR source);
WCHAR* wcsncpy(LPWSTR dest, LPCWSTR source, std::size_t count);
WCHAR* wcscat(LPWSTR dest, LPCWSTR source);
WCHAR* wcsncat(LPWSTR dest, LPCWSTR source, std::size_t count);
const WCHAR* wcschr(LPCWSTR text, WCHAR c);
const WCHAR* wcsrchr(LPCWSTR text, WCHAR c);
long wcstol(LPCWSTR text, WCHAR** end, int base);
int _wtoi(LPCWSTR text);

// Formats like the device's _snwprintf with %d %i %u %x %X %c %s %S %% and width, zero fill and
// "-" flags; %s takes 16-bit text, %S narrow text. Writes at most capacity characters with the
// terminator and returns the number written without it.
int _snwprintf(LPWSTR output, std::size_t capacity, LPCWSTR format, ...);

// Host-side conversions, for the layer and tools (not device functions).
std::string ToUtf8(LPCWSTR text);
std::u16string FromUtf8(std::string_view text);

}  // namespace wce
