/*
 * Tests the manager's route geometry and its results table without spawning a kart: route length,
 * spot positions, the last-spot check, the nearest respawn point and the place of the player's
 * time among the other rows. Most tests build a small map through MakeManager and compare with
 * figures worked out by hand, while the last one gets the same arrangement from scene JSON.
 * Nothing here calls Init, so the route length has to be ready as soon as the objects have been
 * created.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFile.h"
#include "engine/assets/Sprite.h"
#include "game/Bots/BotManager.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::Vec3;

class BotManagerRouteTest : public testsupport::RuntimeFixture {
protected:
    // A manager whose route is `points`, under a parent moved off the origin so world positions count.
    BotManager& MakeManager(const std::vector<Vec3>& points) {
        // AddComponent comes before the route is assigned, so the batch stays open until
        // botPositions is set. Callers read trackLenght right after this returns and expect it to
        // cover every point.
        engine::Runtime::Get().BeginCreationBatch();
        engine::GameObject& map = engine::GameObject::Create("Map");
        engine::GameObject& route = engine::GameObject::Create("BotPositions", &map.transform());
        route.transform().SetPosition(kOffset);
        for (size_t i = 0; i < points.size(); ++i) {
            engine::GameObject& spot = engine::GameObject::Create("Spot" + std::to_string(i), &route.transform());
            // This is a world position, although the parent already stands at kOffset: point (3,
            // 50, 4) ends up at (103, 55, -36).
            spot.transform().SetPosition(kOffset + points[i]);
        }
        BotManager& manager = map.AddComponent<BotManager>();
        manager.botPositions = &route.transform();
        engine::Runtime::Get().EndCreationBatch();
        return manager;
    }

    const Vec3 kOffset{100, 5, -40};
};

TEST_F(BotManagerRouteTest, RouteLengthCountsHorizontalDistancesOnly) {
    // Legs of 3-4-5 and 6-8-10 on the ground, with climbs that must not count.
    BotManager& manager = MakeManager({{0, 0, 0}, {3, 50, 4}, {9, -20, 12}});
    EXPECT_FLOAT_EQ(manager.trackLenght, 15.f);

    // The spots come back as world positions with their heights, even though the length leaves the
    // climbs out.
    const std::vector<Vec3> spots = manager.GetNextSpot();
    ASSERT_EQ(spots.size(), 3u);
    EXPECT_EQ(spots[1], kOffset + Vec3(3, 50, 4));
    EXPECT_EQ(spots[2], kOffset + Vec3(9, -20, 12));
}

TEST_F(BotManagerRouteTest, SinglePointRouteHasLengthZero) {
    BotManager& manager = MakeManager({{5, 5, 5}});
    // One point makes no leg, so the sum is exactly zero and needs no tolerance.
    EXPECT_EQ(manager.trackLenght, 0.f);
    EXPECT_EQ(manager.GetNextSpot().size(), 1u);
}

TEST_F(BotManagerRouteTest, IsLastSpotFromTheRouteLengthOn) {
    BotManager& manager = MakeManager({{0, 0, 0}, {0, 0, 50}});
    // Index 1 is the final point of this two-point route and still does not count as last. The
    // answer turns true at the number of points, 2, and stays true beyond it.
    EXPECT_FALSE(manager.IsLastSpot(1));
    EXPECT_TRUE(manager.IsLastSpot(2));
    EXPECT_TRUE(manager.IsLastSpot(7));
}

TEST_F(BotManagerRouteTest, ClosestRespawnMeasuresIn3D) {
    BotManager& manager = MakeManager({{0, 0, 0}, {-10, 0, 0}, {10, 0, 0}, {0, 20, 6}});
    engine::Transform& route = *manager.botPositions;
    // Seen from above (0, 0, 5) lies 1 unit from point 3, but point 3 is 20 units up.
    EXPECT_EQ(manager.GetClosestRespawn(kOffset + Vec3(0, 0, 5)), route.GetChild(0));
    // Point 3 is about 2.2 units away and point 0 about 18.7, so the height now decides for point
    // 3.
    EXPECT_EQ(manager.GetClosestRespawn(kOffset + Vec3(0, 18, 5)), route.GetChild(3));
    EXPECT_EQ(manager.GetClosestRespawn(kOffset + Vec3(8, 0, 1)), route.GetChild(2));
}

TEST_F(BotManagerRouteTest, ClosestRespawnTieGoesToTheEarlierPoint) {
    BotManager& manager = MakeManager({{10, 0, 0}, {-10, 0, 0}, {0, 0, 30}});
    EXPECT_EQ(manager.GetClosestRespawn(kOffset), manager.botPositions->GetChild(0));
    // Points 1 and 2 are both 10 units away with their sides swapped, which shows that list order
    // breaks the tie and not the sign of x.
    BotManager& reversed = MakeManager({{0, 0, 30}, {-10, 0, 0}, {10, 0, 0}});
    EXPECT_EQ(reversed.GetClosestRespawn(kOffset), reversed.botPositions->GetChild(1));
}

// Rows entered directly: the sort alone, without spawned karts.
TEST_F(BotManagerRouteTest, PlayerTimeSortsTheTableStablyWithThePlayerAfterEqualTimes) {
    BotManager& manager = MakeManager({{0, 0, 0}});
    // The sprites only identify rows: the checks compare their addresses, not their images.
    const engine::Sprite a{engine::Image()}, b{engine::Image()}, c{engine::Image()}, d{engine::Image()}, player{engine::Image()};
    manager.botTimes = {{&a, 10}, {&b, 5}, {&c, 7}, {&d, 5}};

    manager.AddPlayerTime(&player, 5);

    // b and d tie at 5 and keep the order they were entered in, the player's 5 follows them, then
    // come c with 7 and a with 10.
    const std::vector<const engine::Sprite*> expected{&b, &d, &player, &c, &a};
    ASSERT_EQ(manager.botTimes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(manager.botTimes[i].botIcon, expected[i]) << "row " << i;
    EXPECT_EQ(manager.botTimes[2].time, 5.f);
}

TEST_F(BotManagerRouteTest, PlayerTimeOnAnEmptyTableIsTheOnlyRow) {
    BotManager& manager = MakeManager({{0, 0, 0}});
    const engine::Sprite player{engine::Image()};
    manager.AddPlayerTime(&player, 61.5f);
    ASSERT_EQ(manager.botTimes.size(), 1u);
    EXPECT_EQ(manager.botTimes[0].botIcon, &player);
    EXPECT_EQ(manager.botTimes[0].time, 61.5f);
}

TEST_F(BotManagerRouteTest, SceneDataSetsTheRouteAndSpawnParents) {
    // The manager refers to objects 3 and 6, which appear later in the document, so the references
    // can only be resolved once those objects are known.
    const engine::Json doc = engine::Json::parse(R"({"objects": [
      {"id": 1, "name": "Map", "components": [
         {"id": 2, "type": "BotManager", "fields": {"botPositions": {"object": 3}, "botSpawn": {"object": 6}}}],
       "children": [
         {"id": 3, "name": "BotPositions", "children": [
            {"name": "Spot0", "transform": {"position": [0, 0, 0]}},
            {"name": "Spot1", "transform": {"position": [0, 7, 40]}}]},
         {"id": 6, "name": "BotSpawns", "children": [{"name": "BotSpawn0"}]}]}]})");
    std::vector<std::string> errors;
    const auto file = engine::SceneFile::Parse(doc, "test", errors);
    ASSERT_TRUE(file) << (errors.empty() ? "" : errors[0]);
    const auto roots = engine::SceneBuilder::Build(*file, {}, errors);
    ASSERT_EQ(roots.size(), 1u) << (errors.empty() ? "" : errors[0]);
    BotManager* manager = roots[0]->GetComponent<BotManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->botPositions->gameObject().name(), "BotPositions");
    EXPECT_EQ(manager->botSpawn->childCount(), 1);
    // The second spot is 40 ahead and 7 up. A length measured in 3D would be about 40.6.
    EXPECT_FLOAT_EQ(manager->trackLenght, 40.f);
}

}  // namespace
