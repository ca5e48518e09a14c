#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineContainer.h"
#include "game/Autopilot.h"
#include "game/DataAssets/KartAbility.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/Obstacles/AIObstacle/AIBackAndForthAgent.h"
#include "game/Obstacles/AgentMonsterObstacle.h"
#include "game/Player/Player.h"
#include "game/Track.h"
#include "game/Water.h"
#include "game/support/GameRaceFixture.h"

namespace {

using engine::Vec3;

class MapPiecesTest : public testsupport::GameRaceFixture {
protected:
    Kart& PlayerKart() { return *engine::FindObjectOfType<Player>()->playerKart.Get(); }
    engine::Rigidbody& Body(Kart& kart) { return *kart.kartController->kartRigidbody; }
};

// Abilities lift the kart high over the road; the lap still counts when it crosses the line up there.
TEST_F(MapPiecesTest, AFlyAndAJumpOverTheFinishLineCountTheLap) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Main").IsValid());
    const int meadow = MapIndex("Meadow");
    ASSERT_GE(meadow, 0);
    Autopilot::Engage(true);
    for (const char* ability : {"Fly", "Jump"}) {
        SCOPED_TRACE(ability);
        Map* map = StartRace("Blaze", meadow);
        ASSERT_NE(map, nullptr);
        Track& track = *map->track.Get();
        const KartAbility* use = engine::Resources::Load<KartAbility>(std::string("DataAssets/Abilities/") + ability);
        ASSERT_NE(use, nullptr);
        Kart& kart = PlayerKart();
        const double length = track.splineTrack->length();
        // Round the first lap, then the ability, timed so that the kart comes over the line at about its highest.
        bool used = false;
        float highest = 0;
        for (int frame = 0; frame < 30 * 200 && track.currentLap() == 0; ++frame) {
            Frames(1);
            const Vec3 p = kart.transform().position();
            const double at = track.GetTrackProgression(p);
            const double toLine = (1 - at) * length;
            if (!used && track.currentCheckpoint() == static_cast<int>(track.checkPoints.size()) &&
                toLine < kart.kartController->currentSpeed * 0.7) {
                used = true;
                const_cast<KartAbility*>(use)->UseAbility(kart);
            }
            if (used && (toLine < 6 || at * length < 6))
                highest = std::max(highest, p.y - track.splineTrack->EvaluatePosition(0).y);
        }
        EXPECT_TRUE(used);
        EXPECT_EQ(track.currentLap(), 1);
        // Above the 6 units the line's trigger used to reach.
        if (std::string(ability) == "Fly") {
            EXPECT_GT(highest, 7.f);
        }
    }
}

// The back-and-forth monster on Forest walks its baked mesh from where it stands to its far end and back.
TEST_F(MapPiecesTest, AWalkingMonsterWalksItsMeshBetweenItsTwoEnds) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Main").IsValid());
    ASSERT_NE(StartRace("Blaze", MapIndex("Forest")), nullptr);
    AgentMonsterObstacle* monster = engine::FindObjectOfType<AgentMonsterObstacle>();
    ASSERT_NE(monster, nullptr);
    auto* walk = dynamic_cast<AIBackAndForthAgent*>(monster->aiNavmeshAgent.Get());
    ASSERT_NE(walk, nullptr);
    const Vec3 start = walk->_initialWorldPos, far = walk->tDestination->position();
    ASSERT_GT(glm::distance(start, far), 100.f);
    bool reachedFar = false, backHome = false, walked = false;
    for (int frame = 0; frame < 30 * 120 && !backHome; ++frame) {
        Frames(1);
        const Vec3 p = monster->transform().position();
        walked |= monster->animator && monster->animator->GetBool("walk");
        if (!reachedFar) reachedFar = glm::distance(p, far) < 3;
        else backHome = glm::distance(p, start) < 3;
    }
    EXPECT_TRUE(reachedFar);
    EXPECT_TRUE(backHome);
    EXPECT_TRUE(walked);
    EXPECT_EQ(log.Errors(), 0);
}

// The water ability raises the map's water under a kart in the air: it floats weightless while the water
// rises, then rests on it instead of falling, until the water sinks back.
TEST_F(MapPiecesTest, TheWaterAbilityHoldsTheKartUpOnTheMapsWater) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Main").IsValid());
    ASSERT_NE(StartRace("Blaze", MapIndex("Meadow")), nullptr);
    Water* water = engine::FindObjectOfType<Water>();
    ASSERT_NE(water, nullptr);
    const Vec3 waterBase = water->transform().position();
    Kart& kart = PlayerKart();
    const Vec3 gravity = engine::Physics::gravity();
    const Vec3 high = kart.transform().position() + Vec3(0, 30, 0);
    kart.transform().SetPosition(high);
    Body(kart).SetVelocity(Vec3(0.0f));
    const auto* ability = engine::Resources::Load<KartAbility>("DataAssets/Abilities/Water");
    ASSERT_NE(ability, nullptr);
    const_cast<KartAbility*>(ability)->UseAbility(kart);
    // Keep the kart where it is until the rise (the ability's delay), as if it had been hopping there.
    const double t0 = engine::Time::timeAsDouble();
    while (engine::Time::timeAsDouble() < t0 + 0.2) {
        kart.transform().SetPosition(high);
        Body(kart).SetVelocity(Vec3(0.0f));
        Frames(1);
    }
    Frames(3);
    EXPECT_EQ(engine::Physics::gravity(), Vec3(0.0f));
    EXPECT_NEAR(Body(kart).velocity().y, 0, 0.5f);
    RunFor(1.5);
    EXPECT_EQ(engine::Physics::gravity(), gravity);
    EXPECT_TRUE(water->GetComponent<engine::Collider>()->enabled());
    // Without the water it would have fallen the 30 units back to the road long ago.
    EXPECT_GT(kart.transform().position().y, high.y - 3);
    RunFor(3.5);
    EXPECT_NEAR(glm::distance(water->transform().position(), waterBase), 0, 0.1f);
    EXPECT_FALSE(water->GetComponent<engine::Collider>()->enabled());
    EXPECT_LT(kart.transform().position().y, high.y - 10);
}

}  // namespace
