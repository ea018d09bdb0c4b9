#include "tools/nerika-mkfont/JisKanji.h"

namespace {

// Each run covers whole rows except where a level ends early.
const std::vector<JisCodeRun> kJisKanjiRuns = {
    {0x3021, 0x4E7E},  // level 1, rows 0x30-0x4E
    {0x4F21, 0x4F53},  // level 1 ends at 0x4F53
    {0x5021, 0x737E},  // level 2, rows 0x50-0x73
    {0x7421, 0x7426},  // level 2 ends at 0x7426
};

}  // namespace

const std::vector<JisCodeRun>& GetJisKanjiRuns() {
    return kJisKanjiRuns;
}

std::vector<unsigned> GetJisKanjiCodes() {
    std::vector<unsigned> codes;
    codes.reserve(kJisKanjiCount);
    for (const JisCodeRun& run : kJisKanjiRuns) {
        for (unsigned code = run.first; code <= run.last; ++code) {
            if ((code & 0xFF) >= 0x21 && (code & 0xFF) <= 0x7E) codes.push_back(code);
        }
    }
    return codes;
}
