/*
 * Pins the values that a fresh KartStats, a Stat and a GhostData hold, then loads the game's kart
 * and map assets by name and checks that their values fit together. The first three tests build
 * their objects directly. The asset tests go through Resources::Load with paths made from fixed
 * name lists, so a new kart or map is covered once its name is added there. Both asset tests end
 * by requiring a log without errors.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "game/DataAssets/GhostData.h"
#include "game/DataAssets/KartCustomization.h"
#include "game/DataAssets/KartStats.h"
#include "game/DataAssets/MapData.h"
#include "support/RuntimeFixture.h"

namespace {

TEST(KartStats, NewAssetHasTheDefaultStatistics) {
    const KartStats stats;
    EXPECT_FLOAT_EQ(stats.baseSpeed.value, 100);
    EXPECT_FLOAT_EQ(stats.baseSpeed.minValue, 50);
    EXPECT_FLOAT_EQ(stats.baseSpeed.maxValue, 200);
    EXPECT_FLOAT_EQ(stats.acceleration.value, 1);
    EXPECT_FLOAT_EQ(stats.acceleration.minValue, 0.3f);
    EXPECT_FLOAT_EQ(stats.acceleration.maxValue, 2);
    EXPECT_FLOAT_EQ(stats.maniability.value, 150);
    EXPECT_FLOAT_EQ(stats.maniability.minValue, 100);
    EXPECT_FLOAT_EQ(stats.maniability.maxValue, 200);
}

// The constructor takes value, minimum and maximum in that order and does not clamp: 250 stays 250
// although the maximum is 200.
TEST(Stat, KeepsAValueOutsideItsBounds) {
    const Stat stat(250, 50, 200);
    EXPECT_FLOAT_EQ(stat.value, 250);
    EXPECT_FLOAT_EQ(stat.minValue, 50);
    EXPECT_FLOAT_EQ(stat.maxValue, 200);
}

TEST(GhostData, NewAssetNamesKart7AndItsBestTimeIsTheRecordingsLength) {
    GhostData ghost;
    EXPECT_EQ(ghost.kartName, "Kart7");
    // With no recording attached the best time is 0.
    EXPECT_FLOAT_EQ(ghost.bestTime(), 0);
    engine::AnimationClip lap;
    lap.length = 31.5f;
    ghost.ghostRecord = &lap;
    EXPECT_FLOAT_EQ(ghost.bestTime(), 31.5f);
}

// The game's own karts and maps: every asset reads, with values the menus and the race can use.
class GameDataAssets : public testsupport::RuntimeFixture {};

TEST_F(GameDataAssets, EveryKartHasItsStatisticsAndUnlockRule) {
    for (const char* name : {"Blaze", "Bolt", "Comet", "Dash", "Fizz", "Nitro", "Turbo", "Zippy"}) {
        const std::string base = std::string("DataAssets/Karts/") + name;
        const KartStats* stats = engine::Resources::Load<KartStats>(base + "Stats");
        const KartCustomization* custom = engine::Resources::Load<KartCustomization>(base + "Customization");
        // These two stop the test on a failed load, because the checks below read through both
        // pointers.
        ASSERT_NE(stats, nullptr) << name;
        ASSERT_NE(custom, nullptr) << name;
        EXPECT_FALSE(stats->nickname.empty()) << name;
        // Stat does not enforce its own bounds, so a bad asset would load without complaint. A
        // value equal to either bound passes.
        for (const Stat* s : {&stats->baseSpeed, &stats->acceleration, &stats->maniability}) {
            EXPECT_LE(s->minValue, s->value) << name;
            EXPECT_LE(s->value, s->maxValue) << name;
        }
        // levelUnlock is checked just for karts unlocked by condition; with another method its
        // value is left open.
        if (custom->unlockMethod == KartCustomization::UnlockMethod::Condition) {
            EXPECT_GT(custom->levelUnlock, 1) << name;
        }
    }
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(GameDataAssets, EveryMapHasASceneADefaultTimeAndARankTable) {
    for (const char* name : {"Meadow", "Canyon", "Glacier"}) {
        const MapData* map = engine::Resources::Load<MapData>(std::string("DataAssets/Maps/") + name);
        ASSERT_NE(map, nullptr) << name;
        EXPECT_EQ(map->mapName, name);
        EXPECT_FALSE(map->sceneName.empty());
        EXPECT_FALSE(map->defaultBestTime.kartName.empty());
        ASSERT_GE(map->rankRequiredTimes.size(), 5u) << name;  // one entry per computer kart at least
        // The default time to beat earns a rank, and every rank is reachable.
        EXPECT_NE(RankingSystem::GetRankedTime(map->rankRequiredTimes, map->defaultBestTime.time), RankingSystem::Rank::None);
        // A rank counts as reachable when at least one table entry carries it. None is left out
        // because it is the result for a time that earns no rank.
        for (RankingSystem::Rank rank : {RankingSystem::Rank::Bronze, RankingSystem::Rank::Silver, RankingSystem::Rank::Gold,
                                         RankingSystem::Rank::Platinum}) {
            bool found = false;
            for (const auto& entry : map->rankRequiredTimes) found = found || entry.rank == rank;
            EXPECT_TRUE(found) << name;
        }
    }
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
