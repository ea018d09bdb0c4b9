// The ranking of the real EDICT, built and installed by scripts/build-data into the device root
// named by NERIKA_REAL_DEVICE, on the evaluation set of bench/ranking. Skipped when it is unset
// or holds no dictionaries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/ranking/RankingEvaluation.h"
#include "core/Settings.h"
#include "platform/Windows.h"
#include "resources/NerikaResources.h"
#include "tests/support/RealDictionariesTest.h"
#include "words/DicList.h"
#include "words/WordResult.h"

using namespace wce;

namespace {

// Measures how often the search puts the expected everyday headword first, or among the first
// three, and fails when a share drops below its floor. Score loads a case file and hands it to
// ScoreRankingSet with one search kind and flag set; the tests then check the size of the set, the
// success of the searches and the percentages, and Misses spells out what missed. The last test
// ranks a few fixed verbs directly, without a file.
constexpr double kEnglishFirstPercent = 75.0;
constexpr double kEnglishTopThreePercent = 95.0;
constexpr double kReadingsFirstPercent = 85.0;

class RealRankingTest : public RealDictionariesTest {
protected:
    // Returns a value, so it can't use ASSERT: a file that fails to load is reported with its
    // error, and whatever was read is still scored. The minimum case count in each calling test
    // then stops a set that is too short.
    static RankingScore Score(const char* file, BYTE kind, BYTE flags) {
        std::vector<RankingCase> cases;
        std::string error;
        EXPECT_TRUE(LoadRankingSet(RankingSetPath(file), cases, error)) << error;
        return ScoreRankingSet(cases, kind, flags);
    }

    // Needs at least one expected headword in each miss, as only expected[0] is printed.
    static std::string Misses(const RankingScore& score) {
        std::string text;
        for (const RankingMiss& miss : score.misses) {
            text += "\n  " + miss.rankingCase.term + ": want " + miss.rankingCase.expected[0] + ", got";
            for (const std::string& headword : miss.outcome.headwords) {
                text += " " + headword;
            }
        }
        return text;
    }
};

TEST_F(RealRankingTest, CommonEnglishWordsFindTheirEverydayHeadwordFirst) {
    const RankingScore score = Score("english.tsv", kEnglishSearchKind, kEnglishExactFlags);
    ASSERT_GE(score.cases, 100);
    EXPECT_TRUE(score.allSucceeded);
    EXPECT_GE(score.FirstPercent(), kEnglishFirstPercent) << Misses(score);
    EXPECT_GE(score.TopThreePercent(), kEnglishTopThreePercent) << Misses(score);
    RecordProperty("english_first_percent", std::to_string(score.FirstPercent()));
    RecordProperty("english_top_three_percent", std::to_string(score.TopThreePercent()));
}

TEST_F(RealRankingTest, CommonReadingsFindTheirEverydayHeadwordFirst) {
    const RankingScore score = Score("readings.tsv", kJapaneseSearchKind, kJapaneseExactFlags);
    ASSERT_GE(score.cases, 30);
    EXPECT_TRUE(score.allSucceeded);
    EXPECT_GE(score.FirstPercent(), kReadingsFirstPercent) << Misses(score);
    RecordProperty("readings_first_percent", std::to_string(score.FirstPercent()));
}

TEST_F(RealRankingTest, VerbsTypedWithToFindTheirVerbInTheFirstThree) {
    const RankingCase verbs[] = {{"to swim", {"泳ぐ"}}, {"to wash", {"洗う"}}, {"to eat", {"食べる"}}};
    for (const RankingCase& verb : verbs) {
        RankingOutcome outcome;
        EXPECT_TRUE(RankCase(verb, kEnglishSearchKind, kEnglishExactFlags, outcome));
        // Positions count from zero, so 0, 1 and 2 pass.
        EXPECT_LT(outcome.position, 3u) << verb.term;
    }
}

}  // namespace
