// ranking_eval [--device ROOT]
// Searches the evaluation set (english.tsv with the English search, readings.tsv with the
// Japanese search, both with "Exact match") over the dictionaries installed in the device root
// (default: NERIKA_REAL_DEVICE) and prints the share of expected headwords first and in the first
// three, the verbs typed as "to ...", and every case whose headword is not first.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/ranking/RankingEvaluation.h"
#include "core/Settings.h"
#include "platform/Windows.h"
#include "resources/NerikaResources.h"
#include "words/DicList.h"
#include "words/WordResult.h"

using namespace wce;

namespace {

// Verbs as a learner may type them with "to", and the headword expected in the first three.
const RankingCase kToVerbs[] = {
    {"to swim", {"泳ぐ"}},
    {"to wash", {"洗う"}},
    {"to eat", {"食べる"}},
};

std::string Shown(const RankingOutcome& outcome) {
    std::string text;
    for (const std::string& headword : outcome.headwords) {
        text += (text.empty() ? "" : ", ") + headword;
    }
    return text;
}

std::string Position(const RankingOutcome& outcome) {
    return outcome.position == RankingOutcome::kNotFound ? "not found" : "#" + std::to_string(outcome.position + 1);
}

bool Report(const char* title, const char* file, BYTE kind, BYTE flags) {
    std::vector<RankingCase> cases;
    std::string error;
    if (!LoadRankingSet(RankingSetPath(file), cases, error)) {
        std::fprintf(stderr, "ranking_eval: %s\n", error.c_str());
        return false;
    }
    const RankingScore score = ScoreRankingSet(cases, kind, flags);
    std::printf("%s (%s, flags %d): %d cases, first %.1f %% (%d), top 3 %.1f %% (%d)%s\n", title, file, flags,
                score.cases, score.FirstPercent(), score.first, score.TopThreePercent(), score.topThree,
                score.allSucceeded ? "" : ", NOT every search succeeded");
    for (const RankingMiss& miss : score.misses) {
        std::printf("  %-12s want %-16s %-10s got %s\n", miss.rankingCase.term.c_str(),
                    miss.rankingCase.expected[0].c_str(), Position(miss.outcome).c_str(), Shown(miss.outcome).c_str());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const char* root = std::getenv("NERIKA_REAL_DEVICE");
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--device") == 0 && i + 1 < argc) {
            root = argv[++i];
        } else {
            std::fprintf(stderr, "usage: ranking_eval [--device ROOT]\n");
            return 2;
        }
    }
    if (root == nullptr || *root == 0) {
        std::fprintf(stderr, "ranking_eval: name the device root with --device or NERIKA_REAL_DEVICE\n");
        return 2;
    }
    device::SetRoot(root);
    LoadNerikaResources();
    LoadSettings();
    if (!LoadDicList()) {
        std::fprintf(stderr, "ranking_eval: no word dictionaries installed in %s\n", root);
        return 2;
    }
    std::printf("device %s, %d dictionaries\n", root, g_dicList.Count());
    const bool ok = Report("English", "english.tsv", kEnglishSearchKind, kEnglishExactFlags) &&
                    Report("Readings", "readings.tsv", kJapaneseSearchKind, kJapaneseExactFlags);
    std::printf("Verbs typed with \"to\" (English, flags %d):\n", kEnglishExactFlags);
    for (const RankingCase& verb : kToVerbs) {
        RankingOutcome outcome;
        RankCase(verb, kEnglishSearchKind, kEnglishExactFlags, outcome);
        std::printf("  %-10s want %-8s %-10s got %s\n", verb.term.c_str(), verb.expected[0].c_str(),
                    Position(outcome).c_str(), Shown(outcome).c_str());
    }
    g_dicList.Clear();
    return ok ? 0 : 1;
}
