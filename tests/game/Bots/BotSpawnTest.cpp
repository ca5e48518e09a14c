#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/Bots/BotRig.h"
#include "game/DataAssets/KartStats.h"

using engine::Vec3;

namespace {

constexpr float kStep = engine::Time::kFixedDeltaTime;

// The manager spawning the game's own computer-kart templates on a map.
class BotSpawn : public testsupport::BotRig {
protected:
    void SetUp() override {
        BotRig::SetUp();
        Ground();
    }
    // `n` spawn points in a row across the grid, facing forward.
    static std::vector<Vec3> Grid(int n) {
        std::vector<Vec3> out;
        for (int i = 0; i < n; ++i) out.push_back({(i % 6) * 6.0f - 15, kRadius, -(i / 6) * 10.0f});
        return out;
    }
    static std::vector<Bot*> Bots(BotManager& manager) {
        std::vector<Bot*> out;
        for (const auto& b : manager.bots()) out.push_back(b.Get());
        return out;
    }
};

TEST_F(BotSpawn, OneKartPerSpawnPointWithItsPlannedTimeAndRowInSpawnOrder) {
    SetRankTable({60, 75, 90});
    GivePlayerKart(4);
    BotManager& manager = MakeMap({{0, kRadius, 200}, {0, kRadius, 400}}, Grid(3));
    manager.Init();

    const std::vector<Bot*> bots = Bots(manager);
    ASSERT_EQ(bots.size(), 3u);
    ASSERT_EQ(manager.botTimes.size(), 3u);
    std::set<std::string> names;
    for (size_t i = 0; i < bots.size(); ++i) {
        SCOPED_TRACE(i);
        Bot& bot = *bots[i];
        const engine::Transform& spawn = *manager.botSpawn->GetChild(static_cast<int>(i));
        names.insert(bot.gameObject().name());
        EXPECT_EQ(bot.gameObject().name().rfind("EnemyKart", 0), 0u);
        EXPECT_EQ(bot.transform().parent(), &map->transform());
        EXPECT_EQ(bot.transform().position(), spawn.position());
        EXPECT_TRUE(bot.isEnemy);
        EXPECT_EQ(bot.botId(), static_cast<int>(i));
        EXPECT_TRUE(bot.kartRigidbody->isKinematic());
        // Planned for the rank table's entry i over the 3-D first leg plus the route's 200.
        const float required = mapData->rankRequiredTimes[i].requiredTime;
        const float expected = (glm::distance(spawn.position(), Vec3(0, kRadius, 200)) + 200) / required;
        EXPECT_NEAR(bot.currentSpeed, expected, 1e-4f);
        // The row: the driver's icon and the planned time plus 0.01 to 0.3 s.
        EXPECT_EQ(manager.botTimes[i].botIcon, bot.kartStats->monsterIcon);
        EXPECT_GE(manager.botTimes[i].time, required + 0.01f - 1e-4f);
        EXPECT_LE(manager.botTimes[i].time, required + 0.3f + 1e-4f);
        EXPECT_TRUE(log.Has("EV: " + bot.gameObject().name() + "= " + std::to_string(static_cast<int>(required))));
    }
    EXPECT_EQ(names.size(), 3u);

    manager.Launch();
    for (Bot* bot : bots) {
        EXPECT_FALSE(bot->kartRigidbody->isKinematic());
        EXPECT_TRUE(bot->isTiming());
    }
}

TEST_F(BotSpawn, TemplateNumbersAreDistinctAndNeverThePlayersKartsID) {
    // 17 spawn points with the player's kart holding number 5: every other number exactly once, whatever
    // the seed.
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        TearDown();
        SetUp();
        engine::Random::InitState(seed);
        SetRankTable(std::vector<float>(17, 80));
        GivePlayerKart(5);
        BotManager& manager = MakeMap({{0, kRadius, 300}}, Grid(17));
        manager.Init();
        std::set<std::string> names;
        for (Bot* bot : Bots(manager)) names.insert(bot->gameObject().name());
        std::set<std::string> expected;
        for (int n = 0; n <= BotManager::NUMBER_OF_KARTS; ++n)
            if (n != 5) expected.insert("EnemyKart" + std::to_string(n));
        EXPECT_EQ(names, expected);
        EXPECT_EQ(log.Errors(), 0);
    }
}

TEST_F(BotSpawn, MapBreakingTheLimitsSpawnsWhatItCanAndSaysWhy) {
    struct Case {
        const char* what;
        int spawns, ranks, playerId;
        size_t spawned;
        const char* error;
    };
    const std::vector<Case> cases = {
        // 18 numbers less the player's: the 18th spawn point finds none free.
        {"numbers run out", 18, 18, 3, 17, "no free computer-kart number left"},
        // Without a player's kart among them every number is free once.
        {"numbers all used", 19, 19, 99, 18, "no free computer-kart number left"},
        {"rank table too short", 4, 2, 0, 2, "has no entry for spawn point 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        log.Clear();
        SetRankTable(std::vector<float>(static_cast<size_t>(c.ranks), 70));
        GivePlayerKart(c.playerId);
        BotManager& manager = MakeMap({{0, kRadius, 300}}, Grid(c.spawns));
        manager.Init();
        EXPECT_EQ(manager.bots().size(), c.spawned);
        EXPECT_EQ(manager.botTimes.size(), c.spawned);
        EXPECT_EQ(log.Count(c.error, engine::LogLevel::Error), 1);
    }
}

TEST_F(BotSpawn, MapWithoutSpawnPointsHasNoKartsAndOnlyThePlayersRowLater) {
    SetRankTable({60});
    BotManager& manager = MakeMap({{0, kRadius, 300}});
    manager.Init();
    manager.Launch();
    EXPECT_TRUE(manager.bots().empty());
    EXPECT_TRUE(manager.botTimes.empty());
    manager.AddPlayerTime(nullptr, 70);
    ASSERT_EQ(manager.botTimes.size(), 1u);
    EXPECT_EQ(manager.botTimes[0].time, 70.f);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(BotSpawn, AKartFinishingAfterThePlayersSortRewritesOnlyItsOwnRow) {
    SetRankTable({50, 100, 150});
    BotManager& manager = MakeMap({{0, kRadius, 300}}, Grid(3));
    manager.Init();
    // Planned rows about 50, 100, 150; the player's 120 sorts between the second and the third.
    manager.AddPlayerTime(nullptr, 120);
    ASSERT_EQ(manager.botTimes.size(), 4u);
    EXPECT_EQ(manager.botTimes[2].botIcon, nullptr);
    const engine::Sprite* third = manager.botTimes[3].botIcon;

    // Kart 2 (planned 150) finishes in 30 s: its row, still last, takes the time; nothing moves.
    manager.ChangeBotTime(2, 30);
    EXPECT_EQ(manager.botTimes[3].time, 30.f);
    EXPECT_EQ(manager.botTimes[3].botIcon, third);
    EXPECT_EQ(manager.botTimes[2].time, 120.f);
    EXPECT_GT(manager.botTimes[0].time, 50.f);
    EXPECT_LT(manager.botTimes[0].time, 50.5f);

    // Kart 0 finishing rewrites row 0, wherever the sort put it.
    manager.ChangeBotTime(0, 200);
    EXPECT_EQ(manager.botTimes[0].time, 200.f);
}

TEST_F(BotSpawn, KartsThatFinishWriteTheirDrivenTimesIntoTheirRows) {
    // A short straight: the karts reach the end in a few seconds, whatever the rank table planned.
    SetRankTable({4, 5, 6});
    BotManager& manager = MakeMap({{0, kRadius, 60}, {0, kRadius, 120}}, Grid(3));
    manager.Init();
    const std::vector<float> planned = {manager.botTimes[0].time, manager.botTimes[1].time, manager.botTimes[2].time};
    manager.Launch();
    const std::vector<Bot*> bots = Bots(manager);
    for (int i = 0; i < 1500 && std::any_of(bots.begin(), bots.end(), [](Bot* b) { return b->isTiming(); }); ++i) Steps(1);
    for (size_t i = 0; i < bots.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(bots[i]->isTiming());
        EXPECT_EQ(manager.botTimes[i].time, bots[i]->raceTime());
        EXPECT_NE(manager.botTimes[i].time, planned[i]);
        EXPECT_GT(manager.botTimes[i].time, 50 * kStep);
    }
}

}  // namespace
