#pragma once
// Reads RADKFILE (EUC-JP): "$ ELEMENT STROKES [ALT]" lines, each followed by lines of the kanji
// that contain the element.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/nerika-mkkanji/Diagnostics.h"

// Element code → codes of the kanji that contain it. Malformed lines are reported with their
// number as errors. Fails when the file cannot be read.
bool ParseRadkfile(const std::string& path, std::map<std::uint16_t, std::vector<std::uint16_t>>& elements,
                   Diagnostics& diagnostics);
