#pragma once
// The program's dialog templates, as typed resources of the program module.
#include <cstddef>

#include "platform/base/Resources.h"

extern const wce::ResourceEntry kDialogResources[];
extern const std::size_t kDialogResourcesSize;
