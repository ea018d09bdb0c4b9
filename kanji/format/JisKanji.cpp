/*
 * Decides which two-byte codes are JIS X 0208 kanji, and lists them by putting each cell of rows
 * 0x30 to 0x74 through that same test.
 */
#include "kanji/format/JisKanji.h"

#include "kanji/format/KanjiDataLayout.h"

namespace kanjifile {

namespace {
constexpr std::uint16_t kFirstKanji = 0x3021;
constexpr std::uint16_t kLastLevelOne = 0x4F53;
constexpr std::uint16_t kFirstLevelTwo = 0x5021;
constexpr std::uint16_t kLastKanji = 0x7426;
}  // namespace

bool IsJisKanjiCode(std::uint16_t code) {
    const int cell = code & 0xFF;
    // Needed because the ranges below compare whole codes: 0x3100 lies between 0x3021 and 0x4F53
    // yet is no kanji.
    if (cell < 0x21 || cell > 0x7E)
        return false;
    return (code >= kFirstKanji && code <= kLastLevelOne) || (code >= kFirstLevelTwo && code <= kLastKanji);
}

std::vector<std::uint16_t> JisKanjiCodes() {
    std::vector<std::uint16_t> codes;
    for (int row = kFirstKanji >> 8; row <= kLastKanji >> 8; ++row) {
        for (int cell = 0x21; cell <= 0x7E; ++cell) {
            const auto code = static_cast<std::uint16_t>(row << 8 | cell);
            if (IsJisKanjiCode(code))
                codes.push_back(code);
        }
    }
    return codes;
}

// 31 full rows and 51 cells give 2965; 36 full rows and 6 cells give 3390; together 6355.
static_assert(kKanjiCount == (0x4F - 0x30) * 94 + (0x53 - 0x20) + (0x73 - 0x50 + 1) * 94 + 6);

}  // namespace kanjifile
