#pragma once
// The JIS code of a kanji number, as the kanji grid needs it.
#include "platform/base/Types.h"

// JIS code of kanji number n, or 0xFFFF when data.bin (by name, in the search folders) cannot
// be opened or record n cannot be read.
wce::WORD GetKanjiCode(int kanjiNumber);
