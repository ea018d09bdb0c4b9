#pragma once
// The nerika program short of its entry point: reads the options, sets up the device root, the
// screen, the back end and the shell, registers the resources, and runs entry on the UI thread
// (in the window) or beside a --script run. Tests give it entry points of their own.
#include <functional>

#include "platform/base/Types.h"

// Called on the UI thread with the program module once the shell is up; returns the exit code.
using HostEntryPoint = std::function<int(wce::HINSTANCE instance)>;

int RunHost(int argc, const char* const* argv, const HostEntryPoint& entry);
