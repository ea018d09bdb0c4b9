/*
 * Converts between EUC-JP kana and a form with one byte per kana, which keeps the character's cell
 * and drops its row. Queries go through 7-bit JIS first, then each pair of bytes shrinks to one or
 * none. Decoding has to be told the script, because the row that separated hiragana from katakana
 * is gone. Bit 7 of a compact kana marks the end of a stem, written as a middle dot in the text.
 */
#include "kanji/format/CompactReading.h"

#include <string>

#include "kanji/format/KanjiDataLayout.h"

namespace kanjifile {

namespace {

constexpr std::uint8_t kEucThreeByteLead = 0x8F;
constexpr std::uint8_t kEucHalfWidthLead = 0x8E;
constexpr std::uint8_t kEucTwoByteFirst = 0xA0;
constexpr std::uint8_t kJisSymbolRow = 0x21;
constexpr std::uint8_t kJisProlongedCell = 0x3C;
constexpr std::uint8_t kJisMiddleDotCell = 0x26;
constexpr std::uint8_t kJisHalfWidthStandIn = 0x29;  // what a half-width katakana becomes

// EUC-JP to 7-bit JIS; one-byte characters are kept as they are.
std::string ToSevenBitJis(const std::uint8_t* text) {
    std::string jis;
    for (std::size_t i = 0; text[i] != 0;) {
        const std::uint8_t lead = text[i];
        if (lead == kEucThreeByteLead) {
            // A character cut short by the terminator ends the conversion, so no read goes past
            // it.
            if (text[i + 1] == 0 || text[i + 2] == 0)
                break;
            jis += static_cast<char>(text[i + 1] - 0x7F);
            jis += static_cast<char>(text[i + 2] - 0x7F);
            i += 3;
        } else if (lead == kEucHalfWidthLead) {
            if (text[i + 1] == 0)
                break;
            jis += static_cast<char>(kJisSymbolRow);
            jis += static_cast<char>(kJisHalfWidthStandIn);
            i += 2;
        } else if (lead >= kEucTwoByteFirst) {
            jis += static_cast<char>(lead & 0x7F);
            if (text[i + 1] == 0)
                break;
            jis += static_cast<char>(text[i + 1] & 0x7F);
            i += 2;
        } else {
            jis += static_cast<char>(lead);
            i += 1;
        }
    }
    return jis;
}

bool IsPair(const std::string& jis, std::size_t i, std::uint8_t row, std::uint8_t cell) {
    // The bounds check lets a caller ask about the pair after the last one; the answer is then
    // false.
    return i + 1 < jis.size() && static_cast<std::uint8_t>(jis[i]) == row &&
           static_cast<std::uint8_t>(jis[i + 1]) == cell;
}

}  // namespace

void CompactReadingQuery(char* query) {
    // Overwriting query works because jis is a separate copy and each pair yields at most one
    // byte, so the result never outgrows the input.
    const std::string jis = ToSevenBitJis(reinterpret_cast<const std::uint8_t*>(query));
    std::size_t out = 0;
    for (std::size_t i = 0; i + 1 < jis.size() && jis[i] != 0 && jis[i + 1] != 0; i += 2) {
        // Tested first, since the bare cell 0x3C is also that of ぜ.
        if (IsPair(jis, i, kJisSymbolRow, kJisProlongedCell)) {
            query[out++] = static_cast<char>(kCompactProlongedMark);
        } else if (!IsPair(jis, i, kJisSymbolRow, kJisMiddleDotCell)) {
            std::uint8_t cell = static_cast<std::uint8_t>(jis[i + 1]);
            // For あ・, the JIS bytes 0x24 0x22 0x21 0x26 give 0x22 with bit 7 set, 0xA2; the dot's
            // own pair then adds nothing.
            if (IsPair(jis, i + 2, kJisSymbolRow, kJisMiddleDotCell))
                cell |= kCompactStemMark;
            query[out++] = static_cast<char>(cell);
        }
    }
    query[out] = 0;
}

std::size_t DecodeCompactReading(const std::uint8_t* reading, ReadingScript script, char* output, std::size_t room) {
    const bool katakana = script == ReadingScript::Katakana;
    // A kana takes 2 bytes, or 4 in hiragana with a stem dot, so at least one byte is left for the
    // caller's terminator.
    const std::size_t leastRoom = katakana ? 3 : 5;
    std::size_t written = 0;
    auto put = [&](std::uint8_t first, std::uint8_t second) {
        output[written++] = static_cast<char>(first);
        output[written++] = static_cast<char>(second);
    };
    for (const std::uint8_t* byte = reading; *byte != 0; ++byte) {
        if (room - written < leastRoom)
            break;
        const std::uint8_t b = *byte;
        const std::uint8_t cell = b & 0x7F;
        if (b == kCompactProlongedMark) {
            put(kEucSymbolRow, kEucProlongedCell);
        } else if (katakana) {
            if (b >= kCompactFirstKana && b <= kCompactLastOnKana)
                put(kEucKatakanaRow, b | 0x80);
        } else if (b == kCompactMiddleDot) {
            put(kEucSymbolRow, kEucMiddleDotCell);
        } else if (cell >= kCompactFirstKana && cell <= kCompactLastKunKana) {
            put(kEucHiraganaRow, cell | 0x80);
            if (b & kCompactStemMark)
                put(kEucSymbolRow, kEucMiddleDotCell);
        }
    }
    return written;
}

}  // namespace kanjifile
