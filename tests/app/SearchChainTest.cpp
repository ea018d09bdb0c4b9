// The chain protocol: each case gives the commands that each step yields on its successive runs
// and expects the order in which steps ran and the command that ended the chain.
#include "core/app/SearchChain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kNext = kCommandNext;
constexpr int kBack = kCommandBack;
constexpr int kNewSearch = 40046;
constexpr int kCancelled = 2;

struct ChainCase {
    const char* name;
    std::vector<std::vector<int>> answers;  // per step, the command of each of its runs
    std::string expectedRuns;               // step numbers (1-based) in the order they ran
    int expectedEnd;
};

class SearchChainTest : public testing::TestWithParam<ChainCase> {};

TEST_P(SearchChainTest, RunsStepsAndEndsAsTheProtocolSays) {
    const ChainCase& c = GetParam();
    std::string runs;
    std::vector<std::size_t> runCount(c.answers.size(), 0);
    std::vector<SearchChainStep> steps;
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
        steps.push_back([&, i] {
            runs += static_cast<char>('1' + i);
            const std::vector<int>& answers = c.answers[i];
            const std::size_t run = runCount[i]++;
            return run < answers.size() ? answers[run] : kNewSearch;
        });
    }
    EXPECT_EQ(RunSearchChain(steps), c.expectedEnd);
    EXPECT_EQ(runs, c.expectedRuns);
}

INSTANTIATE_TEST_SUITE_P(
    Protocol, SearchChainTest,
    testing::Values(ChainCase{"NextThroughEveryStep", {{kNext}, {kNext}, {kNext}}, "123", kNext},
                    ChainCase{"BackFromTheFirstStepEndsTheChain", {{kBack}, {kNext}}, "1", kBack},
                    ChainCase{"BackRunsThePreviousStepAgain", {{kNext, kNext}, {kBack, kNext}}, "1212", kNext},
                    ChainCase{"BackTwiceFromTheLastStep",
                              {{kNext, kNext}, {kNext, kBack, kNext}, {kBack, kNext}},
                              "1232123",
                              kNext},
                    ChainCase{"NewSearchDeepInTheChainEndsAtOnce", {{kNext}, {kNext}, {kNewSearch}}, "123", kNewSearch},
                    ChainCase{"PlatformCancelEndsAtOnce", {{kNext}, {kCancelled}, {kNext}}, "12", kCancelled},
                    ChainCase{"ErrorResultEndsAtOnce", {{-5}}, "1", -5}),
    [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST(SearchChainTest, AnEmptyChainRunsNothing) {
    EXPECT_EQ(RunSearchChain({}), kCommandBack);
}

}  // namespace
