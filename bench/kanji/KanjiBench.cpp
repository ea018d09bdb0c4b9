// The kanji lookups on the real files against a linear scan of KANJIDIC (and RADKFILE for the
// radicals) answering the same question. Needs NERIKA_REAL_DEVICE (a device root that
// scripts/build-data filled) and the Debian packages kanjidic and xjdic.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/SearchFolders.h"
#include "kanji/CKanjiDicSearch.h"
#include "kanji/CRadicalLkUp.h"
#include "kanji/format/RadicalCellTable.h"
#include "platform/system/System.h"

namespace {

// Both text files are EUC-JP, where each byte of a Japanese character has its high bit set. The
// scans can therefore look for a space, a dot or a brace byte by byte without hitting the middle
// of a character.
constexpr const char* kKanjidic = "/usr/share/edict/kanjidic";
constexpr const char* kRadkfile = "/var/lib/xjdic/radkfile";
// The scan in ScanMeanings follows the same three rules by hand: equal word, case folded, and a
// delimiter or the end behind it.
constexpr wce::BYTE kMeaningFlags = KDS_EXACT | KDS_FOLD_CASE | KDS_WORD_END;

// The reading じょう in EUC-JP, the meaning word, and the radicals 口 木 一.
const std::string kReading = "\xA4\xB8\xA4\xE7\xA4\xA6";
// The same three characters as kReading with lead byte A5 instead of A4. KANJIDIC writes on
// readings in katakana and kun readings in hiragana, so the scan has to compare with both.
const std::string kKatakanaReading = "\xA5\xB8\xA5\xE7\xA5\xA6";
const std::string kMeaning = "water";
// JIS codes without the high bits of EUC-JP. BM_RadicalLookup compares them with the cell codes as
// they are, while ScanRadicals sets the high bits first.
const std::uint16_t kRadicalCodes[] = {0x387D, 0x4C5A, 0x306C};

// A file that does not open gives an empty string, because the stream iterator is then at its end
// from the start.
std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Must be called first in each benchmark here. The check and the device setup run once, and the
// result is kept for later calls; when it is false the state is marked as skipped and the caller
// has to return before its loop.
bool Ready(benchmark::State& state) {
    static const bool ready = [] {
        const char* root = std::getenv("NERIKA_REAL_DEVICE");
        if (!root || !std::filesystem::exists(std::filesystem::path(root) / "Program Files" / "Nerika" / "data.bin")) {
            return false;
        }
        // The root comes first, since the lookups name their files by device paths below it.
        wce::device::SetRoot(root);
        BuildSearchFolders();
        // Either text file missing skips the index lookups too, so a search is not reported
        // without the scan it is compared with.
        return std::filesystem::exists(kKanjidic) && std::filesystem::exists(kRadkfile);
    }();
    if (!ready)
        state.SkipWithError("set NERIKA_REAL_DEVICE to a device root filled by scripts/build-data");
    return ready;
}

// Read on first use and kept, so later scans time a pass over memory and not the disk.
const std::string& Kanjidic() {
    static const std::string text = ReadFile(kKanjidic);
    return text;
}

// Calls visit(kanji, token) for each space-separated token of each KANJIDIC line, and
// visitMeaning(kanji, meaning) for each {...} field.
template <typename Visit>
void ForEachLine(const std::string& text, Visit visit) {
    // The visitor gets one whole line at a time, without its newline, as a view into text, and
    // splits it itself. Lines starting with '#' are left out, empty lines are passed on, and a
    // last line without a newline still counts.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (text[start] != '#')
            visit(std::string_view(text).substr(start, end - start));
        start = end + 1;
    }
}

// Builds a new search object on each call, so its construction is part of the measured time. The
// query is copied because the search takes a writable buffer, and count goes in as the room in
// results.
int Search(const char16_t* index, const std::string& query, wce::BYTE flags) {
    CKanjiDicSearch search(index, u"\\Program Files\\Nerika\\data.bin");
    std::string text = query;
    KanjiMatch results[kKanjiSearchCapacity];
    int count = kKanjiSearchCapacity;
    search.Search(text.data(), results, count, flags);
    return count;
}

// Kanji whose on or kun reading (okurigana dropped) is exactly the reading, in hiragana or katakana.
int ScanReadings(const std::string& hiragana, const std::string& katakana) {
    int found = 0;
    ForEachLine(Kanjidic(), [&](std::string_view line) {
        bool match = false;
        std::size_t pos = 0;
        // Stops at the first token that matches, so a kanji counts once even when several of its
        // readings agree. The kanji itself, its codes and the meanings pass through as tokens too,
        // but they do not equal a reading of three kana.
        while (!match && pos < line.size()) {
            std::size_t end = line.find(' ', pos);
            if (end == std::string_view::npos)
                end = line.size();
            std::string_view token = line.substr(pos, end - pos);
            // Affix readings carry a hyphen at the open side, and okurigana follows a dot. Written
            // in Latin letters, "-a.b" becomes "a.b" and then "a", while "a-" becomes "a".
            if (!token.empty() && token[0] == '-')
                token.remove_prefix(1);
            const std::size_t dot = token.find('.');
            if (dot != std::string_view::npos)
                token = token.substr(0, dot);
            if (!token.empty() && token.back() == '-')
                token.remove_suffix(1);
            match = token == hiragana || token == katakana;
            pos = end + 1;
        }
        found += match;
    });
    return found;
}

// Kanji with a meaning word equal to the word, case folded, ending at a delimiter.
int ScanMeanings(const std::string& word) {
    int found = 0;
    ForEachLine(Kanjidic(), [&](std::string_view line) {
        bool match = false;
        for (std::size_t open = line.find('{'); !match && open != std::string_view::npos;
             open = line.find('{', open + 1)) {
            // If the closing brace is missing, the length reaches far beyond the line and substr
            // stops at the line's end.
            const std::size_t close = line.find('}', open);
            std::string meaning(line.substr(open + 1, close - open - 1));
            // The parameter is unsigned char because tolower is undefined for negative values,
            // which the EUC-JP bytes would be as signed char.
            std::transform(meaning.begin(), meaning.end(), meaning.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            // Goes on one byte after each failed hit, so a hit inside a longer word does not hide
            // a later one. In "rainwater, water" the hit at 4 fails because 'n' stands before it,
            // and the one at 11 matches.
            for (std::size_t i = meaning.find(word); !match && i != std::string::npos; i = meaning.find(word, i + 1)) {
                const bool starts = i == 0 || !std::isalnum(static_cast<unsigned char>(meaning[i - 1]));
                // The end of the meaning stands in as a space, which is in the delimiter list, so
                // a word at the very end matches.
                const char after = i + word.size() < meaning.size() ? meaning[i + word.size()] : ' ';
                match = starts && std::strchr(" !\"'()*+,-./:<=>?[]`}~", after) != nullptr;
            }
        }
        found += match;
    });
    return found;
}

// The kanji that RADKFILE lists under all three elements, their stroke counts from KANJIDIC, by
// stroke count: what the radical lookup answers, from the text files.
int ScanRadicals() {
    // Read again on every call, unlike KANJIDIC, so this file's read is part of the measured time.
    const std::string radkfile = ReadFile(kRadkfile);
    std::vector<std::set<std::string>> sets;
    for (std::uint16_t code : kRadicalCodes) {
        // Sets the high bit of both bytes to get EUC-JP: 0x387D becomes the bytes B8 FD.
        const std::string element = {static_cast<char>(code >> 8 | 0x80), static_cast<char>((code & 0xFF) | 0x80)};
        std::set<std::string> kanji;
        bool inside = false;
        ForEachLine(radkfile, [&](std::string_view line) {
            if (line.empty())
                return;
            // A '$' line opens an element, with its character at offset 2 after the space. The
            // lines after it belong to that element until the next '$' line, so inside must
            // survive from one line to the next.
            if (line[0] == '$') {
                inside = line.substr(2, 2) == element;
            } else if (inside) {
                for (std::size_t i = 0; i + 1 < line.size(); i += 2)
                    kanji.emplace(line.substr(i, 2));
            }
        });
        sets.push_back(std::move(kanji));
    }
    std::vector<std::pair<int, std::string>> found;
    ForEachLine(Kanjidic(), [&](std::string_view line) {
        const std::string kanji(line.substr(0, 2));
        // A kanji stays only if it is in all three sets, which is the intersection the radical
        // lookup computes.
        if (!std::all_of(sets.begin(), sets.end(), [&](const auto& set) { return set.count(kanji) > 0; }))
            return;
        // The first " S" field holds the stroke count. Three characters are enough for two digits,
        // and atoi stops at the first other one: "8 G" gives 8.
        const std::size_t s = line.find(" S");
        found.emplace_back(std::atoi(std::string(line.substr(s + 2, 3)).c_str()), kanji);
    });
    // Kanji with equal stroke counts keep their KANJIDIC order. Only the number found is returned,
    // but the ordering belongs to the work being timed.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return static_cast<int>(found.size());
}

int RadicalLookup(int* radicals) {
    CRadicalLkUp lookup(u"radical.bin", u"data.bin", g_searchFolders);
    wce::WORD kanji[kKanjiListCapacity];
    int count = kKanjiListCapacity;
    const int entries = lookup.FindByRadicals(1, 40, radicals, 3, kanji, count);
    // An entry can be zero, and such an entry is not a kanji, so the number of entries alone would
    // be too high.
    return static_cast<int>(std::count_if(kanji, kanji + entries, [](wce::WORD k) { return k != 0; }));
}

void BM_ReadingSearch(benchmark::State& state) {
    if (!Ready(state))
        return;
    int found = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(found = Search(u"\\Program Files\\Nerika\\reading.bin", kReading, KDS_EXACT));
    // The count from the last iteration is shown beside the time, so that a search and its scan
    // can be checked for the same answer.
    state.counters["kanji"] = found;
}

void BM_ReadingScan(benchmark::State& state) {
    if (!Ready(state))
        return;
    int found = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(found = ScanReadings(kReading, kKatakanaReading));
    state.counters["kanji"] = found;
}

void BM_MeaningSearch(benchmark::State& state) {
    if (!Ready(state))
        return;
    int found = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(found = Search(u"\\Program Files\\Nerika\\meaning.bin", kMeaning, kMeaningFlags));
    state.counters["kanji"] = found;
}

void BM_MeaningScan(benchmark::State& state) {
    if (!Ready(state))
        return;
    int found = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(found = ScanMeanings(kMeaning));
    state.counters["kanji"] = found;
}

void BM_RadicalLookup(benchmark::State& state) {
    if (!Ready(state))
        return;
    // The radical numbers the screen hands over, from the cells chosen.
    int radicals[3];
    // Done before the timed loop, so only the lookup is measured. Each code must have a cell in
    // the table, as a match is what sets its element of radicals.
    for (int i = 0; i < 3; ++i) {
        for (const kanjifile::RadicalCell& cell : kanjifile::RadicalCells()) {
            if (cell.code == kRadicalCodes[i])
                radicals[i] = cell.radical;
        }
    }
    int found = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(found = RadicalLookup(radicals));
    state.counters["kanji"] = found;
}

void BM_RadicalScan(benchmark::State& state) {
    if (!Ready(state))
        return;
    int found = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(found = ScanRadicals());
    state.counters["kanji"] = found;
}

}  // namespace

// Each benchmark runs five times and prints only the aggregates, such as mean, median and standard
// deviation.
BENCHMARK(BM_ReadingSearch)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadingScan)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MeaningSearch)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MeaningScan)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RadicalLookup)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RadicalScan)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
