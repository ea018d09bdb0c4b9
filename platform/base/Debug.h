#pragma once
// Public device API (platform/Windows.h).
// The debug output channel. Off unless NERIKA_TRACE names a file or "-" (stderr).
#include <functional>
#include <string_view>

#include "platform/base/Types.h"

namespace wce {

void OutputDebugString(LPCWSTR text);
// Narrow form for ASCII diagnostics.
void OutputDebugString(const char* text);

// Test hook: the text of every OutputDebugString call is also handed to the sink (UTF-8). Pass an
// empty function to remove it.
using DebugSink = std::function<void(std::string_view)>;
void SetDebugOutputSink(DebugSink sink);

}  // namespace wce
