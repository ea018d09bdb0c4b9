/*
 * Cuts typed romaji into units, each holding output pieces and the number of characters they used
 * up. Next looks at the first character: a hyphen gives the long vowel mark, a letter goes to
 * LetterUnit, and anything else passes through as one byte. LetterUnit tries the spelling tables
 * first, then n, then a doubled consonant, and the letter itself last. The scanner keeps nothing
 * but its position, so each unit depends only on the text from there on.
 */
#include "kana/CRomajiScanner.h"

#include <cstring>

#include "kana/KanaCodes.h"

using namespace wce;

namespace {

// A typed spelling and the kana it gives. Spellings are written in lower case; typed in
// capitals they give the same cells in katakana. kana[1] is 0 for a single kana.
struct Spelling {
    const char* romaji;
    // Only the second byte of each two-byte kana is held here; the lead byte, chosen from the case
    // of the typed letter, makes it hiragana or katakana.
    BYTE kana[2];
};

// clang-format off
constexpr Spelling kSpellings[] = {
    {"a", {kA}}, {"i", {kI}}, {"u", {kU}}, {"e", {kE}}, {"o", {kO}},
    {"ka", {kKa}}, {"ki", {kKi}}, {"ku", {kKu}}, {"ke", {kKe}}, {"ko", {kKo}},
    {"ga", {kGa}}, {"gi", {kGi}}, {"gu", {kGu}}, {"ge", {kGe}}, {"go", {kGo}},
    {"sa", {kSa}}, {"si", {kShi}}, {"su", {kSu}}, {"se", {kSe}}, {"so", {kSo}},
    {"za", {kZa}}, {"zi", {kJi}}, {"zu", {kZu}}, {"ze", {kZe}}, {"zo", {kZo}},
    {"ta", {kTa}}, {"ti", {kChi}}, {"tu", {kTsu}}, {"te", {kTe}}, {"to", {kTo}},
    {"da", {kDa}}, {"di", {kDi}}, {"du", {kDu}}, {"de", {kDe}}, {"do", {kDo}},
    {"na", {kNa}}, {"ni", {kNi}}, {"nu", {kNu}}, {"ne", {kNe}}, {"no", {kNo}},
    {"ha", {kHa}}, {"hi", {kHi}}, {"hu", {kFu}}, {"he", {kHe}}, {"ho", {kHo}},
    {"ba", {kBa}}, {"bi", {kBi}}, {"bu", {kBu}}, {"be", {kBe}}, {"bo", {kBo}},
    {"pa", {kPa}}, {"pi", {kPi}}, {"pu", {kPu}}, {"pe", {kPe}}, {"po", {kPo}},
    {"ma", {kMa}}, {"mi", {kMi}}, {"mu", {kMu}}, {"me", {kMe}}, {"mo", {kMo}},
    {"ra", {kRa}}, {"ri", {kRi}}, {"ru", {kRu}}, {"re", {kRe}}, {"ro", {kRo}},

    {"kya", {kKi, kSmallYa}}, {"kyu", {kKi, kSmallYu}}, {"kyo", {kKi, kSmallYo}},
    {"gya", {kGi, kSmallYa}}, {"gyu", {kGi, kSmallYu}}, {"gyo", {kGi, kSmallYo}},
    {"zya", {kJi, kSmallYa}}, {"zyu", {kJi, kSmallYu}}, {"zyo", {kJi, kSmallYo}},
    {"dya", {kDi, kSmallYa}}, {"dyu", {kDi, kSmallYu}}, {"dyo", {kDi, kSmallYo}},
    {"nya", {kNi, kSmallYa}}, {"nyu", {kNi, kSmallYu}}, {"nyo", {kNi, kSmallYo}},
    {"hya", {kHi, kSmallYa}}, {"hyu", {kHi, kSmallYu}}, {"hyo", {kHi, kSmallYo}},
    {"bya", {kBi, kSmallYa}}, {"byu", {kBi, kSmallYu}}, {"byo", {kBi, kSmallYo}},
    {"pya", {kPi, kSmallYa}}, {"pyu", {kPi, kSmallYu}}, {"pyo", {kPi, kSmallYo}},
    {"mya", {kMi, kSmallYa}}, {"myu", {kMi, kSmallYu}}, {"myo", {kMi, kSmallYo}},
    {"rya", {kRi, kSmallYa}}, {"ryu", {kRi, kSmallYu}}, {"ryo", {kRi, kSmallYo}},

    {"sha", {kShi, kSmallYa}}, {"shu", {kShi, kSmallYu}}, {"sho", {kShi, kSmallYo}},
    {"shi", {kShi}},
    {"sya", {kShi, kSmallYa}}, {"syu", {kShi, kSmallYu}}, {"syo", {kShi, kSmallYo}},
    {"syi", {kShi}},
    {"cha", {kChi, kSmallYa}}, {"chu", {kChi, kSmallYu}}, {"cho", {kChi, kSmallYo}},
    {"chi", {kChi}},
    {"tya", {kChi, kSmallYa}}, {"tyu", {kChi, kSmallYu}}, {"tyo", {kChi, kSmallYo}},
    {"tsu", {kTsu}},
    {"ja", {kJi, kSmallYa}}, {"ju", {kJi, kSmallYu}}, {"jo", {kJi, kSmallYo}}, {"ji", {kJi}},
    {"fu", {kFu}},
    {"wa", {kWa}}, {"wo", {kWo}},
    {"ya", {kYa}}, {"yu", {kYu}}, {"yo", {kYo}},
    {"la", {kSmallA}}, {"li", {kSmallI}}, {"lu", {kSmallU}}, {"le", {kSmallE}}, {"lo", {kSmallO}},
    {"lya", {kSmallYa}}, {"lyu", {kSmallYu}}, {"lyo", {kSmallYo}},
    {"nn", {kN}},
};
// clang-format on

// Typed in capitals only: katakana combinations for sounds that native words lack.
// clang-format off
constexpr Spelling kKatakanaSpellings[] = {
    {"fa", {kFu, kSmallA}}, {"fi", {kFu, kSmallI}}, {"fe", {kFu, kSmallE}}, {"fo", {kFu, kSmallO}},
    {"va", {kVu, kSmallA}}, {"vi", {kVu, kSmallI}}, {"ve", {kVu, kSmallE}}, {"vo", {kVu, kSmallO}},
    {"she", {kShi, kSmallE}}, {"sye", {kShi, kSmallE}},
    {"je", {kJi, kSmallE}}, {"zye", {kJi, kSmallE}},
};
// clang-format on

// Letters that typed twice give a small tsu; the second letter starts the next unit.
constexpr const char* kHiraganaDoubling = "bcdghjklmprstwyz";
// f and v double only in capitals, like the fa and va rows above. n is in neither list, as
// LetterUnit deals with it before it looks here.
constexpr const char* kKatakanaDoubling = "bcdghjklmprstwyzfv";

bool IsLower(WCHAR c) {
    return c >= u'a' && c <= u'z';
}
bool IsUpper(WCHAR c) {
    return c >= u'A' && c <= u'Z';
}
char ToLower(WCHAR c) {
    return static_cast<char>(IsUpper(c) ? c - u'A' + 'a' : c);
}
char ToUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Characters of text spelled by romaji in the given case, or 0. Stops at the first mismatch,
// so it never looks past the terminator.
int MatchLength(const WCHAR* text, const char* romaji, bool upperCase) {
    // Every letter must have the case of the first one: in "Ka" the K matches but the a is
    // compared with A, so the result is 0.
    int length = 0;
    for (; romaji[length] != '\0'; ++length) {
        const char letter = upperCase ? ToUpper(romaji[length]) : romaji[length];
        if (text[length] != static_cast<WCHAR>(letter)) {
            return 0;
        }
    }
    return length;
}

// A mismatch scores 0 and so never beats the starting length of 0, which leaves best null when
// nothing fits. best and bestLength carry over from one table to the next, so the second wins only
// with a longer match.
template <std::size_t N>
void FindLongest(const Spelling (&spellings)[N], const WCHAR* text, bool upperCase, const Spelling*& best,
                 int& bestLength) {
    for (const Spelling& spelling : spellings) {
        const int length = MatchLength(text, spelling.romaji, upperCase);
        if (length > bestLength) {
            best = &spelling;
            bestLength = length;
        }
    }
}

RomajiUnit ByteUnit(WCHAR c) {
    RomajiUnit unit{};
    unit.pieces[0] = {{static_cast<BYTE>(c & 0xFF), 0}, 1};
    unit.pieceCount = 1;
    unit.consumed = 1;
    return unit;
}

// Each kana becomes a piece of its own, so RomajiToKana can fit them one by one: "kya" gives two
// pieces of 2 bytes for 3 characters consumed. A zero cell adds no piece.
RomajiUnit KanaUnit(BYTE lead, const BYTE (&cells)[2], int consumed) {
    RomajiUnit unit{};
    unit.pieceCount = 0;
    for (BYTE cell : cells) {
        if (cell != 0) {
            unit.pieces[unit.pieceCount++] = {{lead, cell}, 2};
        }
    }
    unit.consumed = consumed;
    return unit;
}

RomajiUnit LongVowelUnit() {
    RomajiUnit unit{};
    unit.pieces[0] = {{kSymbolLead, kLongVowelCell}, 2};
    unit.pieceCount = 1;
    unit.consumed = 1;
    return unit;
}

RomajiUnit LetterUnit(const WCHAR* text) {
    const WCHAR first = text[0];
    const bool upperCase = IsUpper(first);
    const BYTE lead = upperCase ? kKatakanaLead : kHiraganaLead;

    const Spelling* best = nullptr;
    int bestLength = 0;
    FindLongest(kSpellings, text, upperCase, best, bestLength);
    // "FA" gives two katakana from this table; "fa" finds no spelling, so f passes through as a
    // letter and the a becomes a kana in the next unit.
    if (upperCase) {
        FindLongest(kKatakanaSpellings, text, upperCase, best, bestLength);
    }
    if (best != nullptr) {
        return KanaUnit(lead, best->kana, bestLength);
    }

    // Comes after the tables, so "na" and "nn" are already dealt with. In "kanji" the n stands
    // before j and becomes ん, using one character and leaving "ji" for the next call.
    if (ToLower(first) == 'n') {
        // A final n stays a letter: more typing may still make it な, に ...
        return text[1] == 0 ? ByteUnit(first) : KanaUnit(lead, {kN, 0}, 1);
    }
    const char* doubling = upperCase ? kKatakanaDoubling : kHiraganaDoubling;
    // Only the first letter is used up: "kka" gives a small tsu here, then "ka" is matched by the
    // next call. text[1] can be read because text[0] is a letter, so at worst it is the
    // terminator.
    if (text[1] == first && std::strchr(doubling, ToLower(first)) != nullptr) {
        return KanaUnit(lead, {kSmallTsu, 0}, 1);
    }
    return ByteUnit(first);
}

}  // namespace

// Holds the pointer and no copy, so the text must outlive the scanner. It must not be null;
// RomajiToKana tests that before it builds one.
CRomajiScanner::CRomajiScanner(const WCHAR* text) : m_position(text) {}

bool CRomajiScanner::AtEnd() const {
    return *m_position == 0;
}

// Call only while AtEnd() is false: at the terminator the unit would still use up one character
// and move the position past the end. Every unit uses up at least one, so a loop until AtEnd()
// finishes.
RomajiUnit CRomajiScanner::Next() {
    const WCHAR first = *m_position;
    RomajiUnit unit;
    if (first == u'-') {
        unit = LongVowelUnit();
    } else if (IsLower(first) || IsUpper(first)) {
        unit = LetterUnit(m_position);
    } else {
        unit = ByteUnit(first);
    }
    m_position += unit.consumed;
    return unit;
}
