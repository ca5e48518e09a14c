/*
 * Checks how a finishing time is turned into a rank from a table of required times, and how the
 * ranks of several times add up to a score. Ranking also writes the static currentRank, which
 * outlasts a single test, so the tests check it only after a call that sets it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/RankingSystem.h"

namespace {

using Rank = RankingSystem::Rank;
using BestTime = BestTimeDataManager::BestTime;

// Stored out of order on purpose: the table may come in any order.
const std::vector<RankingSystem::RankRequiredTime> kTable{
    {Rank::Silver, 80}, {Rank::Platinum, 60}, {Rank::Bronze, 90}, {Rank::Gold, 70}};

struct RankCase {
    float time;
    Rank rank;
};

class RankBoundaries : public ::testing::TestWithParam<RankCase> {};

// The limits are inclusive and the tightest one met wins: 60 is still Platinum, 60.01 falls to
// Gold, and 85 misses 80 and gets Bronze. Past the largest limit there is no rank.
TEST_P(RankBoundaries, SmallestRequiredTimeTheTimeMeetsDecides) {
    EXPECT_EQ(RankingSystem::GetRankedTime(kTable, GetParam().time), GetParam().rank) << GetParam().time;
    EXPECT_EQ(RankingSystem::currentRank, GetParam().rank);
}

INSTANTIATE_TEST_SUITE_P(Table, RankBoundaries,
                         ::testing::Values(RankCase{59.5f, Rank::Platinum}, RankCase{60.f, Rank::Platinum},
                                           RankCase{60.01f, Rank::Gold}, RankCase{70.f, Rank::Gold},
                                           RankCase{85.f, Rank::Bronze}, RankCase{90.f, Rank::Bronze},
                                           RankCase{90.5f, Rank::None}));

TEST(RankingSystem, EmptyTableRanksNothing) { EXPECT_EQ(RankingSystem::GetRankedTime({}, 1.f), Rank::None); }

TEST(RankingSystem, EqualRequiredTimesKeepTableOrder) {
    // 65 meets both limits of 70, so the entry listed first decides, even though Gold follows it.
    EXPECT_EQ(RankingSystem::GetRankedTime({{Rank::Silver, 70}, {Rank::Gold, 70}}, 65.f), Rank::Silver);
}

TEST(RankingSystem, MapScoreIsTheSumOfTheRanksAndCurrentRankIsTheLast) {
    // 65 misses 60 but meets 70, which gives Gold; 95 is over each limit and gives None. The last
    // time sets currentRank, so it ends as None in spite of the Gold.
    const auto ranked = RankingSystem::GetRankedTimes(kTable, {BestTime(65, "Blaze"), BestTime(95, "Comet")});
    ASSERT_EQ(ranked.size(), 2u);
    EXPECT_EQ(ranked[0].bestTime.kartName, "Blaze");
    EXPECT_EQ(ranked[0].rank, Rank::Gold);
    EXPECT_EQ(ranked[1].rank, Rank::None);
    EXPECT_EQ(RankingSystem::GetTotalScore(ranked), 32);
    EXPECT_EQ(RankingSystem::currentRank, Rank::None);

    // Puts a known Platinum into currentRank, so that the following call with no times can be seen
    // to leave it alone.
    RankingSystem::GetRankedTime(kTable, 50);
    EXPECT_TRUE(RankingSystem::GetRankedTimes(kTable, {}).empty());
    EXPECT_EQ(RankingSystem::currentRank, Rank::Platinum);  // unchanged without times
    EXPECT_EQ(RankingSystem::GetTotalScore({}), 0);
}

}  // namespace
