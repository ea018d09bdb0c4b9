#pragma once
// Compact readings (see KanjiDataLayout.h): turning EUC-JP kana into them and back.
#include <cstddef>
#include <cstdint>

namespace kanjifile {

enum class ReadingScript { Katakana, Hiragana };

// Turns a terminated EUC-JP query into its compact form in place: each kana becomes its JIS
// cell, ー becomes 0x1F, ・ is dropped and sets bit 7 on the kana before it. Hiragana and
// katakana give the same bytes. Other bytes are paired the same way, so text that is not kana
// gives bytes that match nothing.
void CompactReadingQuery(char* query);

// Writes the EUC-JP form of a terminated compact reading (katakana for on readings, hiragana
// with ・ after the stem for kun readings and nanori) into output, which has room bytes. Stops
// before a kana when fewer than 3 (katakana) or 5 (hiragana) bytes of room remain. Returns the
// number of bytes written; writes no terminator.
std::size_t DecodeCompactReading(const std::uint8_t* reading, ReadingScript script, char* output, std::size_t room);

}  // namespace kanjifile
