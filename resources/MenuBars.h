#pragma once
// The program's menu bars, as typed resources of the program module.
#include <cstddef>

#include "platform/base/Resources.h"

extern const wce::ResourceEntry kMenuBarResources[];
extern const std::size_t kMenuBarResourcesSize;
