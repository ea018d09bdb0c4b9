#pragma once
// Key presses timed to their frames in the UI driver.
#include <benchmark/benchmark.h>

#include "platform/user/User.h"
#include "tests/support/UiDriver.h"

// Each iteration presses and releases forth, then the next one back (so the screen moves and
// returns), each waiting for its frame; counts the frames presented per press. Ends the session.
void PressKeysInTurn(benchmark::State& state, UiDriver& ui, wce::UINT forth, wce::UINT back);
