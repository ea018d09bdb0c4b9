#pragma once
// The 6355 kanji codes of JIS X 0208: level 1 in rows 0x30-0x4F (to 4F53), level 2 in rows
// 0x50-0x74 (to 7426).
#include <cstdint>
#include <vector>

namespace kanjifile {

bool IsJisKanjiCode(std::uint16_t code);
// All of them, ascending.
std::vector<std::uint16_t> JisKanjiCodes();

}  // namespace kanjifile
