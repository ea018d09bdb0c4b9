#pragma once
// Conversion between 16-bit text and the device's default narrow code page (Windows-1252).
#include "platform/base/Types.h"

namespace wce {

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_UTF8 = 65001;

// Same contract as the device: a count of -1 means "up to and including the terminator"; an
// output size of 0 returns the size needed; returns 0 on failure (ERROR_INSUFFICIENT_BUFFER when
// the output is too small).
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR input, int inputBytes, LPWSTR output, int outputChars);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR input, int inputChars, LPSTR output, int outputBytes,
                        LPCSTR defaultChar, BOOL* usedDefaultChar);

}  // namespace wce
