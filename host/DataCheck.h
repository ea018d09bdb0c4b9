#pragma once
// What the program needs installed in the device root before it starts (scripts/build-data puts
// it there): the settings key with the data folder, a word dictionary, the kanji data and the
// two fonts.
#include <string>

// Empty when everything is there; else what is missing, in a few words. Reads the device root
// already chosen (wce::device::SetRoot).
std::string MissingData();
