#pragma once
// The program's string table.
#include <cstddef>

#include "platform/base/Resources.h"

extern const wce::StringResource kStringTable[];
extern const std::size_t kStringTableSize;
