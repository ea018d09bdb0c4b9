#pragma once
// The system's entry point, called by the host program once the device layer is set up: makes
// sure one copy runs, creates the main window, runs the message loop and shuts down. Returns
// the exit code (the quit message's code; 0 when start-up failed or another copy was raised).
#include "platform/Windows.h"

int NerikaWinMain(wce::HINSTANCE instance, wce::HINSTANCE previous, wce::LPWSTR commandLine, int showCommand);
