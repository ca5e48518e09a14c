#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotManager.h"
#include "game/KillZone.h"
#include "game/support/RaceFixture.h"

namespace {

using engine::Vec3;

// Kill zones under the track at a third of the lap; the player's kart is dropped into them from above.
class KillZoneTest : public testsupport::RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        below = line->EvaluatePosition(fallFraction) + Vec3(0, -30, 0);
        Frames(1);
        map->trackState = Map::TrackState::Running;
        timer->StartTimer();
    }

    KillZone& Zone(Vec3 centre, Vec3 size) {
        runtime().BeginCreationBatch();
        engine::GameObject& zone = engine::GameObject::Create("KillZone");
        auto& zoneBody = zone.AddComponent<engine::Rigidbody>();
        zoneBody.SetKinematic(true);
        zoneBody.SetUseGravity(false);
        KillZone& killZone = zone.AddComponent<KillZone>();
        engine::GameObject& box = engine::GameObject::Create("Box", &zone.transform());
        box.transform().SetPosition(centre);
        auto& collider = box.AddComponent<engine::BoxCollider>();
        collider.SetTrigger(true);
        collider.SetSize(size);
        runtime().EndCreationBatch();
        return killZone;
    }
    // Lets the kart fall from just above the zones; returns the time of the entry.
    double DropUntilEntered() {
        kart->transform().SetPosition(below + Vec3(4, 8, 0));
        body->SetKinematic(false);
        for (int i = 0; i < 200 && control->enabled(); ++i) Step();
        return engine::Time::timeAsDouble();
    }
    void Step(int n = 1) { Frames(n, engine::Time::kFixedDeltaTime); }
    void StepFor(double seconds) {
        const double end = engine::Time::timeAsDouble() + seconds - 1e-6;
        while (engine::Time::timeAsDouble() < end) Step();
    }

    const double fallFraction = 1.0 / 3;
    Vec3 below{0.0f};
};

TEST_F(KillZoneTest, ThePlayersKartIsPutBackOnTheTrackBehindTheFade) {
    Zone(below, {40, 10, 40});
    const double entered = DropUntilEntered();
    ASSERT_FALSE(control->enabled());
    EXPECT_EQ(playerCam->follow.Get(), nullptr);  // the camera watches the kart drop
    EXPECT_EQ(playerCam->lookAt.Get(), &kart->transform());
    const float raceTime = timer->totaltime();

    StepFor(KillZone::HOLD_TIME / 4 + 0.02);  // the screen is black: the kart hangs above the line
    EXPECT_EQ(fadeImage->alpha(), 1.f);
    const Vec3 fallen = kart->transform().position();
    const double f = track->GetTrackProgression(fallen);
    EXPECT_NEAR(f, fallFraction, 0.01);
    Vec3 linePoint;
    engine::Quat lineRotation;
    line->Evaluate(f, linePoint, lineRotation);
    EXPECT_NEAR(fallen.y, linePoint.y + KillZone::RESPAWN_HEIGHT, 1e-3);
    EXPECT_NEAR(glm::length(Vec3(fallen.x, 0, fallen.z) - Vec3(linePoint.x, 0, linePoint.z)), 0, 1e-2);
    EXPECT_GT(glm::dot(kart->transform().forward(), lineRotation * engine::math::kForward), 0.999f);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(playerCam->follow.Get(), &kart->transform());
    EXPECT_FALSE(control->enabled());

    // Still black until 1.25 s after the entry, control back at 1.5 s.
    while (engine::Time::timeAsDouble() < entered + 1.24) Step();
    EXPECT_EQ(fadeImage->alpha(), 1.f);
    while (engine::Time::timeAsDouble() < entered + 1.32) Step();
    EXPECT_LT(fadeImage->alpha(), 1.f);
    while (engine::Time::timeAsDouble() < entered + 1.49) Step();
    EXPECT_FALSE(control->enabled());
    while (engine::Time::timeAsDouble() < entered + 1.52) Step();
    EXPECT_TRUE(control->enabled());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(fadeImage->alpha(), 0.f);
    // The race clock ran on all the while.
    EXPECT_NEAR(timer->totaltime() - raceTime, engine::Time::timeAsDouble() - entered, 0.05);
}

TEST_F(KillZoneTest, OverlappingZonesStartOneRespawnAndAKartBackInControlCanFallAgain) {
    Zone(below, {40, 10, 40});
    Zone(below + Vec3(0, 1, 0), {40, 10, 40});
    DropUntilEntered();
    Step(5);  // by now it is in both
    EXPECT_EQ(engine::Tweens::ActiveCount(), 1);  // a single fade to black
    StepFor(1.6);
    ASSERT_TRUE(control->enabled());

    DropUntilEntered();
    EXPECT_FALSE(control->enabled());
    EXPECT_EQ(engine::Tweens::ActiveCount(), 1);
}

TEST_F(KillZoneTest, CollidersWithoutAKartAreIgnored) {
    Zone(below, {40, 10, 40});
    runtime().BeginCreationBatch();
    engine::GameObject& crate = engine::GameObject::Create("Crate");
    crate.transform().SetPosition(below + Vec3(0, 8, 0));
    crate.AddComponent<engine::Rigidbody>();
    crate.AddComponent<engine::BoxCollider>();
    runtime().EndCreationBatch();
    StepFor(1);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    EXPECT_LT(crate.transform().position().y, below.y - 6);  // it fell right through
}

// A computer kart on a map whose route has three points; it is dropped into the zone.
class BotKillZoneTest : public KillZoneTest {
protected:
    void SetUp() override {
        KillZoneTest::SetUp();
        // A map that carries the manager, as a scene's map object does (the map takes it when it wakes).
        runtime().BeginCreationBatch();
        engine::GameObject& mapObject = engine::GameObject::Create("MapWithBots");
        engine::GameObject& route = engine::GameObject::Create("Route", &mapObject.transform());
        for (double f : {0.1, 0.3, 0.6}) {
            engine::GameObject& spot = engine::GameObject::Create("Spot", &route.transform());
            spot.transform().SetPosition(line->EvaluatePosition(f));
            spots.push_back(&spot.transform());
        }
        mapObject.AddComponent<BotManager>().botPositions = &route.transform();
        Map& withBots = mapObject.AddComponent<Map>();
        withBots.track = track;
        engine::GameObject& botObject = engine::GameObject::Create("EnemyKart3", &mapObject.transform());
        botBody = &botObject.AddComponent<engine::Rigidbody>();
        botObject.AddComponent<engine::BoxCollider>().SetSize({2, 1, 3});
        bot = &botObject.AddComponent<Bot>();
        bot->isEnemy = true;
        botObject.AddComponent<Kart>().kartController = bot;
        runtime().EndCreationBatch();
        game->SetMap(&withBots);
        withBots.trackState = Map::TrackState::Running;
    }

    Bot* bot = nullptr;
    engine::Rigidbody* botBody = nullptr;
    std::vector<engine::Transform*> spots;
};

TEST_F(BotKillZoneTest, AComputerKartFallsAndComesBackOnTheRoutePointNearestWhereItIsASecondLater) {
    Zone(below, {40, 10, 40});
    bot->transform().SetPosition(below + Vec3(4, 8, 0));
    double entered = -1;
    for (int i = 0; i < 200 && entered < 0; ++i) {
        Step();
        if (KillZone::IsRespawning(bot->gameObject())) entered = engine::Time::timeAsDouble();
    }
    ASSERT_GE(entered, 0);
    EXPECT_EQ(glm::length(Vec3(botBody->velocity().x, 0, botBody->velocity().z)), 0.f);
    while (engine::Time::timeAsDouble() < entered + 0.98) Step();
    EXPECT_TRUE(KillZone::IsRespawning(bot->gameObject()));
    while (engine::Time::timeAsDouble() < entered + 1.03) Step();
    EXPECT_FALSE(KillZone::IsRespawning(bot->gameObject()));
    // The spot nearest to it (at a third of the lap, above which it fell) plus 5 units up, facing world forward.
    const Vec3 at = bot->transform().position();
    EXPECT_NEAR(at.x, spots[1]->position().x, 0.5f);
    EXPECT_NEAR(at.z, spots[1]->position().z, 0.5f);
    EXPECT_GT(at.y, spots[1]->position().y + 4);
    EXPECT_GT(glm::dot(bot->transform().forward(), engine::math::kForward), 0.999f);
    // The player's respawn was not started for it.
    EXPECT_TRUE(control->enabled());
    EXPECT_EQ(fadeImage->alpha(), 0.f);
}

}  // namespace
