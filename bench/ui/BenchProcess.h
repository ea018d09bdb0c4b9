#pragma once
// A program run to its end beside the benchmark, for the figures of whole processes.
#include <string>
#include <vector>

// Runs the program (arguments[0] a path) with its output discarded; its exit status (-1 when a
// signal ended it) and the peak resident set in KiB of that process alone.
bool SpawnMeasured(const std::vector<std::string>& arguments, int& status, long& peakKib);
