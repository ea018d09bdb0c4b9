/*
 * Measures how high the word search places the headwords a test set expects. LoadRankingSet turns
 * a text file into cases, ScoreRankingSet passes each one to RankCase, and RankCase runs the
 * search, reads the headword of every result back from its dictionary file and notes the first
 * that matches. Sets and reports are UTF-8 while searching and comparing happen in EUC-JP, so text
 * is converted on the way in and out. The dictionary list g_dicList must be loaded before a case
 * is ranked.
 */
#include "bench/ranking/RankingEvaluation.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include "platform/Windows.h"
#include "tools/host/EncodingConversion.h"
#include "words/DicList.h"
#include "words/EntryLine.h"
#include "words/SearchRun.h"
#include "words/WordDicFile.h"
#include "words/WordDicReader.h"

using namespace wce;

namespace {

// Headwords kept of each outcome, for the report of a miss.
constexpr std::size_t kShownHeadwords = 3;
constexpr int kLineSize = 2048;

// Converts between UTF-8 and EUC-JP; empty when the text does not convert.
std::string Convert(const char* to, const char* from, const std::string& text) {
    host::EncodingConversion converter(to, from);
    std::string output;
    return converter.Convert(text, output, host::InvalidInput::Fail).Ok() ? output : std::string();
}

// Gives at least one part: "a|b" becomes "a" and "b", and text without a bar comes back whole.
std::vector<std::string> SplitAlternatives(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (std::size_t bar = text.find('|');; bar = text.find('|', begin)) {
        parts.push_back(text.substr(begin, bar == std::string::npos ? std::string::npos : bar - begin));
        if (bar == std::string::npos) {
            return parts;
        }
        begin = bar + 1;
    }
}

// The headword (EUC-JP) of a result, empty when its line cannot be read.
std::string HeadwordOf(const WordResult& result) {
    const int position = DicIdPosition(result.dicId);
    // A result whose dictionary position lies past the end of the list has no file to read.
    if (position >= g_dicList.Count()) {
        return {};
    }
    WordDicFile text = OpenWordDicFile(g_dicList.At(position).textPath);
    char line[kLineSize];
    if (!text || ReadLine(text.get(), result.lineStart, line, kLineSize) == 0) {
        return {};
    }
    char headword[kLineSize];
    // Only the headword is asked for, so the other outputs get no buffer.
    ParseEntryLine(line, kLineSize, headword, kLineSize, nullptr, 0, nullptr, 0, EF_HEADWORD);
    return headword;
}

}  // namespace

std::string RankingSetPath(const char* name) {
    return std::string(NERIKA_RANKING_SET_DIR) + "/" + name;
}

bool LoadRankingSet(const std::string& path, std::vector<RankingCase>& cases, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot open";
        return false;
    }
    cases.clear();
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::size_t tab = line.find('\t');
        // Refuses a line with an empty term, without a tab, or with nothing behind the tab. Cases
        // read before the bad line stay in cases, so the caller has to heed the false result.
        if (tab == 0 || tab == std::string::npos || tab + 1 == line.size()) {
            error = path + ":" + std::to_string(number) + ": not \"term<TAB>headword[|headword...]\"";
            return false;
        }
        cases.push_back(RankingCase{line.substr(0, tab), SplitAlternatives(line.substr(tab + 1))});
    }
    return true;
}

bool RankCase(const RankingCase& rankingCase, BYTE kind, BYTE flags, RankingOutcome& outcome) {
    auto results = std::make_unique<SearchRunResults>();
    std::string term = Convert(host::kEucJp, host::kUtf8, rankingCase.term);
    RunSearch(term.data(), kind, flags, SearchRunDics::Enabled, *results);
    std::vector<std::string> expected;
    for (const std::string& headword : rankingCase.expected) {
        expected.push_back(Convert(host::kEucJp, host::kUtf8, headword));
    }
    // Clears what an earlier case may have left, since position is only set while it is still
    // kNotFound.
    outcome = RankingOutcome{};
    for (int i = 0; i < results->count; ++i) {
        const std::string headword = HeadwordOf(results->results[i]);
        if (outcome.headwords.size() < kShownHeadwords) {
            outcome.headwords.push_back(Convert(host::kUtf8, host::kEucJp, headword));
        }
        // Keeps the first match only; a later result with an expected headword does not move it.
        if (outcome.position == RankingOutcome::kNotFound &&
            std::find(expected.begin(), expected.end(), headword) != expected.end()) {
            outcome.position = static_cast<std::size_t>(i);
        }
    }
    return results->allSucceeded;
}

RankingScore ScoreRankingSet(const std::vector<RankingCase>& cases, BYTE kind, BYTE flags) {
    RankingScore score;
    for (const RankingCase& rankingCase : cases) {
        RankingOutcome outcome;
        // The &= evaluates its right side even after a failure, so every case is still ranked and
        // counted.
        score.allSucceeded &= RankCase(rankingCase, kind, flags, outcome);
        ++score.cases;
        score.first += outcome.position == 0 ? 1 : 0;
        // kNotFound is the largest std::size_t, so a missing headword fails this test without a
        // check of its own. Position 0 counts both here and in first.
        score.topThree += outcome.position < 3 ? 1 : 0;
        if (outcome.position != 0) {
            score.misses.push_back(RankingMiss{rankingCase, outcome});
        }
    }
    return score;
}
