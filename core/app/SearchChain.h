#pragma once
// The protocol every chain of screens follows: Next (40002) moves to the next step, Back (40040)
// runs the previous step again, any other command ends the whole chain.
#include <functional>
#include <span>

// One step runs a screen (or a flow of screens) and yields the command it ended with.
using SearchChainStep = std::function<int()>;

inline constexpr int kCommandNext = 40002;
inline constexpr int kCommandBack = 40040;

// Runs the steps from the first; returns the command that ended the chain (Next from the last
// step, Back from the first, or any other command from any step).
int RunSearchChain(std::span<const SearchChainStep> steps);
