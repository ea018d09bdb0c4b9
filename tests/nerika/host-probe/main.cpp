// nerika-host-probe: the nerika program's host with a small program of the tests in place of the
// system's entry point. It keeps one copy per device root as the system does, shows one
// full-screen window whose colour tells what happened, and writes what it saw to the registry:
//   colour kStartColour; F1 (press) -> kSoftKeyColour; Back (release) -> kStartColour again
//   "Software\Pelimarc\Nerika\Probe": "activations" (WM_ACTIVATE WA_ACTIVE/CLICKACTIVE after the
//   first), "closed" = 1 once WM_CLOSE came.
#include "host/Host.h"
#include "tests/nerika/host-probe/ProbeProgram.h"

int main(int argc, char** argv) {
    return RunHost(argc, argv, ProbeMain);
}
