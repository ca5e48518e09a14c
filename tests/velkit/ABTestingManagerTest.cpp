/*
 * Checks how a player is given an A/B sample, how it is stored and how membership is answered. The
 * tests fill `config` and sometimes the store, make a hub, and then question its manager.
 * Resetting the runtime and making another hub plays the part of a new launch, with the stored
 * sample still in place. Configuration, seed and build kind are therefore set before the hub is
 * made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "velkit/HubFixture.h"

namespace {

class ABSamples : public testsupport::HubFixture {
protected:
    // Looked up anew on each call, so after a reset it reaches the manager of the latest hub. A
    // hub must exist first.
    ABTestingManager& ab() { return *ZDManager::instance()->abTestingManager(); }
};

TEST_F(ABSamples, CandidatesAreControlAndTheTrimmedVariantsOfTheVersion) {
    // The spaces are there to show the trimming. With control added there are three candidates,
    // hence the share of one third below.
    config->ABSamples = {" fast ", "slow"};
    MakeHub();
    EXPECT_EQ(ab().GetABSamples(), (std::vector<std::string>{"1-control", "1-fast", "1-slow"}));
    EXPECT_FLOAT_EQ(ab().GetABPercent(), 1.0f / 3.0f);
    EXPECT_EQ(ab().ConvertSample("  slow\t", true), "slow");
    // Without variants there is no control group either, so the list is empty and not just
    // "1-control".
    config->ABSamples.clear();
    EXPECT_TRUE(ab().GetABSamples().empty());
}

TEST_F(ABSamples, ADrawFallsIntoEqualShares) {
    const std::vector<std::string> three{"1-control", "1-fast", "1-slow"};
    struct Case {
        float r;
        const char* expected;
    };
    // The values sit on both sides of 1/3 and 2/3. A draw of exactly 1 still gets the last sample
    // and does not run past the end.
    for (const Case c : {Case{0.0f, "1-control"}, Case{0.3333f, "1-control"}, Case{0.3334f, "1-fast"},
                         Case{0.6666f, "1-fast"}, Case{0.6667f, "1-slow"}, Case{0.9999f, "1-slow"},
                         Case{1.0f, "1-slow"}})
        EXPECT_EQ(ABTestingManager::DrawSample(three, c.r), c.expected) << c.r;
    EXPECT_EQ(ABTestingManager::DrawSample({}, 0.5f), "");
}

TEST_F(ABSamples, SampleIsDrawnOncePerInstall) {
    // Seven variants and control give eight candidates, so a sample drawn again under ten other
    // seeds would hardly match each time.
    config->ABSamples = {"a", "b", "c", "d", "e", "f", "g"};
    engine::Random::InitState(1);
    MakeHub();
    const std::string first = ab().GetPlayerSample();
    EXPECT_EQ(store().GetString("ZD_PLAYER_SAMPLE1"), first);
    for (uint64_t seed = 2; seed < 12; ++seed) {
        runtime().Reset();
        engine::Random::InitState(seed);
        MakeHub();
        EXPECT_EQ(ab().GetPlayerSample(), first) << seed;
    }
}

TEST_F(ABSamples, WithoutVariantsTheEmptySampleIsKeptForGood) {
    MakeHub();
    EXPECT_EQ(ab().GetPlayerSample(), "");
    // The key is written even though there was nothing to draw from, which is why the variant
    // added below does not lead to a new draw.
    EXPECT_TRUE(store().HasKey("ZD_PLAYER_SAMPLE1"));
    EXPECT_FALSE(ab().IsPlayerSample("control"));
    runtime().Reset();
    config->ABSamples = {"fast"};
    MakeHub();
    EXPECT_EQ(ab().GetPlayerSample(), "");
}

TEST_F(ABSamples, MembershipIsTestedInTheCurrentVersionAndAnsweredOncePerRun) {
    config->ABSamples = {"fast"};
    store().SetString("ZD_PLAYER_SAMPLE1", "1-fast");
    MakeHub();
    EXPECT_TRUE(ab().IsPlayerSample(" fast "));
    EXPECT_FALSE(ab().IsPlayerSample("control"));
    EXPECT_TRUE(ab().IsPlayerSampleContains("fa"));
    // The stored sample changes under it; the run keeps its answers.
    ab().SetSample("1-control");
    EXPECT_TRUE(ab().IsPlayerSample(" fast "));

    runtime().Reset();
    // The stored sample carries version 1, so under version 2 the player belongs to no group,
    // control included.
    config->ABVersion = 2;
    store().SetString("ZD_PLAYER_SAMPLE1", "1-fast");
    MakeHub();
    EXPECT_FALSE(ab().IsPlayerSample("fast"));
    EXPECT_FALSE(ab().IsPlayerSample("control"));
    EXPECT_FALSE(ab().IsPlayerSampleContains("fast"));
}

TEST_F(ABSamples, ForcedSampleHoldsForTheRunOfTestBuildsOnly) {
    config->ABSamples = {"fast"};
    // Not among the configured variants, yet it is used, trimmed and given the version prefix. The
    // stored sample stays as it was in both builds.
    config->ABForcedSample = " slow ";
    store().SetString("ZD_PLAYER_SAMPLE1", "1-fast");
    for (const bool testBuild : {true, false}) {
        runtime().Reset();
        engine::BuildKind::SetTestBuild(testBuild);
        MakeHub();
        EXPECT_EQ(ab().GetPlayerSample(), testBuild ? "1-slow" : "1-fast");
        EXPECT_EQ(store().GetString("ZD_PLAYER_SAMPLE1"), "1-fast");
    }
}

TEST_F(ABSamples, DebugLogWritesTheSampleAtStart) {
    engine::BuildKind::SetTestBuild(true);  // as in the Debug build and with --test-build
    config->ABSamples = {"fast"};
    store().SetString("ZD_PLAYER_SAMPLE1", "1-fast");
    StartHub();
    EXPECT_EQ(log.Count("[AB Testing] : 1-fast"), 1);
    runtime().Reset();
    config->ABDebugLog = false;
    // Removes the line of the first launch, which would otherwise be counted again.
    log.Clear();
    StartHub();
    EXPECT_EQ(log.Count("[AB Testing]"), 0);
}

TEST_F(ABSamples, SetSampleWithNoneDeletesTheStoredOne) {
    MakeHub();
    // A sample set by hand need not be one of the candidates; none are configured here.
    ab().SetSample("1-x");
    EXPECT_TRUE(ab().IsSample());
    ab().SetSample(std::nullopt);
    EXPECT_FALSE(ab().IsSample());
}

}  // namespace
