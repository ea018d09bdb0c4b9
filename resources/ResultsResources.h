#pragma once
// The word results and entry screens' dialog template and menu bars, as typed resources of the
// program module.
#include <cstddef>

#include "platform/base/Resources.h"

extern const wce::ResourceEntry kResultsResources[];
extern const std::size_t kResultsResourcesSize;
