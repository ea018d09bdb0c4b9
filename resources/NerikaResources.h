#pragma once
// Registers the program's resources (texts, menu bars, bitmaps, dialog templates) as the program module, so that
// LoadString(GetModuleHandle(nullptr), id, ...) finds them. Safe to call more than once.
#include "platform/base/Types.h"

wce::HINSTANCE LoadNerikaResources();
