#pragma once
// Public device API (platform/Windows.h).
// Conversion between 16-bit text and the device's default narrow code page (Windows-1252).
#include "platform/base/Types.h"

namespace wce {

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_UTF8 = 65001;
inline constexpr UINT CP_WINDOWS_1252 = 1252;  // what CP_ACP stands for here

inline constexpr DWORD MB_PRECOMPOSED = 0x00000001;
inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;

// Same contract as the device: a count of -1 means "up to and including the terminator"; an
// output size of 0 returns the size needed; returns 0 on failure (ERROR_INSUFFICIENT_BUFFER when
// the output is too small, ERROR_INVALID_PARAMETER for a null input, a count of 0 or an unknown
// code page). Characters without a Windows-1252 byte become defaultChar ("?" when null) and set
// *usedDefaultChar; for CP_UTF8 both must be null. MB_ERR_INVALID_CHARS makes malformed UTF-8
// fail with ERROR_NO_UNICODE_TRANSLATION instead of becoming U+FFFD.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR input, int inputBytes, LPWSTR output, int outputChars);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR input, int inputChars, LPSTR output, int outputBytes,
                        LPCSTR defaultChar, BOOL* usedDefaultChar);

}  // namespace wce
