#pragma once
// The word search screens' dialog templates and menu bars, as typed resources of the program module.
#include <cstddef>

#include "platform/base/Resources.h"

extern const wce::ResourceEntry kWordSearchResources[];
extern const std::size_t kWordSearchResourcesSize;
