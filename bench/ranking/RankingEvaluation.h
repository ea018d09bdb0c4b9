#pragma once
// The ranking evaluation: terms with the headwords expected first, searched with a real search
// run over the loaded dictionary set (g_dicList), scored by where the expected headword comes.
//
// A set file is UTF-8 text, one case a line: the term, a tab, and the expected headwords
// separated by "|" (any of them counts). Lines starting with "#" and empty lines are skipped.
#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "words/SearchFlags.h"

struct RankingCase {
    std::string term;                   // UTF-8
    std::vector<std::string> expected;  // UTF-8 headwords
};

// Reads a set file; false with error ("PATH:LINE: what").
bool LoadRankingSet(const std::string& path, std::vector<RankingCase>& cases, std::string& error);

// The path of a set file of the committed evaluation set ("english.tsv", "readings.tsv").
std::string RankingSetPath(const char* name);

// Where a case's expected headword comes in the results: 0 for the first result, kNotFound when
// it is not among them. headwords gets the first few headwords found (UTF-8).
struct RankingOutcome {
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
    std::size_t position = kNotFound;
    std::vector<std::string> headwords;
};

// Searches term (UTF-8) with a search run of the given kind and flags over every enabled
// dictionary. False when a dictionary could not be searched.
bool RankCase(const RankingCase& rankingCase, wce::BYTE kind, wce::BYTE flags, RankingOutcome& outcome);

struct RankingMiss {
    RankingCase rankingCase;
    RankingOutcome outcome;
};

struct RankingScore {
    int cases = 0;
    int first = 0;     // expected headword first
    int topThree = 0;  // among the first three
    bool allSucceeded = true;
    std::vector<RankingMiss> misses;  // the cases not first

    double FirstPercent() const { return cases == 0 ? 0 : 100.0 * first / cases; }
    double TopThreePercent() const { return cases == 0 ? 0 : 100.0 * topThree / cases; }
};

RankingScore ScoreRankingSet(const std::vector<RankingCase>& cases, wce::BYTE kind, wce::BYTE flags);

// The flags of the English and the Japanese word search with "Exact match".
inline constexpr wce::BYTE kEnglishExactFlags = SF_FOLD_CASE | SF_EXACT;
inline constexpr wce::BYTE kJapaneseExactFlags = SF_FOLD_KANA | SF_EXACT | SF_START_ONLY;
