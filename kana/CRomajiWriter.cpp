/*
 * Turns EUC-JP text into romaji and, under the ASCII-only flag, converts or leaves out characters
 * that are not ASCII. Write and Measure walk the input alike: CharacterAt classifies the character
 * at a position, SyllableAt takes a kana's romaji from a table and adjusts it to the kana behind
 * it, and the position advances by the character's length. One syllable can shorten the next
 * through a pending flag, so the walk has to run in order from the start, and both methods reset
 * that flag first. Output goes through Put, which writes a piece whole or not at all.
 */
#include "kana/CRomajiWriter.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "kana/CKanaIME.h"
#include "kana/KanaCodes.h"

using namespace wce;

namespace {

// clang-format off
constexpr const char* kHiraganaLower[] = {
    "a",  "a",  "i",   "i",  "u",   "u",   "e",  "e",  "o",  "o",
    "ka", "ga", "ki",  "gi", "ku",  "gu",  "ke", "ge", "ko", "go",
    "sa", "za", "shi", "ji", "su",  "zu",  "se", "ze", "so", "zo",
    "ta", "da", "chi", "di", "tsu", "tsu", "zu", "te", "de", "to",
    "do", "na", "ni",  "nu", "ne",  "no",  "ha", "ba", "pa", "hi",
    "bi", "pi", "fu",  "bu", "pu",  "he",  "be", "pe", "ho", "bo",
    "po", "ma", "mi",  "mu", "me",  "mo",  "ya", "ya", "yu", "yu",
    "yo", "yo", "ra",  "ri", "ru",  "re",  "ro", "wa", "wa", "yi",
    "ye", " wo ", "n",
};
// clang-format on

// clang-format off
constexpr const char* kKatakanaLower[] = {
    "a",  "a",  "i",   "i",  "u",   "u",   "e",  "e",  "o",  "o",
    "ka", "ga", "ki",  "gi", "ku",  "gu",  "ke", "ge", "ko", "go",
    "sa", "za", "shi", "ji", "su",  "zu",  "se", "ze", "so", "zo",
    "ta", "da", "chi", "di", "tsu", "tsu", "zu", "te", "de", "to",
    "do", "na", "ni",  "nu", "ne",  "no",  "ha", "ba", "pa", "hi",
    "bi", "pi", "fu",  "bu", "pu",  "he",  "be", "pe", "ho", "bo",
    "po", "ma", "mi",  "mu", "me",  "mo",  "ya", "ya", "yu", "yu",
    "yo", "yo", "ra",  "ri", "ru",  "re",  "ro", "wa", "wa", "yi",
    "ye", " wo ", "n", "vu", "ka", "ke",
};
// clang-format on

// clang-format off
constexpr const char* kKatakanaUpper[] = {
    "A",  "A",  "I",   "I",  "U",   "U",   "E",  "E",  "O",  "O",
    "KA", "GA", "KI",  "GI", "KU",  "GU",  "KE", "GE", "KO", "GO",
    "SA", "ZA", "SHI", "JI", "SU",  "ZU",  "SE", "ZE", "SO", "ZO",
    "TA", "DA", "CHI", "DI", "TSU", "TSU", "ZU", "TE", "DE", "TO",
    "DO", "NA", "NI",  "NU", "NE",  "NO",  "HA", "BA", "PA", "HI",
    "BI", "PI", "FU",  "BU", "PU",  "HE",  "BE", "PE", "HO", "BO",
    "PO", "MA", "MI",  "MU", "ME",  "MO",  "YA", "YA", "YU", "YU",
    "YO", "YO", "RA",  "RI", "RU",  "RE",  "RO", "WA", "WA", "YI",
    "YE", " WO ", "N", "VU", "KA", "KE",
};
// clang-format on

static_assert(std::size(kHiraganaLower) == kLastHiraganaCell - kFirstCell + 1);
// The lists are indexed by cell minus kFirstCell, so a string too many or too few would shift the
// romaji of later cells. Katakana runs from 0xA1 to 0xF6, which makes 86 strings; hiragana stops
// at 0xF3 with 83.
static_assert(std::size(kKatakanaLower) == kLastKatakanaCell - kFirstCell + 1);
static_assert(std::size(kKatakanaUpper) == kLastKatakanaCell - kFirstCell + 1);

// How a kana's romaji depends on the kana after it in the same row.
enum class LookAhead {
    Plain,
    BeforeSmallY,      // き + ゃ: drop the last letter (kya)
    JoinsSmallY,       // し + ゃ: drop the last letter, and the next syllable's first (sha)
    BeforeSmallVowel,  // ヴ + ィ: drop the last letter (VI)
    DoublesNext,       // っ: the next syllable's first letter
    BeforeM,           // ん: m before an m, else n
};

struct LookAheadRule {
    BYTE cell;
    LookAhead rule;
};

// Cells not listed are Plain. ヴ exists only in katakana.
// clang-format off
constexpr LookAheadRule kLookAheads[] = {
    {kKi, LookAhead::BeforeSmallY}, {kGi, LookAhead::BeforeSmallY}, {kDi, LookAhead::BeforeSmallY},
    {kNi, LookAhead::BeforeSmallY}, {kHi, LookAhead::BeforeSmallY}, {kBi, LookAhead::BeforeSmallY},
    {kPi, LookAhead::BeforeSmallY}, {kMi, LookAhead::BeforeSmallY}, {kRi, LookAhead::BeforeSmallY},
    {kShi, LookAhead::JoinsSmallY}, {kJi, LookAhead::JoinsSmallY}, {kChi, LookAhead::JoinsSmallY},
    {kVu, LookAhead::BeforeSmallVowel},
    {kSmallTsu, LookAhead::DoublesNext},
    {kN, LookAhead::BeforeM},
};
// clang-format on

constexpr BYTE kSmallY[] = {kSmallYa, kSmallYu, kSmallYo};
constexpr BYTE kSmallVowels[] = {kSmallI, kSmallU, kSmallE, kSmallO};

// The letter a long-vowel mark writes after the last letter written; "-" after anything else.
struct LongVowel {
    char after;
    char written;
};
// clang-format off
constexpr LongVowel kLongVowels[] = {
    {'a', 'a'}, {'i', 'i'}, {'u', 'u'}, {'e', 'i'}, {'o', 'u'},
    {'A', 'A'}, {'I', 'I'}, {'U', 'U'}, {'E', 'I'}, {'O', 'U'},
};
// clang-format on

// Romaji of every cell of a kana row, from kFirstCell up to lastCell.
struct RomajiTable {
    const char* const* romaji;
    BYTE lastCell;
    const char* m;  // ん before a kana whose romaji begins with m
};

constexpr RomajiTable kHiragana{kHiraganaLower, kLastHiraganaCell, "m"};
constexpr RomajiTable kKatakana{kKatakanaUpper, kLastKatakanaCell, "M"};
constexpr RomajiTable kKatakanaInLowerCase{kKatakanaLower, kLastKatakanaCell, "m"};

// Hiragana ignores the flag and is written in lower case either way. Any other lead falls through
// to katakana, so a caller must pass the lead of a kana.
const RomajiTable& TableFor(BYTE lead, bool lowerCaseKatakana) {
    if (lead == kHiraganaLead) {
        return kHiragana;
    }
    return lowerCaseKatakana ? kKatakanaInLowerCase : kKatakana;
}

// Must hold before RomajiOf is called, because the rows end at different cells: 0xF4 is ヴ in
// katakana but lies past the end of the hiragana list.
bool InRow(const RomajiTable& table, BYTE cell) {
    return cell >= kFirstCell && cell <= table.lastCell;
}

const char* RomajiOf(const RomajiTable& table, BYTE cell) {
    return table.romaji[cell - kFirstCell];
}

bool StartsWithM(const char* romaji) {
    return romaji[0] == 'm' || romaji[0] == 'M';
}

LookAhead LookAheadOf(BYTE cell) {
    for (const LookAheadRule& entry : kLookAheads) {
        if (entry.cell == cell) {
            return entry.rule;
        }
    }
    return LookAhead::Plain;
}

template <std::size_t N>
bool Contains(const BYTE (&cells)[N], BYTE cell) {
    return std::find(std::begin(cells), std::end(cells), cell) != std::end(cells);
}

}  // namespace

// Keeps the input pointer without copying the bytes, so they must outlive this object.
CRomajiWriter::CRomajiWriter(unsigned int flags, const BYTE* input, int inputLength)
    : m_flags(flags), m_input(input), m_inputLength(inputLength) {}

// Runs until the input ends or the buffer is full. A piece that does not fit is left out and the
// walk goes on, so with one byte left "ka" is dropped but an "a" after it is written. A negative
// capacity would become a huge size in the cast.
int CRomajiWriter::Write(char* output, int capacity) {
    m_output = output;
    m_capacity = static_cast<std::size_t>(capacity);
    m_written = 0;
    m_skipNextInitial = false;
    m_bracketOpen = false;

    std::size_t position = 0;
    while (m_written < m_capacity) {
        const Character character = CharacterAt(position);
        if (character.kind == Kind::End) {
            break;
        }
        WriteCharacter(character, position);
        position += character.length;
    }
    // Text that ends inside a parenthesis is closed here. Two free bytes are required so that the
    // terminator still fits behind the ")".
    if (m_bracketOpen && Room() >= 2) {
        PutByte(')');
    }
    // A buffer filled to its last byte gets no terminator, so the caller has to go by the returned
    // count.
    if (Room() >= 1) {
        m_output[m_written] = '\0';
    }
    return static_cast<int>(m_written);
}

// Gives an upper bound rather than the exact size: a long-vowel mark counts 2 but writes one byte,
// and a three-byte character counts 3 even when the ASCII-only flag drops it. The terminator is
// not included.
int CRomajiWriter::Measure() {
    m_skipNextInitial = false;
    m_bracketOpen = false;
    const bool asciiOnly = (m_flags & CKanaIME::kAsciiOnly) != 0;

    std::size_t needed = 0;
    std::size_t position = 0;
    for (;;) {
        const Character character = CharacterAt(position);
        if (character.kind == Kind::End) {
            break;
        }
        switch (character.kind) {
            case Kind::Single:
                needed += 1;
                break;
            case Kind::Kana:
                needed += SyllableAt(character, position, true).length;
                break;
            case Kind::ThreeByte:
                needed += 3;
                break;
            // A middle dot's 2 cover its "(" and the ")" that closes it.
            case Kind::LongVowel:
            case Kind::MiddleDot:
                needed += 2;
                break;
            case Kind::FullWidth:
                needed += asciiOnly ? 1 : 2;
                break;
            case Kind::OtherDouble:
                needed += asciiOnly ? 0 : 2;
                break;
            case Kind::End:
                break;
        }
        position += character.length;
    }
    return static_cast<int>(needed);
}

// A position past the given length reads as 0, just like a terminator, so callers have one test
// for the end. With a negative length nothing limits the read here, and a caller must not go
// beyond the first 0.
BYTE CRomajiWriter::ByteAt(std::size_t position) const {
    if (m_inputLength >= 0 && position >= static_cast<std::size_t>(m_inputLength)) {
        return 0;
    }
    return m_input[position];
}

// A character cut off by the end of the input counts as the end: its bytes are never read past
// the terminator or the given length.
CRomajiWriter::Character CRomajiWriter::CharacterAt(std::size_t position) const {
    const BYTE first = ByteAt(position);
    if (first == 0) {
        return {Kind::End, 0, 0, 0};
    }
    if (first >= kFirstSingleByte && first <= kLastSingleByte) {
        return {Kind::Single, first, 0, 1};
    }
    const BYTE second = ByteAt(position + 1);
    if (second == 0) {
        return {Kind::End, 0, 0, 0};
    }
    if (first == kThreeByteLead) {
        return ByteAt(position + 2) == 0 ? Character{Kind::End, 0, 0, 0} : Character{Kind::ThreeByte, first, second, 3};
    }
    Kind kind = Kind::OtherDouble;
    if (first == kHiraganaLead || first == kKatakanaLead) {
        kind = Kind::Kana;
    } else if (first == kSymbolLead && second == kLongVowelCell) {
        kind = Kind::LongVowel;
    } else if (first == kSymbolLead && second == kMiddleDotCell) {
        kind = Kind::MiddleDot;
    } else if (first == kFullWidthLead && second >= kFirstCell && second <= kLastFullWidthCell) {
        kind = Kind::FullWidth;
    }
    return {kind, first, second, 2};
}

// Returns a pointer into the table with a length. The string can run on past that length, as き
// before ゃ uses just the "k" of "ki", so it must be copied by length. Each call also updates the
// pending skip, hence one call per kana, in order.
CRomajiWriter::Syllable CRomajiWriter::SyllableAt(const Character& kana, std::size_t position, bool measuring) {
    const bool lowerCaseKatakana = !measuring && (m_flags & CKanaIME::kLowerCaseKatakana) != 0;
    const RomajiTable& table = TableFor(kana.lead, lowerCaseKatakana);
    if (!InRow(table, kana.cell)) {
        return {"", 0};
    }
    const char* romaji = RomajiOf(table, kana.cell);
    std::size_t length = std::strlen(romaji);

    // Only a kana of the same script counts as a neighbour: き before a katakana ャ stays "ki".
    const Character next = CharacterAt(position + kana.length);
    const bool nextInRow = next.kind == Kind::Kana && next.lead == kana.lead && InRow(table, next.cell);
    bool joinsNext = false;
    switch (LookAheadOf(kana.cell)) {
        case LookAhead::Plain:
            break;
        case LookAhead::BeforeSmallY:
            if (nextInRow && Contains(kSmallY, next.cell)) {
                --length;
            }
            break;
        case LookAhead::JoinsSmallY:
            // し + ゃ cuts "shi" to "sh", and the next call takes the y off "ya", giving "sha". ぢ is
            // listed under BeforeSmallY instead and gives "dya".
            if (nextInRow && Contains(kSmallY, next.cell)) {
                --length;
                joinsNext = true;
            }
            break;
        case LookAhead::BeforeSmallVowel:
            if (nextInRow && Contains(kSmallVowels, next.cell)) {
                --length;
            }
            break;
        case LookAhead::DoublesNext:
            // っ + か writes "k" here and "ka" in the next call, together "kka"; っ + ち gives "cchi".
            // With no kana of the row behind it, っ keeps its own "tsu".
            if (nextInRow) {
                romaji = RomajiOf(table, next.cell);
                length = 1;
            }
            break;
        case LookAhead::BeforeM:
            if (nextInRow && StartsWithM(RomajiOf(table, next.cell))) {
                romaji = table.m;
            }
            break;
    }

    // The pending skip belongs to this syllable whether or not it fits.
    if (m_skipNextInitial && length > 0) {
        ++romaji;
        --length;
    }
    // Assigned on each pass through here, so a skip lasts for one syllable. It is set only when
    // the next kana is in the row, so the early return above cannot leave one pending.
    m_skipNextInitial = joinsNext;
    return {romaji, length};
}

// Kana, long-vowel marks and three-byte characters leave an open parenthesis open, while single
// bytes and the remaining two-byte characters close it first. た・べ followed by a space becomes
// "ta(be) ".
void CRomajiWriter::WriteCharacter(const Character& character, std::size_t position) {
    const bool asciiOnly = (m_flags & CKanaIME::kAsciiOnly) != 0;
    switch (character.kind) {
        case Kind::Single:
            CloseBracket();
            PutByte(static_cast<char>(character.lead));
            break;
        case Kind::Kana: {
            const Syllable syllable = SyllableAt(character, position, false);
            Put(syllable.romaji, syllable.length);
            break;
        }
        case Kind::ThreeByte:
            if (!asciiOnly) {
                Put(m_input + position, 3);
            }
            break;
        case Kind::LongVowel:
            PutByte(LongVowelLetter());
            break;
        case Kind::MiddleDot:
            PutByte('(');
            m_bracketOpen = true;
            break;
        case Kind::FullWidth:
        case Kind::OtherDouble:
            CloseBracket();
            if (!asciiOnly) {
                Put(m_input + position, 2);
            } else if (character.kind == Kind::FullWidth) {
                // Full-width Ａ has cell 0xC1, and 0xC1 - 0x80 = 0x41, the ASCII A. An OtherDouble
                // character writes nothing under this flag.
                PutByte(static_cast<char>(character.cell - kFullWidthToAscii));
            }
            break;
        case Kind::End:
            break;
    }
}

void CRomajiWriter::CloseBracket() {
    if (m_bracketOpen) {
        PutByte(')');
        m_bracketOpen = false;
    }
}

// Goes by the last byte of the output, not by the input: ケー becomes "KEI" and コー becomes "KOU".
// After ん, or with nothing written yet, the result is "-".
char CRomajiWriter::LongVowelLetter() const {
    if (m_written > 0) {
        const char last = m_output[m_written - 1];
        for (const LongVowel& entry : kLongVowels) {
            if (entry.after == last) {
                return entry.written;
            }
        }
    }
    return '-';
}

// Cannot wrap below zero: Put is the one place that advances m_written, and it checks the room
// first.
std::size_t CRomajiWriter::Room() const {
    return m_capacity - m_written;
}

void CRomajiWriter::Put(const void* bytes, std::size_t length) {
    if (length <= Room()) {
        std::memcpy(m_output + m_written, bytes, length);
        m_written += length;
    }
}

void CRomajiWriter::PutByte(char byte) {
    Put(&byte, 1);
}
