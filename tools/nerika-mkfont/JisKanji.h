#pragma once
// The 6355 kanji of JIS X 0208: level 1 in rows 0x30-0x4F, level 2 in rows 0x50-0x74.
#include <vector>

inline constexpr unsigned kJisKanjiCount = 6355;

struct JisCodeRun {
    unsigned first;
    unsigned last;
};

// Runs of consecutive kanji codes, ascending; rows 0x4F and 0x74 are partly filled.
const std::vector<JisCodeRun>& GetJisKanjiRuns();
std::vector<unsigned> GetJisKanjiCodes();
