/*
 * Turns KANJIDIC text into KanjiEntry records. ParseKanjidic skips blank and '#' lines and gives
 * every other line to a fresh LineParser, which checks the kanji against its JIS code and then
 * sorts the remaining tokens into readings, meanings and numbers. Where a reading goes depends on
 * the T1 and T2 markers met earlier on the same line, so tokens must be taken in order. A bad line
 * is reported and left out while reading goes on, so a true result still leaves the caller to look
 * at the error count.
 */
#include "tools/nerika-mkkanji/KanjidicParser.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <utility>

#include "kanji/format/CompactReading.h"
#include "kanji/format/JisKanji.h"
#include "kanji/format/KanjiDataLayout.h"
#include "tools/nerika-mkkanji/EucText.h"

using namespace kanjifile;

namespace {

constexpr char kStemDot = '.';
constexpr char kAffixMark = '-';

bool IsEucTwoByte(unsigned char byte) {
    return byte >= 0xA1 && byte <= 0xFE;
}

// The kana rows are not full: hiragana ends at cell F3, katakana at F6. The prolonged sound mark ー
// sits in the symbol row, so it needs its own test.
bool IsKana(unsigned char lead, unsigned char cell) {
    return (lead == kEucHiraganaRow && cell >= 0xA1 && cell <= 0xF3) ||
           (lead == kEucKatakanaRow && cell >= 0xA1 && cell <= 0xF6) ||
           (lead == kEucSymbolRow && cell == kEucProlongedCell);
}

// A number after a one-letter field name ("S12"), or -1.
int FieldNumber(const std::string& token, char name) {
    if (token.size() < 2 || token[0] != name)
        return -1;
    int value = 0;
    const auto [end, error] = std::from_chars(token.data() + 1, token.data() + token.size(), value);
    // Trailing characters spoil the whole token: "S12" gives 12, "S1x" gives -1. from_chars
    // accepts a minus sign, so "S-3" gives -3, which the callers drop by testing for >= 0.
    return error == std::errc() && end == token.data() + token.size() ? value : -1;
}

// On readings are written in katakana, kun readings in hiragana.
bool IsKatakanaReading(const std::string& token) {
    // The first kana row byte decides. '-' and the two bytes of a leading ー match neither row, so
    // they are passed over.
    for (unsigned char byte : token) {
        if (byte == kEucKatakanaRow || byte == kEucHiraganaRow)
            return byte == kEucKatakanaRow;
    }
    return false;
}

enum class Section { Readings, Nanori, RadicalNames };

class LineParser {
public:
    LineParser(const std::string& path, int lineNumber, Diagnostics& diagnostics)
        : m_path(path), m_line(lineNumber), m_diagnostics(diagnostics) {}

    bool Parse(const std::string& line, KanjiEntry& entry) {
        entry.line = m_line;
        std::size_t pos = 0;
        const std::string kanji = NextToken(line, pos);
        const std::string code = NextToken(line, pos);
        if (!ParseKanjiAndCode(kanji, code, entry))
            return false;
        Section section = Section::Readings;
        while (pos < line.size()) {
            if (line[pos] == ' ') {
                ++pos;
            } else if (line[pos] == '{') {
                const std::size_t close = line.find('}', pos);
                if (close == std::string::npos)
                    return Fail("meaning without a closing '}'");
                std::string meaning = line.substr(pos + 1, close - pos - 1);
                // Stored NUL-terminated: a NUL inside would shift every later string of the block.
                if (meaning.find('\0') != std::string::npos)
                    return Fail("meaning with a NUL byte");
                entry.meanings.push_back(std::move(meaning));
                pos = close + 1;
            } else {
                // line[pos] is not a space here, so the token has at least one character: Field
                // may read token[0], and pos moves forward, which lets the loop end.
                Field(NextToken(line, pos), section, entry);
            }
        }
        // An S0 field leaves the count at 0 and so fails like a missing one.
        if (entry.strokes == 0)
            return Fail("no stroke count (S field)");
        return true;
    }

private:
    static std::string NextToken(const std::string& line, std::size_t& pos) {
        while (pos < line.size() && line[pos] == ' ')
            ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ')
            ++pos;
        return line.substr(start, pos - start);
    }

    bool ParseKanjiAndCode(const std::string& kanji, const std::string& code, KanjiEntry& entry) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(kanji.data());
        if (kanji.size() != 2 || !IsEucTwoByte(bytes[0]) || !IsEucTwoByte(bytes[1])) {
            return Fail("the line does not start with a JIS X 0208 character");
        }
        // EUC-JP is the JIS code with the high bit set in both bytes: 亜 is B0 A1, which gives 3021
        // and must match the second field.
        const auto fromKanji = static_cast<std::uint16_t>((bytes[0] & 0x7F) << 8 | (bytes[1] & 0x7F));
        unsigned value = 0;
        const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value, 16);
        if (code.size() != 4 || error != std::errc() || end != code.data() + code.size()) {
            return Fail("the second field is not a 4-digit JIS code");
        }
        if (value != fromKanji)
            return Fail("the JIS code " + code + " is not the code of the kanji");
        if (!IsJisKanjiCode(fromKanji))
            return Fail("JIS code " + code + " is not a JIS X 0208 kanji");
        entry.code = fromKanji;
        return true;
    }

    // A T1 or T2 marker stays in force until the next one or the end of the line. The first
    // non-zero S field wins, but the last F and B do. Tokens that fit no branch are ignored.
    void Field(const std::string& token, Section& section, KanjiEntry& entry) {
        if (token == "T1") {
            section = Section::Nanori;
        } else if (token == "T2") {
            section = Section::RadicalNames;
        } else if (static_cast<unsigned char>(token[0]) >= 0x80 || token[0] == kAffixMark) {
            Reading(token, section, entry);
        } else if (const int strokes = FieldNumber(token, 'S'); strokes >= 0) {
            if (entry.strokes == 0)
                entry.strokes = strokes;  // later S fields are common miscounts
        } else if (const int frequency = FieldNumber(token, 'F'); frequency >= 0) {
            entry.frequency = frequency;
        } else if (const int bushu = FieldNumber(token, 'B'); bushu >= 0) {
            entry.bushu = bushu;
        }
    }

    void Reading(const std::string& token, Section section, KanjiEntry& entry) {
        if (section == Section::RadicalNames)
            return;
        std::string compact = CompactKanjidicReading(token);
        if (compact.empty()) {
            m_diagnostics.WarningAt(
                m_path, m_line,
                DescribeKanji(entry.code) + ": reading \"" + EucToUtf8(token) + "\" is not kana; skipped");
            return;
        }
        const bool katakana = IsKatakanaReading(token);
        // Only kun readings have a stem; an on reading shown in katakana drops any mark.
        if (katakana && section != Section::Nanori) {
            for (char& byte : compact)
                byte = static_cast<char>(byte & ~kCompactStemMark);
        }
        std::vector<std::string>& group =
            section == Section::Nanori ? entry.nanori : (katakana ? entry.onReadings : entry.kunReadings);
        // "-あ.げる" and "あ.げる" store the same bytes: keep one.
        if (std::find(group.begin(), group.end(), compact) == group.end())
            group.push_back(compact);
    }

    bool Fail(const std::string& message) {
        m_diagnostics.ErrorAt(m_path, m_line, message);
        return false;
    }

    // Held by reference, so the path must outlive the parser; ParseKanjidic uses each parser as a
    // temporary within one expression.
    const std::string& m_path;
    int m_line;
    Diagnostics& m_diagnostics;
};

}  // namespace

// Builds an EUC string in which '.' has become the two-byte middle dot, then lets
// CompactReadingQuery rewrite that buffer in place. An empty result means the reading was refused,
// which Reading turns into a warning.
std::string CompactKanjidicReading(const std::string& reading) {
    std::string euc;
    bool dotSeen = false;
    bool kanaSeen = false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(reading.c_str());
    for (std::size_t i = 0; i < reading.size();) {
        if (bytes[i] == kAffixMark) {
            ++i;
        } else if (bytes[i] == kStemDot) {
            // The dot marks the kana before it, so it needs kana in front and something behind:
            // "ひと.つ" passes, while ".つ", "ひと." and a second dot are refused.
            if (dotSeen || !kanaSeen || i + 1 >= reading.size())
                return {};
            dotSeen = true;
            euc += static_cast<char>(kEucSymbolRow);
            euc += static_cast<char>(kEucMiddleDotCell);
            ++i;
        } else if (i + 1 < reading.size() && IsKana(bytes[i], bytes[i + 1])) {
            euc.append(reading, i, 2);
            kanaSeen = true;
            i += 2;
        } else {
            return {};
        }
    }
    if (!kanaSeen)
        return {};
    CompactReadingQuery(euc.data());
    // Going through c_str() cuts the string at the first NUL, dropping what the compacted text no
    // longer uses of the longer buffer.
    return std::string(euc.c_str());
}

bool ParseKanjidic(const std::string& path, std::vector<KanjiEntry>& entries, Diagnostics& diagnostics) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        diagnostics.Error("cannot read KANJIDIC file " + path);
        return false;
    }
    std::set<std::uint16_t> seen;
    std::string line;
    // Skipped lines are counted too, so the numbers in messages match the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        KanjiEntry entry;
        if (!LineParser(path, number, diagnostics).Parse(line, entry))
            continue;
        // insert reports false for a code already present: the first entry stays and the later one
        // is dropped.
        if (!seen.insert(entry.code).second) {
            diagnostics.ErrorAt(path, number, DescribeKanji(entry.code) + " is listed twice");
            continue;
        }
        entries.push_back(std::move(entry));
    }
    // The end of the file also stops getline but leaves badbit clear, so this catches only real
    // read errors.
    if (in.bad()) {
        diagnostics.Error("error while reading " + path);
        return false;
    }
    std::sort(entries.begin(), entries.end(), [](const KanjiEntry& a, const KanjiEntry& b) { return a.code < b.code; });
    return true;
}
