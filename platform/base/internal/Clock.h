#pragma once
// Internal to the device layer. Where GetTickCount and Sleep take their time from: the host's
// steady clock unless a back end installs its own (the headless back end's virtual clock).
#include "platform/base/Types.h"

namespace wce {

struct ClockSource {
    DWORD (*now)() = nullptr;
    void (*sleep)(DWORD milliseconds) = nullptr;
};

// A source with null functions puts the host clock back.
void SetClockSource(const ClockSource& source);

}  // namespace wce
