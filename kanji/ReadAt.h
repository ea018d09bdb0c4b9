#pragma once
// Positioned reads of an open data file.
#include "platform/base/Types.h"

// Seeks to offset and reads up to size bytes; bytesRead receives how many came. False when the
// seek or the read fails.
bool ReadFileAt(wce::HANDLE file, wce::DWORD offset, void* buffer, wce::DWORD size, wce::DWORD* bytesRead);
// The same, true only when all size bytes were read.
bool ReadFileAtExactly(wce::HANDLE file, wce::DWORD offset, void* buffer, wce::DWORD size);
