#pragma once
// Paths formed by the settings module: at most 259 characters and the terminator.
#include <cstddef>

#include "platform/base/Types.h"

inline constexpr std::size_t kMaxPathChars = wce::MAX_PATH - 1;

// buffer = folder + "\" + name, cut to 259 characters and to the buffer.
void JoinPath(wce::WCHAR* buffer, std::size_t capacity, const wce::WCHAR* folder, const wce::WCHAR* name);
// Copies text into buffer, cut to the buffer.
void CopyCut(wce::WCHAR* buffer, std::size_t capacity, const wce::WCHAR* text);
// Appends text to the terminated contents of buffer, never past it.
void AppendCut(wce::WCHAR* buffer, std::size_t capacity, const wce::WCHAR* text);
