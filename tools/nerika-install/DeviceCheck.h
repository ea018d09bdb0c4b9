#pragma once
// nerika-install check: every installed data file validated, each problem reported on a line of
// its own naming the file.
#include "tools/nerika-install/CheckReport.h"

// Word dictionaries registered under "Dics", the kanji files and the two fonts of the device.
CheckReport CheckDevice();
